// SPDX-License-Identifier: MIT
// How the entry of a round ends, and the names reports give each outcome.
#pragma once

#include <array>

namespace quorvexr::odds {

enum class RoundOutcome {
    BetLow,    // the advice to bet 1-18
    BetHigh,   // the advice to bet 19-36
    SpinAgain, // the advice to spin again without betting
    ZeroReset, // a zero reset the round before any advice
    Pending,   // not decided yet: more numbers must be entered
};

struct OutcomeName {
    RoundOutcome outcome;
    const char* name;  // for scripts: the JSON report's keys and the CSV's rows
    const char* words; // for people: the text report's
    const char* field; // the field staked on, or "none"
};

// The four decided outcomes, in report order.
inline constexpr std::array<OutcomeName, 4> decidedOutcomes{{
    {RoundOutcome::BetLow, "BetLow", "bet 1–18", "1-18"},
    {RoundOutcome::BetHigh, "BetHigh", "bet 19–36", "19-36"},
    {RoundOutcome::SpinAgain, "SpinAgain", "spin again", "none"},
    {RoundOutcome::ZeroReset, "ZeroReset", "reset by zero", "none"},
}};

// For a decided outcome only.
constexpr const OutcomeName& outcomeName(RoundOutcome outcome) { return decidedOutcomes[static_cast<int>(outcome)]; }

constexpr bool isBet(RoundOutcome outcome)
{
    return outcome == RoundOutcome::BetLow || outcome == RoundOutcome::BetHigh;
}

} // namespace quorvexr::odds
