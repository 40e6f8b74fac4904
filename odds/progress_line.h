// SPDX-License-Identifier: MIT
// The progress of a long run on standard error: share done, spins per second
// and time left, rewritten in place. It shows only when standard error is a
// terminal, and only once a run has taken half a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

namespace quorvexr::odds {

class ProgressLine {
public:
    ProgressLine(std::ostream& err, std::uint64_t total, bool enabled);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(std::uint64_t done);
    // Clears the line, if one was shown.
    void finish();

    // Whether standard error is a terminal.
    static bool stderrIsTerminal();

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& err_;
    std::uint64_t total_;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastShown_{};
};

} // namespace quorvexr::odds
