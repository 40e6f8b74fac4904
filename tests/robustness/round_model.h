// SPDX-License-Identifier: MIT
// A second, deliberately plain model of one round, written from the rules of
// play and not from the engine: the state as four integers,
// every operation as the list of its steps, the effects as a plain vector.
// The robustness tests run it beside the real engine and compare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "effects.h"
#include "round.h"
#include "time_stamp.h"

namespace quorvexr::model {

struct StampSettings {
    bool leadingZero = false; // "09:05:03" instead of "9:05:03"
    std::string separator = ":";
};

class RoundModel {
public:
    // Every operation appends what it asks of the window to `out`. `now` is
    // the wall-clock time at which any message of the operation is set.
    // A click on the number n: sorted by the class lists below into one of
    // the three operations; anything outside 0-36 is ignored.
    void enter(int n, const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out);
    void number(int n, const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out);
    void instant(int n, const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out);
    void zero(const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out);
    void reset(const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out);

    std::int32_t numero1 = 0;
    std::int32_t numero2 = 0;
    std::int32_t risultato = 0;
    std::int32_t test = 0;

    RoundState state() const { return {numero1, numero2, risultato, test}; }
};

// The three number classes, each written out as its list.
bool isOrdinary(int n);
bool isInstant(int n);

// The pair rule: the wrapped sum, and whether the pair bets.
enum class ModelAdvice { SpinAgain, BetLow, BetHigh };
struct PairResult {
    std::int32_t sum;
    ModelAdvice advice;
};
PairResult analysePair(int a, int b);

// "Time: " + hours, minutes, seconds joined by the separator + text.
std::string stamped(const WallTime& now, const StampSettings& stamp, const char* text);

} // namespace quorvexr::model
