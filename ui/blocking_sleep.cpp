// SPDX-License-Identifier: MIT
#include "blocking_sleep.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace quorvexr {

namespace {
// How often the pause looks for a screen reader's question: well below what
// a listener notices, and still nothing for the processor.
constexpr std::chrono::milliseconds answerInterval{5};
} // namespace

// No event loop runs during the pause: no click, no timer, no painting and
// no call the program queued to itself is handled until it ends. Only the
// calls queued to the answering objects run: a screen reader asks what the
// message box's name is now, its role, its state, before it speaks what the
// window told it, and would otherwise speak the zero notice only after the
// pause, or never. Presses from assistive technology only queue the click
// (see PressQueue): it waits for the end of the pause, as the mouse does.
void sleepAnswering(std::chrono::milliseconds duration, const std::vector<QObject*>& answering)
{
    std::vector<QPointer<QObject>> objects(answering.begin(), answering.end());
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + duration;
    for (;;) {
        // Never a null receiver: to sendPostedEvents() that means every object.
        for (const QPointer<QObject>& object : objects)
            if (object)
                QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return;
        QThread::msleep(static_cast<unsigned long>(std::min(left, answerInterval).count()));
    }
}

} // namespace quorvexr
