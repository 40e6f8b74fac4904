// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "case_names.h"
#include "fraction.h"

namespace quorvexr::odds {
namespace {

using quorvexr::PrintTo; // prints a table case by its name

// Checks a fraction class on 64-bit integers from two sides: a table pins how values print as
// rounded decimals, and plain tests pin reduction, sign and overflow. The table cases reach
// toDecimal through the FractionDecimal fixture, while the arithmetic tests compare toString, so
// they see lowest terms and not just equal values.
struct DecimalCase {
    const char* name;
    Fraction value;
    int places;
    const char* decimal;
};

class FractionDecimal : public testing::TestWithParam<DecimalCase> { };

TEST_P(FractionDecimal, Prints) { EXPECT_EQ(GetParam().value.toDecimal(GetParam().places), GetParam().decimal); }

const DecimalCase decimalCases[] = {
    {"Whole", Fraction(-12), 10, "-12"},
    {"EndsExactly", Fraction(155, 4), 10, "38.75"},
    {"RoundsDown", Fraction(-1, 37), 10, "-0.027027027"},
    {"RoundsUpThroughNines", Fraction(19999, 20000), 3, "1"},
    {"HalfRoundsAwayFromZero", Fraction(-1, 8), 2, "-0.13"},
    {"TinyNegativeIsZero", Fraction(-1, 1000), 2, "0"},
    {"HugeDenominator", Fraction(1, std::numeric_limits<std::int64_t>::max()), 20, "0.00000000000000000011"},
};
INSTANTIATE_TEST_SUITE_P(Table, FractionDecimal, testing::ValuesIn(decimalCases), caseName);

TEST(Fraction, ArithmeticStaysInLowestTerms)
{
    EXPECT_EQ((Fraction(1, 6) + Fraction(1, 3)).toString(), "1/2");
    EXPECT_EQ((Fraction(2, 3) - Fraction(5, 6)).toString(), "-1/6");
    EXPECT_EQ((Fraction(-4, 9) * Fraction(3, -8)).toString(), "1/6");
    EXPECT_EQ((Fraction(1, 37) / Fraction(-2, 37)).toString(), "-1/2");
    // Cancelling before multiplying keeps this inside 64 bits.
    const Fraction big(std::numeric_limits<std::int64_t>::max() / 3, 7);
    // The plain numerator product would be about 7/3 of the int64 maximum; crossing out the equal
    // factors first leaves 1/1.
    EXPECT_EQ((big * Fraction(7, std::numeric_limits<std::int64_t>::max() / 3)).toString(), "1");
}

TEST(Fraction, OverflowThrowsInsteadOfWrapping)
{
    const Fraction big(std::numeric_limits<std::int64_t>::max() / 2);
    EXPECT_THROW(big * Fraction(3), std::overflow_error);
    // big + big is one below the int64 maximum and still fits, so the throw comes from the second
    // addition.
    EXPECT_THROW(big + big + big, std::overflow_error);
    EXPECT_THROW(Fraction(1, 0), std::domain_error);
}

} // namespace
} // namespace quorvexr::odds
