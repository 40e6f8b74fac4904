// SPDX-License-Identifier: MIT
// The texts the round writes into the message box.
#pragma once

namespace quorvexr::messages {

// These follow "Time: " and the time stamp; each begins with a blank.
inline constexpr const char* reset = " Quorvex Has Been Resetted!";
inline constexpr const char* betLow = " Please Bet For 5 Shots...From 1 To 18!!!";
inline constexpr const char* betHigh = " Please Bet For 5 Shots...From 19 To 36!!!";
inline constexpr const char* spinAgain = " Please Spin Again The Roulette Without Betting!!!";

// The whole texts shown when the window opens and for zero; they have no
// time stamp.
inline constexpr const char* start = "Spin The Roulette 3 Times Without Betting...Then Select 2 Numbers From "
                                     "Quorvex... Bet From 0.10$ To 1$ Max To Win !";
inline constexpr const char* zero = "You Have Found 0 !!!!!";

inline constexpr const char* timePrefix = "Time: ";

} // namespace quorvexr::messages
