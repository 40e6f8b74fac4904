// SPDX-License-Identifier: MIT
// The rule that turns the two numbers of a round into an advice.
#pragma once

namespace quorvexr {

enum class Advice {
    SpinAgain, // spin once more without betting
    BetLow,    // bet on 1-18 for five spins
    BetHigh,   // bet on 19-36 for five spins
};

struct Analysis {
    int risultato; // the wrapped sum of the two numbers, 1-36
    Advice advice;

    bool operator==(const Analysis&) const = default;
};

// Pure and symmetric in its arguments. Both numbers are ordinary (see
// classify()): the round analyses only the numbers that number() took.
Analysis analyse(int numero1, int numero2);

} // namespace quorvexr
