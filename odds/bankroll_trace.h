// SPDX-License-Identifier: MIT
// The bankrolls of a run at evenly spaced spins, for the chart: at most
// capacity points however long the run. When it fills up, every other point
// is dropped and the spacing doubles.
#pragma once

#include <cstdint>
#include <vector>

namespace quorvexr::odds {

class BankrollTrace {
public:
    struct Point {
        std::uint64_t spin;         // spins played so far
        std::int64_t advisorHalves; // the advisor's net, in halves of a stake
        std::uint64_t advisorBets;  // the advisor's bets so far
        std::int64_t flatHalves;    // flat 1-18 betting's net, in halves of a stake
    };

    explicit BankrollTrace(std::size_t capacity = 4096);

    // Called after every spin; keeps the point when it falls on the spacing.
    void record(const Point& point)
    {
        if (point.spin % spacing_ == 0)
            keep(point);
    }
    // The last point of the run, kept whatever the spacing.
    void finish(const Point& point);

    // Starts with the empty bankroll at spin 0.
    const std::vector<Point>& points() const { return points_; }

private:
    void keep(const Point& point);

    std::size_t capacity_;
    std::uint64_t spacing_ = 1;
    std::vector<Point> points_;
};

} // namespace quorvexr::odds
