// SPDX-License-Identifier: MIT
#include "blocking_sleep.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <algorithm>

namespace quorvexr {

namespace {
// How often the pause looks for a screen reader's question: well below what
// a listener notices, and still nothing for the processor.
constexpr std::chrono::milliseconds answerInterval{5};
} // namespace

// No event loop runs during the pause: no click, no timer and no painting
// is handled until it ends. Only the calls queued to this thread run, which
// is how Qt's D-Bus thread hands it the questions of screen readers (what is
// the message box's name now, its role, its state): a screen reader asks
// them before it speaks what the window told it, and would otherwise speak
// the zero notice only after the pause, or never. Presses from assistive
// technology are never such calls (see PressQueue): they wait for the end
// of the pause, as the mouse does.
void blockingSleep(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + duration;
    for (;;) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return;
        QThread::msleep(static_cast<unsigned long>(std::min(left, answerInterval).count()));
    }
}

} // namespace quorvexr
