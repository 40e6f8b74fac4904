// SPDX-License-Identifier: MIT
#include "analysis.h"

namespace quorvexr {

Analysis analyse(int numero1, int numero2)
{
    int risultato = numero1 + numero2;
    if (risultato > 36)
        risultato -= 36;

    const bool odd1 = numero1 % 2 != 0;
    const bool odd2 = numero2 % 2 != 0;
    const bool bothOdd = odd1 && odd2;
    // (2, 2) is the one even pair that is played rather than sent back to the wheel.
    const bool isPairOfTwos = numero1 == 2 && numero2 == 2;
    if (!bothOdd && !isPairOfTwos)
        return {risultato, Advice::SpinAgain};
    return {risultato, risultato <= 18 ? Advice::BetLow : Advice::BetHigh};
}

} // namespace quorvexr
