// SPDX-License-Identifier: MIT
#include "blocking_sleep.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <thread>
#include <utility>

namespace quorvexr {

namespace {

using Clock = std::chrono::steady_clock;

// A screen reader reading a change asks dozens of questions, each as soon
// as the last is answered: once one came, the pause looks again within a
// quarter of a millisecond for a while, so that the questions are not
// paced by its waiting. Between such bursts it looks less often, still
// well below what a listener notices, at almost no cost to the processor
// (bench/pause.cpp measures both).
constexpr std::chrono::microseconds promptInterval{250};
constexpr std::chrono::milliseconds idleInterval{5};
constexpr std::chrono::milliseconds burstLength{50};

// Notes that one of the answering objects was handed a call.
class AnswerWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            answered_ = true;
        return false;
    }
    bool takeAnswered() { return std::exchange(answered_, false); }

private:
    bool answered_ = false;
};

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
    const Clock::time_point end = Clock::now() + duration;
    if (answering.empty()) {
        std::this_thread::sleep_until(end);
        return;
    }
    AnswerWatch watch;
    std::vector<QPointer<QObject>> objects;
    for (QObject* object : answering) {
        object->installEventFilter(&watch);
        objects.emplace_back(object);
    }
    Clock::time_point lastAnswer = Clock::now() - burstLength;
    for (;;) {
        // Never a null receiver: to sendPostedEvents() that means every object.
        for (const QPointer<QObject>& object : objects)
            if (object)
                QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
        const Clock::time_point now = Clock::now();
        if (watch.takeAnswered())
            lastAnswer = now;
        if (now >= end)
            break;
        const Clock::duration interval =
            now - lastAnswer < burstLength ? Clock::duration(promptInterval) : Clock::duration(idleInterval);
        std::this_thread::sleep_until(std::min(end, now + interval));
    }
    for (const QPointer<QObject>& object : objects)
        if (object)
            object->removeEventFilter(&watch);
}

} // namespace quorvexr
