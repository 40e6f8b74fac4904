// SPDX-License-Identifier: MIT
// Plays the way of play over a stream of spins: warm-up spins watched,
// entries clicked into the advisor until it decides, then the advised bets,
// then RESET. Beside it, over the same spins, a stake on 1-18 every spin.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "advisor.h"
#include "bankroll_trace.h"
#include "play_rules.h"
#include "round_outcome.h"

namespace quorvexr::odds {

// Money is counted in halves of a stake, so that every figure stays a whole
// number also under la partage.
struct RoundRecord {
    std::uint64_t round; // 1 for the first
    int spins;           // warm-up, entered and staked spins
    int entered;         // spins clicked into the advisor
    RoundOutcome outcome;
    int bets;                    // stakes settled
    std::int64_t netHalves;      // this round's net
    std::int64_t bankrollHalves; // the advisor's net after it
};

class RoundObserver {
public:
    virtual ~RoundObserver() = default;
    virtual void roundEnded(const RoundRecord& record) = 0;
};

struct Tally {
    std::uint64_t spins = 0;
    std::uint64_t rounds = 0;                // rounds that reached an outcome
    std::array<std::uint64_t, 4> outcomes{}; // indexed as decidedOutcomes
    std::uint64_t bets = 0;
    std::int64_t advisorHalves = 0;
    std::int64_t flatHalves = 0;
    std::uint64_t undecidedSpins = 0; // spins of a last round that reached no outcome
};

class Simulation {
public:
    // The observer and the trace, when given, must outlive the simulation.
    explicit Simulation(const PlayRules& rules, RoundObserver* observer = nullptr, BankrollTrace* trace = nullptr);

    void play(std::span<const Pocket> spins);
    // Ends the run: a round cut off inside its bets counts with the bets
    // settled; one cut off before its outcome counts only as spins.
    void finish();

    const Tally& tally() const { return tally_; }

private:
    enum class Phase { Warmup, Entry, Bets };

    void startRound();
    void endRound();
    BankrollTrace::Point tracePoint() const
    {
        return {tally_.spins, tally_.advisorHalves, tally_.bets, tally_.flatHalves};
    }

    PlayRules rules_;
    RoundObserver* observer_;
    BankrollTrace* trace_;
    // Halves of a stake won by a stake on 1-18 ([0]) or 19-36 ([1]), by pocket.
    std::array<std::array<std::int8_t, 38>, 2> won_{};
    Advisor advisor_;
    Tally tally_;

    Phase phase_ = Phase::Warmup;
    int warmupLeft_ = 0;
    int betsLeft_ = 0;
    int betField_ = 0; // index into won_
    RoundRecord current_{};
};

} // namespace quorvexr::odds
