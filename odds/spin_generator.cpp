// SPDX-License-Identifier: MIT
#include "spin_generator.h"

namespace quorvexr::odds {

namespace {

// Turns a 64-bit seed into a repeatable run of pockets. The constructor spreads the seed over four
// state words, nextBits() advances them one step per call, and below() narrows an output to the
// range that fill() gets through next(). All draws share that state, so the order of calls decides
// which spins come out.
std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t splitMix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

} // namespace

SpinGenerator::SpinGenerator(std::uint64_t seed, int pocketCount)
    : pocketCount_(static_cast<std::uint32_t>(pocketCount))
{
    // splitMix64() advances seed through its reference, so the four words differ although the call
    // looks the same.
    for (std::uint64_t& word : state_)
        word = splitMix64(seed);
}

std::uint64_t SpinGenerator::nextBits()
{
    const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 45);
    return result;
}

std::uint32_t SpinGenerator::below(std::uint32_t bound)
{
    std::uint64_t product = (nextBits() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(product);
    // The threshold is smaller than bound, so the division is needed only here. For 37 pockets it
    // is 7, and low parts 0 to 6 are drawn again.
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound; // 2^32 mod bound
        while (low < threshold) {
            product = (nextBits() >> 32) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

void SpinGenerator::fill(std::span<Pocket> spins)
{
    for (Pocket& spin : spins)
        spin = next();
}

} // namespace quorvexr::odds
