// SPDX-License-Identifier: MIT
// The one reader of UTF-8 for the bytes the program shows: a log's tokens
// in messages, names in the JSON report, and all text on a Windows console.
// Bytes that are not UTF-8 are read as Unicode recommends (its "maximal
// subparts", as web browsers read them): each longest start of a sequence
// that could still have become a character counts as one bad character,
// so "\xE2\x82A" is one U+FFFD and an "A", and "\xC0\x80" two U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvexr::odds {

class Utf8 {
public:
    static constexpr char32_t replacement = U'\uFFFD';

    // A character at the start of a text, or the bad sequence there.
    struct Character {
        std::size_t length;  // bytes, at least 1
        char32_t codePoint;  // the replacement for a bad sequence
        bool valid;
        bool cutShort;       // bad only because the text ends: more bytes may complete it
    };
    // The character at the start of `text`, which is not empty.
    static Character first(std::string_view text);

    // The text with every control character shown escaped ("\0", "\t",
    // "\x1b"; the C1 controls, the line and paragraph separators and the
    // bidirectional controls as "\u009b", "\u2028", "\u202e") and every
    // byte of a bad sequence as "\xff": one printable line.
    static std::string printable(std::string_view text);

    // The text with each bad sequence replaced by U+FFFD, as a JSON writer
    // replaces it.
    static std::string replacingInvalid(std::string_view text);

    // The same in UTF-16, as a Windows console takes it.
    static std::u16string toUtf16(std::string_view text);

    // How many characters the text holds, a bad sequence counted as one.
    static std::size_t characters(std::string_view text);

    // How many bytes from the start of the text are whole characters or bad
    // sequences: all but a sequence cut short at the end.
    static std::size_t wholeLength(std::string_view text);

    // The token in single quotes, printable, each printable character
    // beyond ASCII named by its code point ("<U+00A0>"), cut after `limit`
    // characters with "…" when it is longer.
    static std::string quoted(std::string_view token, std::size_t limit);
};

} // namespace quorvexr::odds
