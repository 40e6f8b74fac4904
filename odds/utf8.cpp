// SPDX-License-Identifier: MIT
#include "utf8.h"

namespace quorvexr::odds {

// Walks text one UTF-8 sequence at a time to make it fit to show or store. sequence() judges the
// bytes at the front, and the other methods loop on its answer: they take the whole sequence when
// it is valid and one byte when it returns 0, so every pass moves forward. quoted() measures its
// cut in the same units before handing the piece to printable(). The text given to sequence() must
// not be empty, because its first byte is read at once.
std::size_t Utf8::sequence(std::string_view text, char32_t& codePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The smallest code point that needs this length. E0 80 80 decodes to 0, which is under 0x800,
    // so it is refused below.
    char32_t lowest = 0;
    if (lead < 0x80)
        length = 1;
    else if (lead >= 0xC2 && lead < 0xE0)
        length = 2, lowest = 0x80, codePoint = lead & 0x1F;
    else if (lead >= 0xE0 && lead < 0xF0)
        length = 3, lowest = 0x800, codePoint = lead & 0x0F;
    else if (lead >= 0xF0 && lead < 0xF5)
        length = 4, lowest = 0x10000, codePoint = lead & 0x07;
    else
        return 0;
    if (length == 1) {
        codePoint = lead;
        return 1;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
    if (codePoint < lowest || (codePoint >= 0xD800 && codePoint < 0xE000) || codePoint > 0x10FFFF)
        return 0;
    return length;
}

std::string Utf8::printable(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = sequence(text, codePoint);
        // After a bad sequence only its first byte is escaped and the next one is tried afresh, so
        // E2 82 41 is shown as \xe2\x82A.
        if (length == 0 || codePoint < 0x20 || codePoint == 0x7F) {
            const auto c = static_cast<unsigned char>(text[0]);
            if (c == 0)
                shown += "\\0";
            else if (c == '\t')
                shown += "\\t";
            else if (c == '\n')
                shown += "\\n";
            else if (c == '\r')
                shown += "\\r";
            else
                shown += {'\\', 'x', hex[c >> 4], hex[c & 0xF]};
            text.remove_prefix(1);
            continue;
        }
        if (codePoint >= 0x80 && codePoint < 0xA0)
            shown += {'\\', 'u', '0', '0', hex[codePoint >> 4], hex[codePoint & 0xF]};
        else
            shown.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return shown;
}

std::string Utf8::replacingInvalid(std::string_view text)
{
    std::string valid;
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = sequence(text, codePoint);
        valid.append(length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(0, length));
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return valid;
}

std::string Utf8::quoted(std::string_view token, std::size_t limit)
{
    // Cut at a character's boundary: a byte that begins no valid sequence
    // counts as one character, as printable() shows it as one.
    std::size_t end = 0;
    // The limit counts characters before escaping, so 20 tabs fit a limit of 20 and are shown as
    // 40 characters.
    for (std::size_t characters = 0; end < token.size() && characters < limit; ++characters) {
        char32_t codePoint = 0;
        const std::size_t length = sequence(token.substr(end), codePoint);
        end += length == 0 ? 1 : length;
    }
    std::string text(1, '\'');
    text += printable(token.substr(0, end));
    if (end < token.size())
        text += "…";
    text += '\'';
    return text;
}

} // namespace quorvexr::odds
