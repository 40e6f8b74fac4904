// SPDX-License-Identifier: MIT
// quorvexr-odds: plays quorvexr's advice over generated or logged spins, or
// computes its exact odds, and reports what following it costs.
#include <iostream>
#include <string>
#include <vector>

#include "console_pause.h"
#include "odds_command.h"
#include "program_arguments.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "console_output.h"
#endif

int main(int argc, char* argv[])
{
#ifdef _WIN32
    // The same bytes on every platform: reports, CSV and exported spins end
    // their lines with "\n" there too, and logs are read as they are.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
#ifdef _WIN32
    const auto consoleOut = quorvexr::odds::ConsoleOutput::forStandardHandle(std::cout, STD_OUTPUT_HANDLE);
    const auto consoleErr = quorvexr::odds::ConsoleOutput::forStandardHandle(std::cerr, STD_ERROR_HANDLE);
#endif
    const std::vector<std::string> args = quorvexr::odds::programArguments(argc, argv);
    const int status = quorvexr::odds::OddsCommand::run(args, std::cin, std::cout, std::cerr, true);
#ifdef _WIN32
    // Ended by the console, once its temporary files are gone: as Ctrl-C ends a program.
    if (status == quorvexr::odds::OddsCommand::interrupted)
        return static_cast<int>(STATUS_CONTROL_C_EXIT);
    // Started from Explorer, the console window closes with the program.
    if (quorvexr::odds::waitsBeforeClosing(quorvexr::odds::currentConsole()))
        quorvexr::odds::waitForEnter(std::cin, std::cout);
#endif
    return status;
}
