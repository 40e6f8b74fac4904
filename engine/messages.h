// The texts the round writes into the message box.
#pragma once

namespace quorvexr::messages {

// These follow "Time: " and the time stamp; each begins with a blank.
inline constexpr const char* reset = " Quorvex Has Been Resetted!";
inline constexpr const char* betLow = " Please Bet For 5 Shots...From 1 To 18!!!";
inline constexpr const char* betHigh = " Please Bet For 5 Shots...From 19 To 36!!!";
inline constexpr const char* spinAgain = " Please Spin Again The Roulette Without Betting!!!";

// The whole text shown for zero; it has no time stamp.
inline constexpr const char* zero = "You Have Found 0 !!!!!";

inline constexpr const char* timePrefix = "Time: ";

} // namespace quorvexr::messages
