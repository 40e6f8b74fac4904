// SPDX-License-Identifier: MIT
// The text form of a list of spins, read by --log and written by --export:
// numbers separated by blanks, commas or line ends ("\n", "\r\n" or "\r"),
// "#" to the end of the line a comment, 00 only on the American wheel; a
// UTF-8 byte order mark at the start is skipped.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "wheel.h"

namespace quorvexr::odds {

// Says where: "NAME:LINE:COLUMN: message", lines and columns from 1.
class SpinLogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SpinLog {
public:
    // Throws SpinLogError at the first bad token, ReadFailure when in fails.
    static std::vector<Pocket> read(std::istream& in, const std::string& name, const Wheel& wheel);

    // Writing: the header as a comment line first, then the spins as they
    // come, twenty to a line; finish() ends the last line.
    SpinLog(std::ostream& out, const std::string& header);
    void write(std::span<const Pocket> spins);
    void finish();

private:
    static constexpr int spinsPerLine = 20;
    std::ostream& out_;
    int onLine_ = 0;
};

} // namespace quorvexr::odds
