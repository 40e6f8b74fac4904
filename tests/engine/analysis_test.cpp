// SPDX-License-Identifier: MIT
#include "analysis.h"
#include "numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace quorvexr {
namespace {

// Checks analyse and classify in two ways: against a table of worked pairs, and against a second
// formulation of the betting rule over all ordered pairs of ordinary numbers. The numbers for the
// second check come from classify itself, so their count is asserted before the pairs are run, and
// a separate test pins down which numbers fall into which class.
struct WorkedPair {
    int numero1;
    int numero2;
    int risultato;
    Advice advice;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as "(3, 35)"
// instead of its raw bytes.
void PrintTo(const WorkedPair& p, std::ostream* out) { *out << "(" << p.numero1 << ", " << p.numero2 << ")"; }

class WorkedPairs : public testing::TestWithParam<WorkedPair> { };

TEST_P(WorkedPairs, GiveTheirSumAndAdviceInEitherOrder)
{
    const WorkedPair p = GetParam();
    EXPECT_EQ(analyse(p.numero1, p.numero2), (Analysis{p.risultato, p.advice}));
    EXPECT_EQ(analyse(p.numero2, p.numero1), (Analysis{p.risultato, p.advice}));
}

// The rows sit around the edges of the rule: 1 + 17 = 18 is still low and 3 + 17 = 20 is high, 1 +
// 35 = 36 stays while 3 + 35 = 38 wraps to 2, and 2, 2 bets although 4, 4 does not.
INSTANTIATE_TEST_SUITE_P(Table, WorkedPairs,
                         testing::Values(WorkedPair{1, 3, 4, Advice::BetLow}, WorkedPair{1, 17, 18, Advice::BetLow},
                                         WorkedPair{3, 17, 20, Advice::BetHigh}, WorkedPair{1, 35, 36, Advice::BetHigh},
                                         WorkedPair{3, 35, 2, Advice::BetLow}, WorkedPair{19, 19, 2, Advice::BetLow},
                                         WorkedPair{35, 35, 34, Advice::BetHigh},
                                         WorkedPair{19, 17, 36, Advice::BetHigh}, WorkedPair{9, 9, 18, Advice::BetLow},
                                         WorkedPair{11, 11, 22, Advice::BetHigh}, WorkedPair{2, 2, 4, Advice::BetLow},
                                         WorkedPair{2, 4, 6, Advice::SpinAgain}, WorkedPair{4, 4, 8, Advice::SpinAgain},
                                         WorkedPair{2, 5, 7, Advice::SpinAgain},
                                         WorkedPair{9, 24, 33, Advice::SpinAgain}));

// The rule written a second way: explicit lists of numbers instead of a
// parity test, and the wrap as a modulo instead of a subtraction.
Analysis analyseByLists(int a, int b)
{
    // 25 and 27 are left out: they are odd, but classify puts them among the instant numbers.
    static constexpr std::array oddOrdinary{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 29, 31, 33, 35};
    const auto isOdd = [](int n) { return std::find(oddOrdinary.begin(), oddOrdinary.end(), n) != oddOrdinary.end(); };
    // Shifting by one around the modulo keeps 36 as 36, where a plain % 36 would give 0. For 19 +
    // 19 it is 37 % 36 + 1 = 2.
    const int wrapped = (a + b - 1) % 36 + 1;
    const bool bet = (isOdd(a) && isOdd(b)) || (a == 2 && b == 2);
    if (!bet)
        return {wrapped, Advice::SpinAgain};
    return {wrapped, wrapped < 19 ? Advice::BetLow : Advice::BetHigh};
}

std::vector<int> ordinaryNumbers()
{
    std::vector<int> numbers;
    for (int n = 0; n <= 36; ++n)
        if (classify(n) == NumberClass::Ordinary)
            numbers.push_back(n);
    return numbers;
}

TEST(Analyse, EveryOrderedPairAgreesWithTheListFormulation)
{
    const std::vector<int> numbers = ordinaryNumbers();
    // Stops here on a wrong count, since an empty list would let the loops below pass without
    // comparing anything. Thirty numbers make 900 ordered pairs.
    ASSERT_EQ(numbers.size(), 30u);
    for (int a : numbers)
        for (int b : numbers) {
            // Adds the pair to the message of a failure inside the loop, which would otherwise not
            // say which one it was.
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            EXPECT_EQ(analyse(a, b), analyseByLists(a, b));
            EXPECT_EQ(analyse(a, b), analyse(b, a));
        }
}

TEST(Classify, SortsEveryNumberIntoItsClass)
{
    std::vector<int> instant;
    int ordinary = 0;
    for (int n = 1; n <= 36; ++n) {
        if (classify(n) == NumberClass::Instant)
            instant.push_back(n);
        ordinary += classify(n) == NumberClass::Ordinary;
    }
    // Six instant and thirty ordinary numbers add up to 36, so nothing from 1 to 36 is left for
    // the other classes.
    EXPECT_EQ(instant, (std::vector<int>{25, 27, 30, 32, 34, 36}));
    EXPECT_EQ(ordinary, 30);
    EXPECT_EQ(classify(0), NumberClass::Zero);
    EXPECT_EQ(classify(37), NumberClass::Invalid);
    EXPECT_EQ(classify(-1), NumberClass::Invalid);
}

} // namespace
} // namespace quorvexr
