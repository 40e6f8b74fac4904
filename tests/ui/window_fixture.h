// SPDX-License-Identifier: MIT
// A main window driven by hand-made mouse events, on a monotonic clock that
// moves only when a test moves it or a pause passes.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "pictures.h"
#include "case_names.h"
#include "layout_qrect.h"
#include "tquorvexr.h"

namespace quorvexr::testing_support {

using layout::hotspotCentre;

// A left click made `after` the start of a pause, with the mouse or through
// the press action of the item's accessible interface, as a screen reader
// presses it. A mouse press may also stay down past the pause.
struct QueuedClick {
    std::chrono::milliseconds after;
    QPoint at;
    bool byAction = false;
    bool released = true;
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
        : window(builtInPictures(), {
                                        .clock =
                                            [this] {
                                                ++clockReads;
                                                return WallTime{21, 7, 45};
                                            },
                                        .monotonicClock = [this] { return monotonic; },
                                    })
    {
    }

    // A mouse event stamped with the time on the clock; the window times
    // presses by the clock when it handles them, never by this stamp.
    std::unique_ptr<QMouseEvent> event(QEvent::Type type, QPoint at, Qt::MouseButton button,
                                       Qt::MouseButtons buttons) const
    {
        auto e = std::make_unique<QMouseEvent>(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
        e->setTimestamp(milliseconds());
        return e;
    }
    // The clock's time in milliseconds, as the window system stamps input.
    ulong milliseconds() const
    {
        return ulong(std::chrono::duration_cast<std::chrono::milliseconds>(monotonic.time_since_epoch()).count());
    }
    // Hands the event to the window; a pause it starts runs its course
    // before this returns.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QCoreApplication::sendEvent(&window, event(type, at, button, buttons).get());
        letPausesPass();
    }
    // The pause after zero as the event loop runs it: the clicks of
    // clicksDuringPause reach the window at their times, then the pause's
    // timer fires. A zero handled after it pauses again.
    void letPausesPass()
    {
        while (window.isPaused()) {
            ASSERT_TRUE(window.pauseTimer().isActive() && window.pauseTimer().isSingleShot());
            ASSERT_EQ(window.pauseTimer().timerType(), Qt::PreciseTimer) << "a coarse timer may end the pause early";
            const std::chrono::milliseconds length = window.pauseTimer().intervalAsDuration();
            pauses.push_back(length);
            const MarkerClock::TimePoint start = monotonic;
            const RoundState before = window.round().state();
            const QImage seen = window.grab().toImage();
            for (const QueuedClick& c : std::exchange(clicksDuringPause, {})) {
                monotonic = start + c.after;
                if (c.byAction) {
                    pressAction(c.at);
                    continue;
                }
                held |= Qt::LeftButton;
                QCoreApplication::sendEvent(&window, event(QEvent::MouseButtonPress, c.at, Qt::LeftButton, held).get());
                if (!c.released)
                    continue;
                held &= ~Qt::LeftButton;
                QCoreApplication::sendEvent(&window,
                                            event(QEvent::MouseButtonRelease, c.at, Qt::LeftButton, held).get());
            }
            QCoreApplication::sendPostedEvents();
            // No marker moves during the pause, and nothing made during it has taken effect.
            EXPECT_FALSE(window.markerClock().timer().isActive()) << "a marker's timer runs during the pause";
            EXPECT_EQ(window.round().state(), before) << "a click made during the pause took effect in it";
            EXPECT_EQ(window.grab().toImage(), seen) << "the window drawn during the pause shows something else";
            messagesDuringPause.push_back(window.message());
            statesDuringPause.push_back(window.round().state());
            monotonic = start + length;
            window.endPause();
        }
    }
    // Presses the item at a point through its accessible press action.
    void pressAction(QPoint at)
    {
        const QPoint global = window.mapToGlobal(at);
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&window)->childAt(global.x(), global.y());
        ASSERT_TRUE(item && item->actionInterface()) << "nothing to press at " << at.x() << "," << at.y();
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        held |= button;
        send(QEvent::MouseButtonPress, at, button, held);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        held &= ~button;
        send(QEvent::MouseButtonRelease, at, button, held);
    }
    void moveTo(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, held); }
    // A press and its release at the same moment. It pairs with a press on
    // the same item just before it, unless passTime() lets time pass between.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        press(at, button);
        release(at, button);
    }
    void clickNumber(int n) { click(hotspotCentre(n)); }

    // Lets time pass on the marker clock, its timer firing punctually on
    // every beat while it runs, as the event loop of an idle program fires it.
    void passTime(std::chrono::nanoseconds duration)
    {
        const MarkerClock::TimePoint until = monotonic + duration;
        MarkerClock& clock = window.markerClock();
        while (clock.isRunning() && clock.nextBeat() <= until) {
            monotonic = clock.nextBeat();
            clock.poll();
        }
        monotonic = until;
    }

    // Only stamped messages read the clock: with no number entered, every
    // one of them is a reset.
    int resets() const { return clockReads; }

    // Left clicks the user makes during the next pause; the window holds
    // them and handles them once it is over.
    std::vector<QueuedClick> clicksDuringPause;

    // The marker clock's time: it moves only when a test moves it, or by
    // the length of a pause.
    MarkerClock::TimePoint monotonic = MarkerClock::TimePoint{} + std::chrono::hours(3);
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<QString> messagesDuringPause;  // as each pause ends
    std::vector<RoundState> statesDuringPause; // as each pause ends
    int clockReads = 0;
    Qt::MouseButtons held;
    TQuorvexR window;
};

} // namespace quorvexr::testing_support
