// SPDX-License-Identifier: MIT
#include "round.h"

#include <utility>

#include "analysis.h"
#include "messages.h"
#include "numbers.h"

namespace quorvexr {

// Turns each entered number into effects for the sink, with state_ and paused_ deciding what a
// click may still do. enter() passes a number to zero(), instant() or number(), and a completed
// pair goes on to AnalisiClick(). Advice sets test to 1 until reset() clears it; zero resets only
// through endPause().
Round::Round(EffectSink& sink, Clock clock, TimeSettings settings)
    : sink_(sink),
      sendsMessages_(sink.wantsMessages()),
      clock_(std::move(clock)),
      settings_(std::move(settings))
{
}

// Counts from the next stamped message; one already sent is not formatted again.
void Round::setTimeSettings(TimeSettings settings) { settings_ = std::move(settings); }

void Round::showMessage(const char* text)
{
    if (!sendsMessages_)
        return;
    send(SetMessage{messages::timePrefix + formatTimeStamp(clock_(), settings_) + text});
}

void Round::number(int n)
{
    if (state_.test == 0)
        send(ShowMarker{n});
    // Once the first number is set, every further number overwrites the second.
    if (state_.numero1 == 0)
        state_.numero1 = n;
    else
        state_.numero2 = n;
    // The same number twice is a pair too: 5 and 5 give 10 and the 1-18 advice.
    if (state_.numero1 != 0 && state_.numero2 != 0)
        AnalisiClick();
}

void Round::AnalisiClick()
{
    if (state_.test == 1)
        return;
    // For example, 35 and 7 sum to 42, wrap to 6 and, both being odd, give BetLow.
    const Analysis result = analyse(state_.numero1, state_.numero2);
    state_.risultato = result.risultato;
    switch (result.advice) {
    case Advice::SpinAgain:
        send(HidePicture{SidePicture::Tmanoqui2});
        send(HidePicture{SidePicture::Tsoldi2});
        send(HidePicture{SidePicture::Tmanoqui1});
        send(HidePicture{SidePicture::Tsoldi1});
        showMessage(messages::spinAgain);
        break;
    case Advice::BetLow:
        send(ShowPicture{SidePicture::Tmanoqui1});
        send(ShowPicture{SidePicture::Tsoldi1});
        showMessage(messages::betLow);
        break;
    case Advice::BetHigh:
        send(ShowPicture{SidePicture::Tmanoqui2});
        send(ShowPicture{SidePicture::Tsoldi2});
        showMessage(messages::betHigh);
        break;
    }
    // Set for SpinAgain too: after 5 and 20, further ordinary numbers are stored but not analysed
    // until reset().
    state_.test = 1;
}

// Runs even with the lock set, and leaves numero1 and numero2 as they were.
void Round::instant(int n)
{
    if (state_.test == 0)
        send(ShowMarker{n});
    // Replaces whatever advice is showing, also a 1-18 one.
    send(ShowPicture{SidePicture::Tmanoqui2});
    send(ShowPicture{SidePicture::Tsoldi2});
    send(HidePicture{SidePicture::Tmanoqui1});
    send(HidePicture{SidePicture::Tsoldi1});
    showMessage(messages::betHigh);
    state_.test = 1;
}

void Round::zero()
{
    if (state_.test == 1)
        return;
    if (sendsMessages_)
        send(SetMessage{messages::zero});
    // Set before the effect goes out, so a sink that calls back from apply() finds the round
    // already paused.
    paused_ = true;
    send(Pause{zeroPause});
}

void Round::endPause()
{
    // Clears the flag first, since reset() returns early while it is set; a second call does
    // nothing.
    if (!std::exchange(paused_, false))
        return;
    reset();
}

// The window holds every click made during a pause and hands it over only
// after endPause(); one that reaches the round meanwhile is dropped.
void Round::enter(int n)
{
    if (paused_)
        return;
    switch (classify(n)) {
    case NumberClass::Zero: zero(); break;
    case NumberClass::Instant: instant(n); break;
    case NumberClass::Ordinary: number(n); break;
    case NumberClass::Invalid: break;
    }
}

void Round::reset()
{
    if (paused_)
        return;
    state_ = RoundState{};
    send(HidePicture{SidePicture::Tmanoqui1});
    send(HidePicture{SidePicture::Tsoldi1});
    send(HidePicture{SidePicture::Tmanoqui2});
    send(HidePicture{SidePicture::Tsoldi2});
    send(HideAllMarkers{});
    showMessage(messages::reset);
}

} // namespace quorvexr
