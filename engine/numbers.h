// SPDX-License-Identifier: MIT
// Roulette numbers and their three classes. A number is a plain int
// throughout the engine, as on the layout: 0-36.
#pragma once

namespace quorvexr {

enum class NumberClass {
    Zero,     // 0
    Instant,  // 25, 27, 30, 32, 34, 36: give the 19-36 advice at once
    Ordinary, // the other thirty numbers of 1-36
    Invalid,  // anything outside 0-36
};

constexpr NumberClass classify(int n)
{
    if (n == 0)
        return NumberClass::Zero;
    if (n < 0 || n > 36)
        return NumberClass::Invalid;
    switch (n) {
    case 25:
    case 27:
    case 30:
    case 32:
    case 34:
    case 36: return NumberClass::Instant;
    default: return NumberClass::Ordinary;
    }
}

} // namespace quorvexr
