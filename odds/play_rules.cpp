// SPDX-License-Identifier: MIT
#include "play_rules.h"

namespace quorvexr::odds {

int PlayRules::halfStakesWon(Pocket pocket, bool onLow) const
{
    if (Wheel::isZero(pocket))
        return laPartage ? -1 : -2;
    return (onLow ? Wheel::isLow(pocket) : Wheel::isHigh(pocket)) ? 2 : -2;
}

Fraction PlayRules::betMean() const
{
    const int pockets = wheel.pocketCount();
    const int zeros = pockets - 36;
    // 18 win, 18 lose, the zeros lose a whole or half stake.
    return Fraction(laPartage ? -zeros : -2 * zeros, 2 * pockets);
}

Fraction PlayRules::betMeanSquare() const
{
    const int pockets = wheel.pocketCount();
    const int zeros = pockets - 36;
    return laPartage ? Fraction(4 * 36 + zeros, 4 * pockets) : Fraction(1);
}

} // namespace quorvexr::odds
