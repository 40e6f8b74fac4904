// SPDX-License-Identifier: MIT
// The generator is fixed by its description: these draws were worked out by
// a separate implementation of xoshiro256** seeded by SplitMix64 and the
// bounded draw with rejection, so a change of any part shows here, on any
// platform.
#include <gtest/gtest.h>

#include <vector>

#include "spin_generator.h"

namespace quorvexr::odds {
namespace {

std::vector<std::uint32_t> draws(std::uint64_t seed, std::uint32_t bound, int count)
{
    SpinGenerator generator(seed, 37);
    std::vector<std::uint32_t> result;
    for (int i = 0; i < count; ++i)
        result.push_back(generator.below(bound));
    return result;
}

TEST(SpinGenerator, BitsOfSeedZero)
{
    SpinGenerator generator(0, 37);
    EXPECT_EQ(generator.nextBits(), 0x99ec5f36cb75f2b4u);
    EXPECT_EQ(generator.nextBits(), 0xbf6e1f784956452au);
}

TEST(SpinGenerator, PocketsOfKnownSeeds)
{
    EXPECT_EQ(draws(1, 37, 20),
              (std::vector<std::uint32_t>{26, 19, 21, 14, 25, 5, 2, 14, 32, 20, 34, 35, 34, 24, 22, 32, 2, 18, 1, 2}));
    EXPECT_EQ(draws(12345, 38, 20),
              (std::vector<std::uint32_t>{28, 4, 36, 1, 21, 0, 6, 11, 14, 34, 29, 20, 31, 35, 5, 32, 17, 32, 20, 16}));
    SpinGenerator wheel(1, 37);
    std::vector<Pocket> spins(20);
    wheel.fill(spins);
    EXPECT_EQ(std::vector<std::uint32_t>(spins.begin(), spins.end()), draws(1, 37, 20));
}

// With a bound just above 2^31, almost half of all 32-bit values are
// rejected; a draw that kept them would be off from the first value.
TEST(SpinGenerator, RejectsTheValuesThatWouldBiasALargeBound)
{
    EXPECT_EQ(draws(99, 3'000'000'001u, 6),
              (std::vector<std::uint32_t>{1046111569, 1692000074, 1134643681, 2566884067, 2357855837, 617393007}));
}

} // namespace
} // namespace quorvexr::odds
