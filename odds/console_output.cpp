// SPDX-License-Identifier: MIT
#include "console_output.h"

#include <cstring>
#include <string>

#include "utf8.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvexr::odds {

// The initialisers run in the order the class declares its members: the stream is flushed into its
// old buffer before that buffer is remembered and replaced, so earlier text comes out ahead of
// anything written here.
ConsoleOutput::ConsoleOutput(std::ostream& stream, Writer writer)
    : stream_(stream),
      previous_((stream.flush(), stream.rdbuf())),
      writer_(std::move(writer))
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    stream_.rdbuf(this);
}

ConsoleOutput::~ConsoleOutput()
{
    writeOut(true);
    stream_.rdbuf(previous_);
}

#ifdef _WIN32
std::unique_ptr<ConsoleOutput> ConsoleOutput::forStandardHandle(std::ostream& stream, unsigned long standardHandle)
{
    HANDLE console = GetStdHandle(standardHandle);
    DWORD mode = 0;
    // GetConsoleMode fails on a file or a pipe, so the stream then keeps its own buffer and its
    // bytes pass unconverted.
    if (console == INVALID_HANDLE_VALUE || console == nullptr || !GetConsoleMode(console, &mode))
        return nullptr;
    return std::make_unique<ConsoleOutput>(stream, [console](std::u16string_view text) {
        static_assert(sizeof(wchar_t) == sizeof(char16_t));
        // WriteConsoleW may take only part of the text, so what it took is cut from the front. A
        // count of 0 is a failure, as the loop would otherwise never end.
        for (DWORD count = 0; !text.empty(); text.remove_prefix(count)) {
            if (!WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &count, nullptr) || count == 0)
                return false;
        }
        return true;
    });
}
#endif

ConsoleOutput::int_type ConsoleOutput::overflow(int_type c)
{
    if (!writeOut(false))
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int ConsoleOutput::sync() { return writeOut(false) ? 0 : -1; }

bool ConsoleOutput::writeOut(bool atTheEnd)
{
    const std::string_view buffered(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // If the buffer ends in E2 80, the first two of the three bytes of "–", those two stay behind,
    // and the 93 of the next write completes them.
    const std::size_t whole = atTheEnd ? buffered.size() : Utf8::wholeLength(buffered);
    const bool written = whole == 0 || writer_(Utf8::toUtf16(buffered.substr(0, whole)));
    const std::size_t rest = buffered.size() - whole;
    std::memmove(buffer_.data(), pbase() + whole, rest);
    // setp puts the write position back at the start, so pbump has to move it past the bytes kept.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(rest));
    return written;
}

} // namespace quorvexr::odds
