// SPDX-License-Identifier: MIT
#include "odds_report.h"

#include <cmath>

namespace quorvexr::odds {

namespace {

// Both reports open with this group, so exact() and run() state the way of play under the same
// keys and in the same order.
void addRules(ReportGroup& report, const PlayRules& rules)
{
    ReportGroup& group = report.group("rules", "Way of play");
    group.add("wheel", "wheel", ReportValue::word(rules.wheel.name()));
    group.add("warmup", "warm-up spins per round", ReportValue::count(static_cast<std::uint64_t>(rules.warmup)));
    group.add("bet_spins", "spins staked per bet advice",
              ReportValue::count(static_cast<std::uint64_t>(rules.betSpins)));
    group.add("stake", "stake per bet", ReportValue::decimal(rules.stake));
    group.add("la_partage", "la partage", ReportValue::flag(rules.laPartage));
}

// One way of betting over the run: what it staked and won, and whether that
// lies in the 95 % range of what those stakes were to win.
void addBetting(ReportGroup& report, const PlayRules& rules, const std::string& key, const std::string& label,
                std::uint64_t bets, std::int64_t halves)
{
    ReportGroup& group = report.group(key, label);
    // The net is counted in halves of a stake, so losing half a stake stays a whole number. With
    // halves -3 and a stake of 2, money() gives -3/2 * 2 = -3.
    const Fraction net = OddsReport::money(rules, halves);
    group.add("bets", "bets", ReportValue::count(bets));
    group.add("staked", "units staked", ReportValue::decimal(rules.stake * Fraction(static_cast<std::int64_t>(bets))));
    group.add("net", "net", ReportValue::decimal(net));
    // With no bets there is nothing to divide by and no range to compare with, so the group ends
    // here, after bets, staked and net. "Never betting" takes this path on each run, and the
    // advice takes it when it led to no stake.
    if (bets == 0) {
        group.add("net_per_unit_staked", "net per unit staked", ReportValue::none("none (no stake)"));
        return;
    }
    const OddsReport::Expectation expected = OddsReport::expectation(rules, bets);
    // The stake cancels out of net over staked, which leaves halves / (2 * bets): 10 bets that end
    // at -2 halves give -1/10, whatever the stake.
    group.add("net_per_unit_staked", "net per unit staked",
              ReportValue::decimal(Fraction(halves, 2 * static_cast<std::int64_t>(bets))));
    group.add("expected_net", "expected net for these stakes", ReportValue::exact(expected.mean));
    group.add("standard_deviation", "standard deviation", ReportValue::approximate(expected.deviation));
    group.add("range95_low", "95 % range from", ReportValue::approximate(expected.low));
    group.add("range95_high", "95 % range to", ReportValue::approximate(expected.high));
    // The net is turned into a double only for this comparison, since the range's ends are
    // doubles; the net reported above stays a fraction. Both ends count as inside.
    const double value = net.toDouble();
    group.add("inside_range95", "inside the 95 % range",
              ReportValue::flag(value >= expected.low && value <= expected.high));
}

} // namespace

// The mean and the variance of a sum of independent bets both grow with their number, and the
// range is the mean plus and minus z95 deviations. For 10000 bets at stake 1, with a bet mean of
// -1/37 and a variance of 1368/1369, the mean is about -270.3, the deviation about 99.96 and the
// range about -466.2 to -74.3.
OddsReport::Expectation OddsReport::expectation(const PlayRules& rules, std::uint64_t bets)
{
    const Fraction count(static_cast<std::int64_t>(bets));
    const Fraction mean = count * rules.stake * rules.betMean();
    // The stake stands outside the root because it scales the deviation directly, while the number
    // of bets does so by its square root: four times the bets only double it.
    const double deviation =
        rules.stake.toDouble() * std::sqrt(static_cast<double>(bets) * rules.betVariance().toDouble());
    return {mean, deviation, mean.toDouble() - z95 * deviation, mean.toDouble() + z95 * deviation};
}

ReportGroup OddsReport::exact(const PlayRules& rules, const ExactOdds& odds)
{
    ReportGroup report;
    addRules(report, rules);
    ReportGroup& outcomes = report.group("outcome_probability", "Probability of each outcome of a round");
    // run() walks the same list, so an outcome has the same key and wording in both reports.
    for (const OutcomeName& outcome : decidedOutcomes)
        outcomes.add(outcome.name, outcome.words, ReportValue::exact(odds.probability(outcome.outcome)));
    ReportGroup& round = report.group("per_round", "Expected per round");
    round.add("spins", "spins", ReportValue::exact(odds.spinsPerRound()));
    round.add("entered", "spins entered", ReportValue::exact(odds.enteredPerRound()));
    round.add("bets", "bets", ReportValue::exact(odds.betsPerRound()));
    round.add("net", "net", ReportValue::exact(odds.netPerRound()));
    ReportGroup& longRun = report.group("long_run", "Expected in the long run");
    longRun.add("net_per_spin", "net per spin played", ReportValue::exact(odds.netPerSpin()));
    longRun.add("net_per_unit_staked", "net per unit staked", ReportValue::exact(odds.netPerUnitStaked()));
    return report;
}

ReportGroup OddsReport::run(const PlayRules& rules, const ExactOdds& odds, const Tally& tally,
                            const std::string& source)
{
    ReportGroup report;
    addRules(report, rules);
    ReportGroup& run = report.group("run", "Run");
    run.add("source", "spins from", ReportValue::word(source));
    run.add("spins", "spins", ReportValue::count(tally.spins));
    run.add("rounds", "rounds with an outcome", ReportValue::count(tally.rounds));
    run.add("undecided_spins", "spins of an unfinished last round", ReportValue::count(tally.undecidedSpins));

    ReportGroup& outcomes = report.group("outcomes", "Outcomes of the rounds (count, share, exact probability)");
    for (const OutcomeName& outcome : decidedOutcomes) {
        // The outcome's enum value is the index into the tally, so an outcome added to
        // decidedOutcomes needs its own slot there.
        const std::uint64_t count = tally.outcomes[static_cast<int>(outcome.outcome)];
        ReportGroup& group = outcomes.group(outcome.name, outcome.words);
        group.add("count", "count", ReportValue::count(count));
        // A run too short to decide a round has no share to give, and dividing by its zero rounds
        // must be avoided; the exact probability is still reported. Otherwise 3 of 8 rounds give a
        // share of 3/8.
        if (tally.rounds > 0)
            group.add("share", "share",
                      ReportValue::decimal(
                          Fraction(static_cast<std::int64_t>(count), static_cast<std::int64_t>(tally.rounds))));
        else
            group.add("share", "share", ReportValue::none("none (no round)"));
        group.add("probability", "exact probability", ReportValue::exact(odds.probability(outcome.outcome)));
    }

    addBetting(report, rules, "advisor", "Following the advice", tally.bets, tally.advisorHalves);
    addBetting(report, rules, "never_bet", "Never betting", 0, 0);
    // Flat betting stakes on each spin, so its number of bets is the number of spins, where the
    // advice counts only the spins it staked.
    addBetting(report, rules, "flat_low", "Betting 1–18 on every spin", tally.spins, tally.flatHalves);
    return report;
}

} // namespace quorvexr::odds
