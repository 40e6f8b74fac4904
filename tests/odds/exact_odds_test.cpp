// SPDX-License-Identifier: MIT
// --exact against an enumeration written here from the way of play alone:
// the first entered number decides on a zero (reset) or one of the six
// instant numbers (19-36); otherwise the second decides: a zero resets, an
// instant number gives 19-36, and two ordinary numbers are played when both
// are odd or both are 2, on 1-18 when their sum (less 36 above 36) is at
// most 18, else on 19-36; any other pair spins again.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "case_names.h"
#include "odds_runner.h"

namespace quorvexr::odds {
namespace {

using quorvexr::PrintTo; // prints a table case by its name

enum Outcome { Low, High, Again, Reset };

bool isInstant(int n) { return n == 25 || n == 27 || n == 30 || n == 32 || n == 34 || n == 36; }

// 37 stands for 00 on the American wheel.
Outcome decideFirst(int n, bool& decided)
{
    decided = n == 0 || n == 37 || isInstant(n);
    return n == 0 || n == 37 ? Reset : High;
}

Outcome decidePair(int a, int b)
{
    bool decided = false;
    const Outcome second = decideFirst(b, decided);
    if (decided)
        return second;
    const bool played = (a % 2 == 1 && b % 2 == 1) || (a == 2 && b == 2);
    if (!played)
        return Again;
    const int sum = a + b > 36 ? a + b - 36 : a + b;
    return sum <= 18 ? Low : High;
}

struct Rational {
    long long num;
    long long den;
    std::string text() const
    {
        const long long g = std::gcd(num, den);
        const long long n = num / g, d = den / g;
        return d == 1 ? std::to_string(n) : std::to_string(n) + "/" + std::to_string(d);
    }
};

struct ExactCase {
    const char* name;
    const char* wheel;
    int pockets;
    int warmup;
    int betSpins;
    bool laPartage;
};

class ExactOddsMatch : public testing::TestWithParam<ExactCase> { };

TEST_P(ExactOddsMatch, AnIndependentEnumeration)
{
    const ExactCase& c = GetParam();
    const long long n = c.pockets;
    long long outcomes[4] = {}; // in n^2 equally likely pairs
    long long entries = 0;      // summed over those pairs
    for (int a = 0; a < n; ++a) {
        bool decided = false;
        const Outcome first = decideFirst(a, decided);
        if (decided) {
            outcomes[first] += n; // whatever would come second
            entries += n;
            continue;
        }
        for (int b = 0; b < n; ++b) {
            ++outcomes[decidePair(a, b)];
            entries += 2;
        }
    }
    const long long pairs = n * n;
    const long long bets = outcomes[Low] + outcomes[High];
    // Each stake of 1: 18 wins, 18 losses, the zeros lose 1 (or 1/2 under la partage).
    const long long zeros = n - 36;
    const Rational perStake{c.laPartage ? -zeros : -2 * zeros, 2 * n};
    // Per spin: betSpins * P(bet) * perStake / (warmup + E[entries] + betSpins * P(bet)).
    const Rational perSpin{c.betSpins * bets * perStake.num,
                           perStake.den * (c.warmup * pairs + entries + c.betSpins * bets)};

    std::vector<std::string> args{"--exact",
                                  "--format",
                                  "json",
                                  "--wheel",
                                  c.wheel,
                                  "--warmup",
                                  std::to_string(c.warmup),
                                  "--bet-spins",
                                  std::to_string(c.betSpins)};
    if (c.laPartage)
        args.push_back("--la-partage");
    const OddsRun run = runOdds(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject report = run.json();
    const char* names[4] = {"BetLow", "BetHigh", "SpinAgain", "ZeroReset"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(at(report, {"outcome_probability", names[i], "exact"}).toString().toStdString(),
                  (Rational{outcomes[i], pairs}.text()))
            << names[i];
    }
    EXPECT_EQ(at(report, {"long_run", "net_per_spin", "exact"}).toString().toStdString(), perSpin.text());
    EXPECT_EQ(at(report, {"long_run", "net_per_unit_staked", "exact"}).toString().toStdString(), perStake.text());
    EXPECT_NEAR(at(report, {"long_run", "net_per_spin", "decimal"}).toDouble(),
                static_cast<double>(perSpin.num) / static_cast<double>(perSpin.den), 1e-10);
}

const ExactCase exactCases[] = {
    {"European", "european", 37, 3, 5, false},
    {"American", "american", 38, 3, 5, false},
    {"EuropeanLaPartage", "european", 37, 3, 5, true},
    {"NoWarmupOneBet", "european", 37, 0, 1, false},
    {"AmericanLongRounds", "american", 38, 10, 12, false},
};
INSTANTIATE_TEST_SUITE_P(Table, ExactOddsMatch, testing::ValuesIn(exactCases), caseName);

TEST(ExactOdds, TextReportShowsFractionsWithDecimals)
{
    const OddsRun run = runOdds({"--exact"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\n  net per unit staked               -1/37 (-0.027027027)\n"), std::string::npos)
        << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

} // namespace
} // namespace quorvexr::odds
