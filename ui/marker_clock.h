// SPDX-License-Identifier: MIT
// The clock that steps the money markers' frame counters, one step per frame
// interval on a fixed beat counted from the window's creation.
//
// The count needs no timer: at any moment it follows from the time since
// creation and the pauses after zero, each of which gives a single step
// however many beats it spanned, as a held-up timer fires once when it can
// again. So the timer only
// needs to run while something shows the counters: the window lets it sleep
// while no marker is shown, and when it wakes it fires on the same beat as
// if it had run throughout.
#pragma once

#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>

namespace quorvexr {

class MarkerClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // A monotonic clock; replaceable so that a test can set the time.
    using Now = std::function<TimePoint()>;
    // Told how many steps the count has moved on since it was last told.
    using Steps = std::function<void(std::int64_t steps)>;

    MarkerClock(std::chrono::milliseconds interval, Steps onSteps, Now now = std::chrono::steady_clock::now);

    TimePoint now() const { return now_(); }
    // Steps since creation, as of now.
    std::int64_t ticks() const;
    // The pause after zero: from pause() to resume() the count stands still
    // and nothing is told; as it ends the count takes a single step for
    // all the beats in between, if any, and runs on on the same beat.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Wakes the timer, which from now on calls poll() on every beat; a
    // running clock is left as it is.
    void start();
    void stop();
    bool isRunning() const { return running_; }
    // The beat the running timer waits for.
    TimePoint nextBeat() const;
    const QTimer& timer() const { return timer_; }

    // Tells onSteps how far the count has moved on, if at all, and sets a
    // running timer for the next beat. The timer calls it; so does anyone
    // who needs the counters up to date at once.
    void poll();

private:
    std::int64_t beatsAt(TimePoint t) const; // beats from creation up to t
    TimePoint beatAfter(TimePoint t) const;
    void arm();

    std::chrono::nanoseconds interval_;
    Steps onSteps_;
    Now now_;
    TimePoint origin_;
    std::int64_t swallowed_ = 0; // beats lost in pauses, beyond the one step each gave
    std::int64_t told_ = 0;      // the count onSteps has been told of
    bool running_ = false;
    bool paused_ = false;
    TimePoint pausedFrom_{};
    QTimer timer_;
};

} // namespace quorvexr
