// SPDX-License-Identifier: MIT
#include "console_output.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace quorvexr::odds {

namespace {

// How many bytes from the start of text are whole UTF-8 characters: all but
// a sequence cut short at the end.
std::size_t wholeCharacters(const char* text, std::size_t size)
{
    // An incomplete sequence has at most three bytes. If "–" (E2 80 93) is cut after 80, the
    // second step back finds E2, whose length 3 exceeds 2, so both bytes are held back.
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, size); ++back) {
        const auto c = static_cast<unsigned char>(text[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // inside a sequence: look further back for its start
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    // Nothing to hold back: the text is empty, or its last bytes are all continuations, as at the
    // end of a complete four-byte character.
    return size;
}

} // namespace

ConsoleOutput::ConsoleOutput(std::ostream& stream, unsigned long standardHandle)
    : stream_(stream)
{
    HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe; previous_ then stays null, which tells the
    // destructor that nothing was taken over.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
        return;
    console_ = handle;
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // Text written earlier must leave through the old buffer before the swap, or it could appear
    // after later text.
    stream_.flush();
    previous_ = stream_.rdbuf(this);
}

ConsoleOutput::~ConsoleOutput()
{
    if (previous_ == nullptr)
        return;
    sync();
    stream_.rdbuf(previous_);
}

ConsoleOutput::int_type ConsoleOutput::overflow(int_type c)
{
    if (!writeOut())
        return traits_type::eof();
    // At most three bytes remain after writeOut(), so c fits.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int ConsoleOutput::sync() { return writeOut() ? 0 : -1; }

bool ConsoleOutput::writeOut()
{
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t whole = wholeCharacters(pbase(), size);
    bool written = true;
    if (whole > 0) {
        // Bytes that are not UTF-8 show as U+FFFD.
        const int units = MultiByteToWideChar(CP_UTF8, 0, pbase(), static_cast<int>(whole), nullptr, 0);
        std::vector<wchar_t> text(static_cast<std::size_t>(units));
        MultiByteToWideChar(CP_UTF8, 0, pbase(), static_cast<int>(whole), text.data(), units);
        // A call may take only part of the text, so the next continues after it; a count of 0 ends
        // the loop as a failure.
        for (DWORD done = 0, count = 0; written && done < text.size(); done += count)
            written = WriteConsoleW(console_, text.data() + done, static_cast<DWORD>(text.size() - done), &count,
                                    nullptr)
                      && count > 0;
    }
    const std::size_t rest = size - whole;
    // The start of a cut character moves to the front, and pbump() steps past it so that its
    // remaining bytes follow directly.
    std::memmove(buffer_.data(), pbase() + whole, rest);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(rest));
    return written;
}

} // namespace quorvexr::odds
