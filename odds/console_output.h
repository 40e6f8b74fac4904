// SPDX-License-Identifier: MIT
// On Windows, the program's UTF-8 text as a console shows it: a console
// takes the bytes it is given in its own code page (437 or 850 where
// Explorer opens one), so "1–18" would show as "1ΓÇô18". Written to a
// console, the text goes as UTF-16, whatever the code page, which stays as
// it was; written to a file or a pipe, it stays the UTF-8 bytes.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace quorvexr::odds {

class ConsoleOutput : public std::streambuf {
public:
    // Takes UTF-16 text; false when it could not be written.
    using Writer = std::function<bool(std::u16string_view)>;

    // Takes over the stream's output while it lives, and gives it to the
    // writer in whole characters, a bad sequence as U+FFFD.
    ConsoleOutput(std::ostream& stream, Writer writer);
    // Writes what is left, a character cut short at the end as U+FFFD.
    ~ConsoleOutput() override;
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

#ifdef _WIN32
    // The stream written to the console of the standard handle
    // (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE) while the result lives, if that
    // handle is a console; else nothing.
    static std::unique_ptr<ConsoleOutput> forStandardHandle(std::ostream& stream, unsigned long standardHandle);
#endif

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes the whole characters buffered, and at the end all of them;
    // else keeps the start of one that the next write completes.
    bool writeOut(bool atTheEnd);

    std::ostream& stream_;
    std::streambuf* previous_;
    Writer writer_;
    std::array<char, 4096> buffer_{};
};

} // namespace quorvexr::odds
