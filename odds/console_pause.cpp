// SPDX-License-Identifier: MIT
#include "console_pause.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvexr::odds {

bool waitsBeforeClosing(const ConsoleFacts& console)
{
    return console.processes == 1 && console.inputIsConsole && console.outputIsConsole;
}

void waitForEnter(std::istream& in, std::ostream& out)
{
    out << "\nPress Enter to close this window." << std::flush;
    std::string line;
    std::getline(in, line);
}

#ifdef _WIN32
namespace {

bool isConsole(DWORD standardHandle)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

} // namespace

ConsoleFacts currentConsole()
{
    // Room for two is enough to tell "this process alone" from "shared".
    DWORD ids[2];
    return {GetConsoleProcessList(ids, 2), isConsole(STD_INPUT_HANDLE), isConsole(STD_OUTPUT_HANDLE)};
}
#endif

} // namespace quorvexr::odds
