// SPDX-License-Identifier: MIT
// The way of play the tool follows, and what one stake on an even-money
// field is worth under it.
#pragma once

#include "fraction.h"
#include "wheel.h"

namespace quorvexr::odds {

struct PlayRules {
    Wheel wheel{Wheel::Kind::European};
    int warmup = 3;         // spins watched, not entered, at the start of a round
    int betSpins = 5;       // spins staked after a bet advice
    Fraction stake{1};      // per bet
    bool laPartage = false; // single-zero only: a zero loses half the stake

    // The result of one stake of 1 on 1-18 or 19-36, in halves of a stake:
    // +2 for a win, -2 for a loss, -1 for a zero under la partage.
    int halfStakesWon(Pocket pocket, bool onLow) const;
    // Its mean and its mean square, exactly, in stakes.
    Fraction betMean() const;
    Fraction betMeanSquare() const;
    Fraction betVariance() const { return betMeanSquare() - betMean() * betMean(); }
};

} // namespace quorvexr::odds
