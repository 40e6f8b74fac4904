// SPDX-License-Identifier: MIT
// quorvexr-odds started from Explorer gets a console window of its own,
// which Windows closes the moment the program ends: the report would flash
// by unread. There, and only there, the program asks for Enter before it
// ends. A command prompt shares its console with the program (cmd.exe is
// attached too), a pipe adds the other side's process, and a program that
// reads the output through pipes or files gets no console output at all.
#pragma once

#include <istream>
#include <ostream>

namespace quorvexr::odds {

// The console as the program sees it when it is done.
struct ConsoleFacts {
    unsigned long processes = 0; // attached to the console, this one too; 0 without a console
    bool inputIsConsole = false;
    bool outputIsConsole = false;
};

// Whether to wait: a console of its own, typed into and shown directly.
bool waitsBeforeClosing(const ConsoleFacts& console);

// "Press Enter to close this window." on out, then one line of in (or its end).
void waitForEnter(std::istream& in, std::ostream& out);

#ifdef _WIN32
// The facts of this process's console (GetConsoleProcessList, GetConsoleMode).
ConsoleFacts currentConsole();
#endif

} // namespace quorvexr::odds
