// SPDX-License-Identifier: MIT
// The engine's own round, clicked as a player follows the window: each
// entered number goes in as a click on the layout, and the advice is read
// from what the window would show (the pointing hand at 1-18 or at 19-36,
// the advice lock, a reset). It wants no messages, so entering costs no
// clock call and no text.
#pragma once

#include "effects.h"
#include "round.h"
#include "round_outcome.h"
#include "wheel.h"

namespace quorvexr::odds {

class Advisor final : private EffectSink {
public:
    Advisor();
    Advisor(const Advisor&) = delete;
    Advisor& operator=(const Advisor&) = delete;

    // Enters the pocket (00 as 0) and says how the round stands after it:
    // Pending while the advisor waits for another number.
    RoundOutcome enter(Pocket pocket);
    // The RESET button, at the end of a round.
    void reset();

private:
    void apply(const Effect& effect) override;
    bool wantsMessages() const override { return false; }

    bool lowHandShown_ = false;
    bool highHandShown_ = false;
    bool wasReset_ = false;
    Round round_;
};

} // namespace quorvexr::odds
