// SPDX-License-Identifier: MIT
#include "bankroll_trace.h"

#include <algorithm>

namespace quorvexr::odds {

BankrollTrace::BankrollTrace(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 4))
{
    points_.reserve(capacity_);
    points_.push_back({0, 0, 0, 0});
}

void BankrollTrace::keep(const Point& point)
{
    if (points_.size() == capacity_) {
        // Points at even multiples of the doubled spacing stay: the ones at
        // even indexes, since point i lies at spin i * spacing.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < points_.size(); i += 2)
            points_[kept++] = points_[i];
        points_.resize(kept);
        spacing_ *= 2;
        if (point.spin % spacing_ != 0)
            return;
    }
    points_.push_back(point);
}

void BankrollTrace::finish(const Point& point)
{
    if (points_.back().spin != point.spin)
        points_.push_back(point);
}

} // namespace quorvexr::odds
