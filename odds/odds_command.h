// SPDX-License-Identifier: MIT
// The whole of quorvexr-odds behind its main: options in, report out, and
// an exit status: 0; 2 after a one-line error on err, with nothing written
// to out, for a bad command line or log or a log that cannot be read; 1
// after one when an output cannot be written (the report, --export,
// --chart), with the system's reason.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace quorvexr::odds {

class OddsCommand {
public:
    static constexpr int failure = 2;
    static constexpr int writeFailure = 1;
    // Ended by the console (Ctrl-C) on Windows, where main then ends as
    // Ctrl-C ends a program; OutputFile tells.
    static constexpr int interrupted = 130;

    // args without the program's name; in is read for --log -; progress
    // allows the progress line on err (when err is a terminal).
    static int run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
                   bool progress);
};

} // namespace quorvexr::odds
