// SPDX-License-Identifier: MIT
// A short session worked out by hand, through all three report formats.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "case_names.h"
#include "odds_runner.h"

namespace quorvexr::odds {
namespace {

using quorvexr::PrintTo; // prints a table case by its name

// Warm-up 3, five bets of 1 after a bet advice.
const char* const handLog = R"(# a hand-checked session
5 8 13, 14 0        # round 1: warm-up, 14, then a zero resets
1 2 3 27            # round 2: the instant 27 advises 19-36 at once
19 5 0 36 20        #   its bets: +1 -1 -1 +1 +1
4 4 4 7 10          # round 3: 7 and 10, spin again
9,9,9,7,9           # round 4: 7 + 9 = 16, bet 1-18
20 30 2 0 33        #   its bets: -1 -1 +1 -1 -1
11 12 13 15 17      # round 5: 15 + 17 = 32, bet 19-36
22 5                #   the log ends after two bets: +1 -1
)";

// Flat 1-18 on all 36 spins: 25 lows, 11 highs and zeros.
struct HandCase {
    // Used as the suffix of the generated test names, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // Added after the arguments the three tests share; empty means the tool's defaults.
    std::vector<std::string> extraArgs;
    // The figures are strings because the text report is compared character by character, while
    // the JSON test turns them into numbers with std::stod.
    const char* advisorNet;
    // By hand: 25 - 11 = 14 at even money. Under la partage the 8 highs lose whole and the 3 zeros
    // half, at 2.5 a stake: (25 - 8 - 1.5) * 2.5 = 38.75.
    const char* flatNet;
    const char* staked; // by the advisor
    // The stakes column counts bets, not money, so it stays 5 when each stake is 2.5; bankroll is
    // the running sum of net. Round 4 under la partage: (1 - 3 - 0.5) * 2.5 = -6.25, taking 3.75
    // to -2.5.
    const char* csv;
};

const HandCase handCases[] = {
    {"EvenMoney",
     {},
     "-2",
     "14",
     "12",
     "round,spins,entered,outcome,field,stakes,net,bankroll\n"
     "1,5,2,ZeroReset,none,0,0,0\n"
     "2,9,1,BetHigh,19-36,5,1,1\n"
     "3,5,2,SpinAgain,none,0,0,1\n"
     "4,10,2,BetLow,1-18,5,-3,-2\n"
     "5,7,2,BetHigh,19-36,2,0,-2\n"},
    // The two zeros among the bets lose half; so do the three among all spins.
    {"LaPartageStakeTwoAndAHalf",
     {"--la-partage", "--stake", "2.5"},
     "-2.5",
     "38.75",
     "30",
     "round,spins,entered,outcome,field,stakes,net,bankroll\n"
     "1,5,2,ZeroReset,none,0,0,0\n"
     "2,9,1,BetHigh,19-36,5,3.75,3.75\n"
     "3,5,2,SpinAgain,none,0,0,3.75\n"
     "4,10,2,BetLow,1-18,5,-6.25,-2.5\n"
     "5,7,2,BetHigh,19-36,2,0,-2.5\n"},
};

// Every test of this fixture plays the same log; only the extra arguments and the expected figures
// differ by case.
class HandLog : public testing::TestWithParam<HandCase> {
protected:
    // The checks are EXPECT because an ASSERT cannot be used in a function that returns a value. A
    // failed run therefore still returns, and the caller's own comparisons go on.
    OddsRun run(const char* format) const
    {
        std::vector<std::string> args{"--log", "-", "--format", format};
        args.insert(args.end(), GetParam().extraArgs.begin(), GetParam().extraArgs.end());
        OddsRun result = runOdds(args, handLog);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        return result;
    }
};

TEST_P(HandLog, JsonHoldsTheCountsAndNets)
{
    const HandCase& c = GetParam();
    const QJsonObject report = run("json").json();
    EXPECT_EQ(at(report, {"run", "spins"}).toInt(), 36);
    EXPECT_EQ(at(report, {"run", "rounds"}).toInt(), 5);
    // The last round is cut short in its bets, after its outcome was known, so none of its spins
    // are undecided.
    EXPECT_EQ(at(report, {"run", "undecided_spins"}).toInt(), 0);
    EXPECT_EQ(at(report, {"outcomes", "BetLow", "count"}).toInt(), 1);
    EXPECT_EQ(at(report, {"outcomes", "BetHigh", "count"}).toInt(), 2);
    EXPECT_EQ(at(report, {"outcomes", "SpinAgain", "count"}).toInt(), 1);
    EXPECT_EQ(at(report, {"outcomes", "ZeroReset", "count"}).toInt(), 1);
    // 2 of the 5 rounds.
    EXPECT_DOUBLE_EQ(at(report, {"outcomes", "BetHigh", "share"}).toDouble(), 0.4);
    // 5 bets in round 2, 5 in round 4 and the 2 made before the log ends.
    EXPECT_EQ(at(report, {"advisor", "bets"}).toInt(), 12);
    EXPECT_DOUBLE_EQ(at(report, {"advisor", "staked"}).toDouble(), std::stod(c.staked));
    EXPECT_DOUBLE_EQ(at(report, {"advisor", "net"}).toDouble(), std::stod(c.advisorNet));
    // The flat bettor stakes on warm-up and entered spins too, hence all 36.
    EXPECT_EQ(at(report, {"flat_low", "bets"}).toInt(), 36);
    EXPECT_DOUBLE_EQ(at(report, {"flat_low", "net"}).toDouble(), std::stod(c.flatNet));
    EXPECT_EQ(at(report, {"never_bet", "net"}).toInt(), 0);
}

// The value printed after a label, in the group under the given heading.
std::string textValue(const std::string& text, const std::string& heading, const std::string& label)
{
    // The heading must match a whole line, and the first fitting line after it wins. Two spaces
    // are required after the label so that "net" does not match "net per unit staked".
    std::istringstream lines(text);
    std::string line;
    bool inGroup = false;
    while (std::getline(lines, line)) {
        if (line == heading)
            inGroup = true;
        else if (inGroup && line.starts_with("  " + label + "  ")) {
            // Searching from past the indent and the label skips only the padding, so the value is
            // the rest of the line.
            const std::size_t value = line.find_first_not_of(' ', 2 + label.size());
            return line.substr(value);
        }
    }
    // No real figure looks like this, so the caller's comparison fails and prints what was sought.
    return "(no " + label + " under " + heading + ")";
}

TEST_P(HandLog, TextHoldsTheSameFigures)
{
    const HandCase& c = GetParam();
    const std::string text = run("text").out;
    EXPECT_EQ(textValue(text, "Run", "spins"), "36");
    EXPECT_EQ(textValue(text, "Run", "rounds with an outcome"), "5");
    EXPECT_EQ(textValue(text, "Following the advice", "bets"), "12");
    EXPECT_EQ(textValue(text, "Following the advice", "units staked"), c.staked);
    EXPECT_EQ(textValue(text, "Following the advice", "net"), c.advisorNet);
    EXPECT_EQ(textValue(text, "Betting 1–18 on every spin", "net"), c.flatNet);
    // The outcomes in words; JSON and CSV keep their names.
    EXPECT_EQ(textValue(text, "  bet 1–18", "  count"), "1");
    // An outcome's heading is itself indented by two spaces and its count by four, so both strings
    // carry their extra spaces.
    EXPECT_EQ(textValue(text, "  bet 19–36", "  count"), "2");
    EXPECT_EQ(textValue(text, "  spin again", "  count"), "1");
    EXPECT_EQ(textValue(text, "  reset by zero", "  count"), "1");
}

// The whole output is compared, so the header, the order of the rows and the final newline count
// as well.
TEST_P(HandLog, CsvHasOneRowPerRound) { EXPECT_EQ(run("csv").out, GetParam().csv); }

INSTANTIATE_TEST_SUITE_P(Table, HandLog, testing::ValuesIn(handCases), caseName);

TEST(HandLogs, DoubleZeroIsEnteredAsZeroOnTheAmericanWheel)
{
    // 00 as the first entry resets; then 27 advises 19-36, and the log ends
    // after two of its bets (00 loses, 19 wins).
    const OddsRun run = runOdds({"--log", "-", "--wheel", "american", "--format", "csv"}, "1 2 3 00\n4 5 6 27 00 19\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Spins are warm-up, entries and bets together: 3 + 1 = 4 in the first round, 3 + 1 + 2 = 6 in
    // the second.
    EXPECT_EQ(run.out, "round,spins,entered,outcome,field,stakes,net,bankroll\n"
                       "1,4,1,ZeroReset,none,0,0,0\n"
                       "2,6,1,BetHigh,19-36,2,0,0\n");
}

TEST(HandLogs, ALogEndingBeforeAnOutcomeCountsOnlyItsSpins)
{
    // After the warm-up 4 5 6, the 7 is an ordinary first number that needs a second one, so these
    // 4 spins belong to no round. The input also ends without a newline, and the 7 must still be
    // read.
    const OddsRun run = runOdds({"--log", "-", "--format", "json"}, "1 2 3 0\n4 5 6 7");
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject report = run.json();
    EXPECT_EQ(at(report, {"run", "spins"}).toInt(), 8);
    EXPECT_EQ(at(report, {"run", "rounds"}).toInt(), 1);
    EXPECT_EQ(at(report, {"run", "undecided_spins"}).toInt(), 4);
    EXPECT_EQ(at(report, {"advisor", "bets"}).toInt(), 0);
    // With nothing staked there is no ratio to give, so the field is present but null rather than
    // 0.
    EXPECT_TRUE(at(report, {"advisor", "net_per_unit_staked"}).isNull());
}

} // namespace
} // namespace quorvexr::odds
