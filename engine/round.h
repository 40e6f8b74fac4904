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

    // One operation per kind of click. Each runs to completion and sends its
    // effects to the sink in order. A number of the wrong class (0 or 37 to
    // number(), 7 to instant(), anything negative) is ignored: no effect and
    // no change of state.
    void number(int n);  // an ordinary number
    void instant(int n); // 25, 27, 30, 32, 34 or 36
    void zero();
    void reset();

    // Enters a number of the layout, 0-36, through zero(), instant() or
    // number() by its class, as a click on that number does. Anything
    // outside 0-36 is ignored.
    void enter(int n);

    // Takes new regional settings for the time stamp, for when the system
    // reports that they have changed.
    void setTimeSettings(TimeSettings settings);
    const TimeSettings& timeSettings() const { return settings_; }

    const RoundState& state() const { return state_; }

private:
    // Analyses the pair and shows the advice; runs only from number().
    void AnalisiClick();
    void showMessage(const char* text);
    void send(Effect effect) { sink_.apply(effect); }

    EffectSink& sink_;
    bool sendsMessages_;
    Clock clock_;
    TimeSettings settings_;
    RoundState state_;
};

} // namespace quorvexr
