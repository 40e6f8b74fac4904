// SPDX-License-Identifier: MIT
// The spins of a seeded run. The same seed gives the same spins with every
// compiler and standard library, because both parts are written out here:
//  - the bits come from xoshiro256** 1.0 (Blackman and Vigna), its four
//    64-bit words of state filled from the seed by SplitMix64;
//  - a pocket is drawn from the high 32 bits of one output by Lemire's
//    multiply-and-shift with rejection: x * n / 2^32 for a 32-bit x, except
//    that an x whose low product part falls below 2^32 mod n is drawn again,
//    which leaves every pocket exactly the same number of the 2^32 values.
// The standard distributions are not used: their results differ between
// standard libraries.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "wheel.h"

namespace quorvexr::odds {

class SpinGenerator {
public:
    SpinGenerator(std::uint64_t seed, int pocketCount);

    std::uint64_t nextBits();
    // An unbiased draw of 0 to bound - 1; bound must be at least 1.
    std::uint32_t below(std::uint32_t bound);
    Pocket next() { return static_cast<Pocket>(below(pocketCount_)); }
    void fill(std::span<Pocket> spins);

private:
    std::array<std::uint64_t, 4> state_;
    std::uint32_t pocketCount_;
};

} // namespace quorvexr::odds
