// SPDX-License-Identifier: MIT
#include "exact_odds.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "advisor.h"

namespace quorvexr::odds {

namespace {

// A round that has not decided after this many entries would mean the
// engine's rule changed beyond what this enumeration is meant for.
constexpr int maxEntries = 6;

struct Enumeration {
    int pockets;
    std::array<Fraction, 4>& probabilities;
    Fraction& enteredPerRound;
    int& longestEntry;

    // Replays the prefix in a fresh round (the round cannot be copied) and
    // either books its outcome or extends it by every pocket.
    void explore(std::vector<Pocket>& prefix, const Fraction& weight)
    {
        if (!prefix.empty()) {
            Advisor advisor;
            RoundOutcome outcome = RoundOutcome::Pending;
            for (Pocket pocket : prefix)
                outcome = advisor.enter(pocket);
            if (outcome != RoundOutcome::Pending) {
                auto& p = probabilities[static_cast<int>(outcome)];
                p = p + weight;
                const auto entries = static_cast<std::int64_t>(prefix.size());
                enteredPerRound = enteredPerRound + weight * Fraction(entries);
                longestEntry = std::max(longestEntry, static_cast<int>(prefix.size()));
                return;
            }
            if (prefix.size() == maxEntries)
                throw std::logic_error("the advisor did not decide within the entries enumerated");
        }
        const Fraction each = weight / Fraction(pockets);
        for (int pocket = 0; pocket < pockets; ++pocket) {
            prefix.push_back(static_cast<Pocket>(pocket));
            explore(prefix, each);
            prefix.pop_back();
        }
    }
};

} // namespace

ExactOdds::ExactOdds(const PlayRules& rules)
{
    std::vector<Pocket> prefix;
    Enumeration{rules.wheel.pocketCount(), probabilities_, enteredPerRound_, longestEntry_}.explore(prefix,
                                                                                                    Fraction(1));

    betProbability_ = probability(RoundOutcome::BetLow) + probability(RoundOutcome::BetHigh);
    betsPerRound_ = betProbability_ * Fraction(rules.betSpins);
    spinsPerRound_ = Fraction(rules.warmup) + enteredPerRound_ + betsPerRound_;
    netPerUnitStaked_ = rules.betMean();
    netPerRound_ = betsPerRound_ * rules.stake * netPerUnitStaked_;
    netPerSpin_ = netPerRound_ / spinsPerRound_;
}

} // namespace quorvexr::odds
