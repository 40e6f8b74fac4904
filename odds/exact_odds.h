// SPDX-License-Identifier: MIT
// The exact odds of the way of play, by enumeration: every sequence of
// entered pockets is played through the advisor until it decides, each
// weighted by its probability. The long-run figures per spin and per unit
// staked follow from the figures of one round by the renewal-reward
// theorem (rounds are independent and alike).
#pragma once

#include <array>

#include "fraction.h"
#include "play_rules.h"
#include "round_outcome.h"

namespace quorvexr::odds {

class ExactOdds {
public:
    explicit ExactOdds(const PlayRules& rules);

    // Indexed as decidedOutcomes.
    const Fraction& probability(RoundOutcome outcome) const { return probabilities_[static_cast<int>(outcome)]; }
    const Fraction& betProbability() const { return betProbability_; }
    const Fraction& enteredPerRound() const { return enteredPerRound_; }
    const Fraction& spinsPerRound() const { return spinsPerRound_; }
    const Fraction& betsPerRound() const { return betsPerRound_; }
    const Fraction& netPerRound() const { return netPerRound_; }
    const Fraction& netPerSpin() const { return netPerSpin_; }
    const Fraction& netPerUnitStaked() const { return netPerUnitStaked_; }
    // The longest sequence of entries a round needed.
    int longestEntry() const { return longestEntry_; }

private:
    std::array<Fraction, 4> probabilities_;
    Fraction betProbability_;
    Fraction enteredPerRound_;
    Fraction spinsPerRound_;
    Fraction betsPerRound_;
    Fraction netPerRound_;
    Fraction netPerSpin_;
    Fraction netPerUnitStaked_;
    int longestEntry_ = 0;
};

} // namespace quorvexr::odds
