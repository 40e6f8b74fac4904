// SPDX-License-Identifier: MIT
#include "advisor.h"

#include <stdexcept>

namespace quorvexr::odds {

// Feeds entered numbers to a Round as clicks and turns the effects it sends back into one
// RoundOutcome. The effects arrive in apply(), which only keeps flags: which hand is shown and
// whether a reset came. enter() reads them once the click and the pause are over.
Advisor::Advisor()
    : round_(*this)
{
}

void Advisor::apply(const Effect& effect)
{
    if (const auto* shown = std::get_if<ShowPicture>(&effect)) {
        if (shown->picture == SidePicture::Tmanoqui1)
            lowHandShown_ = true;
        else if (shown->picture == SidePicture::Tmanoqui2)
            highHandShown_ = true;
    } else if (const auto* hidden = std::get_if<HidePicture>(&effect)) {
        if (hidden->picture == SidePicture::Tmanoqui1)
            lowHandShown_ = false;
        else if (hidden->picture == SidePicture::Tmanoqui2)
            highHandShown_ = false;
    } else if (std::holds_alternative<HideAllMarkers>(effect)) {
        // Only a reset clears the markers.
        wasReset_ = true;
    }
}

RoundOutcome Advisor::enter(Pocket pocket)
{
    // apply() only sets this flag, so a reset from an earlier number would otherwise be reported
    // again as ZeroReset.
    wasReset_ = false;
    round_.enter(Wheel::entered(pocket));
    // The pause after zero is over before the next spin.
    round_.endPause();
    if (wasReset_)
        return RoundOutcome::ZeroReset;
    if (round_.state().test == 0)
        return RoundOutcome::Pending;
    // Equal flags mean no hand, which is SpinAgain, or both at once, which is a contradiction.
    if (lowHandShown_ == highHandShown_) {
        if (lowHandShown_)
            throw std::logic_error("the advisor points at both fields");
        return RoundOutcome::SpinAgain;
    }
    return lowHandShown_ ? RoundOutcome::BetLow : RoundOutcome::BetHigh;
}

void Advisor::reset() { round_.reset(); }

} // namespace quorvexr::odds
