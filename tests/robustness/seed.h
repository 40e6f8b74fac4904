// SPDX-License-Identifier: MIT
// The seed of a randomised test: from an environment variable when it is
// set, otherwise fresh from the system, and always printed so that a failing
// run can be repeated with QUORVEXR_SEED=<seed>.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace quorvexr::robustness {

inline std::uint64_t testSeed(const char* testName)
{
    std::uint64_t seed;
    const char* fromEnv = std::getenv("QUORVEXR_SEED");
    if (fromEnv && *fromEnv) {
        seed = std::strtoull(fromEnv, nullptr, 0);
    } else {
        std::random_device device;
        seed = (std::uint64_t(device()) << 32) ^ device();
    }
    std::printf("%s: seed %llu (repeat with QUORVEXR_SEED=%llu)\n", testName, (unsigned long long)seed,
                (unsigned long long)seed);
    std::fflush(stdout);
    return seed;
}

// A count from the environment, for shorter or longer runs by hand.
inline long envCount(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 0) : fallback;
}

} // namespace quorvexr::robustness
