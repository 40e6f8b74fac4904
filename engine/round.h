// SPDX-License-Identifier: MIT
// One round of play: the numbers entered, the advice lock, and the effects
// each click asks the window to show.
#pragma once

#include <chrono>

#include "effects.h"
#include "time_stamp.h"

namespace quorvexr {

struct RoundState {
    int numero1 = 0;   // first number entered; 0 = none yet
    int numero2 = 0;   // second number entered; 0 = none yet
    int risultato = 0; // wrapped sum of the last analysis; never shown
    int test = 0;      // advice lock: 1 once an advice has been given

    bool operator==(const RoundState&) const = default;
};

inline constexpr std::chrono::milliseconds zeroPause{2000};

class Round {
public:
    // The sink must outlive the round. Whether it wants messages is asked
    // once, here.
    explicit Round(EffectSink& sink, Clock clock = localClock, TimeSettings settings = {});

    // A click on the number n of the layout, 0-36: the one place where a
    // number is sorted into its class, for the operation of that class
    // (zero(), instant() or number()). Each operation runs to completion and
    // sends its effects to the sink in order. Anything outside 0-36 is
    // ignored.
    void enter(int n);
    // A click on the reset button.
    void reset();

    // Zero before an advice ends in a pause (the Pause effect): the round
    // takes no operation until the window ends it here, once the pause's
    // time has passed, and then resets. Outside a pause it does nothing.
    void endPause();
    bool isPaused() const { return paused_; }

    // Takes new regional settings for the time stamp, for when the system
    // reports that they have changed.
    void setTimeSettings(TimeSettings settings);
    const TimeSettings& timeSettings() const { return settings_; }

    const RoundState& state() const { return state_; }

private:
    void number(int n);  // an ordinary number
    void instant(int n); // 25, 27, 30, 32, 34 or 36
    void zero();
    // Analyses the pair and shows the advice; runs only from number().
    void AnalisiClick();
    void showMessage(const char* text);
    void send(Effect effect) { sink_.apply(effect); }

    EffectSink& sink_;
    bool sendsMessages_;
    Clock clock_;
    TimeSettings settings_;
    RoundState state_;
    bool paused_ = false;
};

} // namespace quorvexr
