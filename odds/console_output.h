// SPDX-License-Identifier: MIT
// On Windows, the program's UTF-8 text as a console shows it: a console
// takes the bytes it is given in its own code page (437 or 850 where
// Explorer opens one), so "1–18" would show as "1ΓÇô18". Written to a
// console, the text goes as UTF-16, whatever the code page, which stays as
// it was; written to a file or a pipe, it stays the UTF-8 bytes.
#pragma once

#ifdef _WIN32

#include <array>
#include <ostream>
#include <streambuf>

namespace quorvexr::odds {

class ConsoleOutput : public std::streambuf {
public:
    // Takes over the stream's output while it lives, if the standard handle
    // (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE) is a console; else does nothing.
    ConsoleOutput(std::ostream& stream, unsigned long standardHandle);
    ~ConsoleOutput() override;
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes the whole characters buffered, keeping the start of one that
    // the next write completes.
    bool writeOut();

    std::ostream& stream_;
    std::streambuf* previous_ = nullptr; // set while the console is written
    void* console_ = nullptr;
    std::array<char, 4096> buffer_{};
};

} // namespace quorvexr::odds

#endif
