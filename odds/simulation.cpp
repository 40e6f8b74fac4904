// SPDX-License-Identifier: MIT
#include "simulation.h"

namespace quorvexr::odds {

// Plays rounds as a state machine over the spins: warm-up, entry, then bets if advised. play may
// be called repeatedly, as the phase and the open round in current_ carry over between calls.
// Stakes are settled by lookup in won_, filled here once for 38 pockets. endRound passes the round
// to the observer and starts the next; finish belongs after the last play, to account for a round
// still open.
Simulation::Simulation(const PlayRules& rules, RoundObserver* observer, BankrollTrace* trace)
    : rules_(rules),
      observer_(observer),
      trace_(trace)
{
    for (int pocket = 0; pocket < 38; ++pocket) {
        won_[0][pocket] = static_cast<std::int8_t>(rules_.halfStakesWon(static_cast<Pocket>(pocket), true));
        won_[1][pocket] = static_cast<std::int8_t>(rules_.halfStakesWon(static_cast<Pocket>(pocket), false));
    }
    startRound();
}

void Simulation::startRound()
{
    current_ = RoundRecord{tally_.rounds + 1, 0, 0, RoundOutcome::Pending, 0, 0, tally_.advisorHalves};
    // With no warm-up the round must start in Entry, since counting down from 0 would step past
    // the test for 0 in play.
    warmupLeft_ = rules_.warmup;
    phase_ = warmupLeft_ > 0 ? Phase::Warmup : Phase::Entry;
}

void Simulation::endRound()
{
    current_.bankrollHalves = tally_.advisorHalves;
    if (observer_ != nullptr)
        observer_->roundEnded(current_);
    if (current_.outcome != RoundOutcome::ZeroReset) // a zero has reset the round already
        advisor_.reset();
    startRound();
}

void Simulation::play(std::span<const Pocket> spins)
{
    for (const Pocket pocket : spins) {
        ++tally_.spins;
        ++current_.spins;
        tally_.flatHalves += won_[0][pocket];
        switch (phase_) {
        case Phase::Warmup:
            if (--warmupLeft_ == 0)
                phase_ = Phase::Entry;
            break;
        case Phase::Entry: {
            ++current_.entered;
            const RoundOutcome outcome = advisor_.enter(pocket);
            if (outcome == RoundOutcome::Pending)
                break;
            current_.outcome = outcome;
            // Counted at the decision, before any bet, so finish need not count a round cut off in
            // its bets.
            ++tally_.rounds;
            ++tally_.outcomes[static_cast<int>(outcome)];
            // The deciding spin is not staked; bets start with the next one. With betSpins 0 the
            // round ends here even on a bet advice.
            if (isBet(outcome) && rules_.betSpins > 0) {
                phase_ = Phase::Bets;
                betsLeft_ = rules_.betSpins;
                betField_ = outcome == RoundOutcome::BetLow ? 0 : 1;
            } else {
                endRound();
            }
            break;
        }
        case Phase::Bets: {
            // Three wins and two losses give 3 * 2 - 2 * 2 = 2 halves, a net of one stake.
            const int halves = won_[betField_][pocket];
            tally_.advisorHalves += halves;
            current_.netHalves += halves;
            ++current_.bets;
            ++tally_.bets;
            if (--betsLeft_ == 0)
                endRound();
            break;
        }
        }
        if (trace_ != nullptr)
            trace_->record(tracePoint());
    }
}

void Simulation::finish()
{
    if (phase_ == Phase::Bets) {
        current_.bankrollHalves = tally_.advisorHalves;
        if (observer_ != nullptr)
            observer_->roundEnded(current_);
    } else {
        // This is 0 when the run stops exactly at the end of a round, as startRound has cleared
        // the count.
        tally_.undecidedSpins = static_cast<std::uint64_t>(current_.spins);
    }
    if (trace_ != nullptr)
        trace_->finish(tracePoint());
}

} // namespace quorvexr::odds
