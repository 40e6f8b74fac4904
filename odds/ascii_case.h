// SPDX-License-Identifier: MIT
// Names a user types, compared as a user means them: "American" is
// "american", and "C.PNG" ends in ".png". ASCII letters only, whatever the
// locale, so that the same command line means the same everywhere.
#pragma once

#include <algorithm>
#include <string_view>

namespace quorvexr::odds {

inline bool sameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

inline bool endsIgnoringAsciiCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && sameIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

} // namespace quorvexr::odds
