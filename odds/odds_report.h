// SPDX-License-Identifier: MIT
// The figures quorvexr-odds reports, as report trees: the exact odds of the
// way of play, and the result of a run beside what was to be expected.
#pragma once

#include <string>

#include "exact_odds.h"
#include "play_rules.h"
#include "report_group.h"
#include "simulation.h"

namespace quorvexr::odds {

class OddsReport {
public:
    // The half-width of the 95 % range, in standard deviations.
    static constexpr double z95 = 1.959963984540054;

    static ReportGroup exact(const PlayRules& rules, const ExactOdds& odds);
    // source says where the spins came from ("seed 1", "log FILE").
    static ReportGroup run(const PlayRules& rules, const ExactOdds& odds, const Tally& tally,
                           const std::string& source);

    // What n bets were to win: the exact mean, its standard deviation and the 95 % range.
    struct Expectation {
        Fraction mean;
        double deviation;
        double low;
        double high;
    };
    static Expectation expectation(const PlayRules& rules, std::uint64_t bets);
    // A net in halves of a stake, as money.
    static Fraction money(const PlayRules& rules, std::int64_t halves) { return Fraction(halves, 2) * rules.stake; }
};

} // namespace quorvexr::odds
