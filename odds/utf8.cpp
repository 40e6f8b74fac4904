// SPDX-License-Identifier: MIT
#include "utf8.h"

namespace quorvexr::odds {

namespace {

// Calls `each` with every character of the text in turn.
template <class Each>
void forEachCharacter(std::string_view text, Each each)
{
    while (!text.empty()) {
        const Utf8::Character character = Utf8::first(text);
        each(text.substr(0, character.length), character);
        text.remove_prefix(character.length);
    }
}

} // namespace

Utf8::Character Utf8::first(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, lead, true, false};
    // How many bytes follow the lead byte, and the range of the first of
    // them, which rules out overlong forms (C0, C1, E0 80..9F, F0 80..8F),
    // UTF-16's surrogates (ED A0..BF) and code points past U+10FFFF (F4
    // 90..BF, F5..FF).
    std::size_t following = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2, codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3, codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return {1, replacement, false, false};
    }
    for (std::size_t i = 1; i <= following; ++i) {
        if (i == text.size())
            return {i, replacement, false, true};
        if (byte(i) < low || byte(i) > high)
            return {i, replacement, false, false};
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
        low = 0x80, high = 0xBF;
    }
    return {following + 1, codePoint, true, false};
}

std::string Utf8::printable(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    forEachCharacter(text, [&](std::string_view bytes, const Character& character) {
        const char32_t c = character.codePoint;
        if (character.valid && c >= 0x20 && c != 0x7F) {
            // The C1 controls, the line and paragraph separators, and the
            // controls that reorder text (bidirectional embeddings,
            // overrides and isolates): none is shown as it is.
            const bool control =
                (c >= 0x80 && c < 0xA0) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
            if (control)
                shown += {'\\', 'u', hex[c >> 12], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF], hex[c & 0xF]};
            else
                shown += bytes;
            return;
        }
        for (const char b : bytes) {
            const auto c = static_cast<unsigned char>(b);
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
        }
    });
    return shown;
}

std::string Utf8::replacingInvalid(std::string_view text)
{
    std::string valid;
    forEachCharacter(text, [&](std::string_view bytes, const Character& character) {
        valid += character.valid ? bytes : std::string_view("\xEF\xBF\xBD");
    });
    return valid;
}

std::u16string Utf8::toUtf16(std::string_view text)
{
    std::u16string units;
    forEachCharacter(text, [&](std::string_view, const Character& character) {
        const char32_t c = character.codePoint;
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    });
    return units;
}

std::size_t Utf8::characters(std::string_view text)
{
    std::size_t count = 0;
    forEachCharacter(text, [&](std::string_view, const Character&) { ++count; });
    return count;
}

std::size_t Utf8::wholeLength(std::string_view text)
{
    std::size_t whole = 0;
    forEachCharacter(text, [&](std::string_view bytes, const Character& character) {
        if (!character.cutShort)
            whole += bytes.size();
    });
    return whole;
}

std::string Utf8::quoted(std::string_view token, std::size_t limit)
{
    // Cut at a character's boundary; a bad sequence counts as one. A
    // printable character beyond ASCII is named by its code point, as one
    // that looks like another (a no-break space, a dash) is not told apart
    // otherwise; controls and bad bytes are shown as printable() shows them.
    static const char hex[] = "0123456789ABCDEF";
    std::string text(1, '\'');
    std::string_view rest = token;
    for (std::size_t characters = 0; !rest.empty() && characters < limit; ++characters) {
        const Character character = first(rest);
        if (character.valid && character.codePoint >= 0xA0) {
            std::string digits;
            for (char32_t c = character.codePoint; c != 0 || digits.size() < 4; c >>= 4)
                digits.insert(digits.begin(), hex[c & 0xF]);
            text += "<U+" + digits + '>';
        } else {
            text += printable(rest.substr(0, character.length));
        }
        rest.remove_prefix(character.length);
    }
    if (!rest.empty())
        text += "…";
    text += '\'';
    return text;
}

} // namespace quorvexr::odds
