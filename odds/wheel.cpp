// SPDX-License-Identifier: MIT
#include "wheel.h"

namespace quorvexr::odds {

// Maps exact, case-sensitive names to wheels and pockets to their text, where 37 becomes 00 and
// other values are printed in decimal.
std::optional<Wheel> Wheel::named(std::string_view name)
{
    if (name == "european")
        return Wheel(Kind::European);
    if (name == "american")
        return Wheel(Kind::American);
    return std::nullopt;
}

std::string Wheel::label(Pocket pocket) { return pocket == doubleZero ? "00" : std::to_string(pocket); }

} // namespace quorvexr::odds
