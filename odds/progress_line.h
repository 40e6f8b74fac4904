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
    using Clock = std::chrono::steady_clock;

    // `start` is when the run began; a test gives an earlier one.
    ProgressLine(std::ostream& err, std::uint64_t total, bool enabled, Clock::time_point start = Clock::now());
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(std::uint64_t done);
    // Clears the line, if one was shown.
    void finish();
    // For a run stopped before its end (Ctrl-C): the line, which the
    // terminal's "^C" has followed, ends with how far the run came.
    void stop();

    // Whether standard error is a terminal.
    static bool stderrIsTerminal();

private:
    std::ostream& err_;
    std::uint64_t total_;
    bool enabled_;
    bool shown_ = false;
    std::uint64_t done_ = 0;
    Clock::time_point start_;
    Clock::time_point lastShown_{};
};

} // namespace quorvexr::odds
