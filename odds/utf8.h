// SPDX-License-Identifier: MIT
// Bytes that came from outside (a log's tokens, file names) made safe to
// show: on a terminal as one printable line, in JSON as valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvexr::odds {

class Utf8 {
public:
    // The text with every control character shown escaped ("\0", "\t",
    // "\x1b", and the C1 controls as "\u009b") and every byte that is not
    // part of valid UTF-8 as "\xff": one printable line.
    static std::string printable(std::string_view text);

    // The text with each byte that is not part of valid UTF-8 replaced by
    // U+FFFD, as a JSON writer replaces it.
    static std::string replacingInvalid(std::string_view text);

    // The token in single quotes, printable, cut after `limit` characters
    // with "…" when it is longer.
    static std::string quoted(std::string_view token, std::size_t limit);

private:
    // The length of the valid UTF-8 sequence at the start of text, or 0 if
    // its first byte does not begin one; its code point in codePoint.
    static std::size_t sequence(std::string_view text, char32_t& codePoint);
};

} // namespace quorvexr::odds
