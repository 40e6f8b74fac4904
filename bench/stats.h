// SPDX-License-Identifier: MIT
// Order statistics of a sample.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

// The value below which the fraction q (0..1) of the sample lies, by the
// nearest rank; the median for q = 0.5 (the mean of the middle two for an
// even count).
inline double quantile(std::vector<double> sample, double q)
{
    if (sample.empty())
        return NAN;
    std::sort(sample.begin(), sample.end());
    if (q == 0.5) {
        const size_t n = sample.size();
        return n % 2 ? sample[n / 2] : (sample[n / 2 - 1] + sample[n / 2]) / 2;
    }
    const size_t rank = size_t(std::ceil(q * double(sample.size())));
    return sample[std::clamp<size_t>(rank, 1, sample.size()) - 1];
}

inline double median(std::vector<double> sample) { return quantile(std::move(sample), 0.5); }

} // namespace bench
