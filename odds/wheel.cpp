// SPDX-License-Identifier: MIT
#include "wheel.h"

#include "ascii_case.h"

namespace quorvexr::odds {

// Turns a name into a wheel, ignoring ASCII case, and a pocket into its label, so that 37 becomes
// "00" and 0 stays "0".
std::optional<Wheel> Wheel::named(std::string_view name)
{
    if (sameIgnoringAsciiCase(name, "european"))
        return Wheel(Kind::European);
    if (sameIgnoringAsciiCase(name, "american"))
        return Wheel(Kind::American);
    return std::nullopt;
}

std::string Wheel::label(Pocket pocket) { return pocket == doubleZero ? "00" : std::to_string(pocket); }

} // namespace quorvexr::odds
