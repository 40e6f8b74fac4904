// SPDX-License-Identifier: MIT
#include "marker_clock.h"

namespace quorvexr {

MarkerClock::MarkerClock(std::chrono::milliseconds interval, Steps onSteps, Now now)
    : interval_(interval),
      onSteps_(std::move(onSteps)),
      now_(std::move(now)),
      origin_(now_())
{
    // One shot per beat, each aimed at the beat itself: a repeating timer
    // would keep the phase of the moment it was started, not the beat's.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
}

std::int64_t MarkerClock::beatsAt(TimePoint t) const { return (t - origin_) / interval_; }

std::int64_t MarkerClock::ticks() const { return beatsAt(now()) - swallowed_; }

void MarkerClock::pause()
{
    if (paused_)
        return;
    paused_ = true;
    pausedFrom_ = now();
    timer_.stop();
}

void MarkerClock::resume()
{
    if (!paused_)
        return;
    paused_ = false;
    const std::int64_t missed = beatsAt(now()) - beatsAt(pausedFrom_);
    if (missed > 1)
        swallowed_ += missed - 1;
    if (running_)
        poll();
}

MarkerClock::TimePoint MarkerClock::beatAfter(TimePoint t) const { return origin_ + interval_ * (beatsAt(t) + 1); }

MarkerClock::TimePoint MarkerClock::nextBeat() const { return beatAfter(now()); }

void MarkerClock::arm()
{
    // Rounded up, so that the timer never fires before its beat.
    const TimePoint t = now();
    timer_.start(std::chrono::ceil<std::chrono::milliseconds>(beatAfter(t) - t));
}

void MarkerClock::start()
{
    if (running_)
        return;
    running_ = true;
    if (!paused_)
        arm();
}

void MarkerClock::stop()
{
    running_ = false;
    timer_.stop();
}

void MarkerClock::poll()
{
    if (paused_)
        return;
    const std::int64_t count = ticks();
    if (count != told_) {
        const std::int64_t steps = count - told_;
        told_ = count;
        onSteps_(steps);
    }
    // A timer still waiting is already aimed at the next beat.
    if (running_ && !timer_.isActive())
        arm();
}

} // namespace quorvexr
