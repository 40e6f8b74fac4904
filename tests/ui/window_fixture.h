// SPDX-License-Identifier: MIT
// A main window driven by hand-made mouse events with explicit timestamps.
#pragma once

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "built_in_pictures.h"
#include "case_names.h"
#include "layout_table.h"
#include "tquorvexr.h"

namespace quorvexr::testing_support {

inline QPoint centre(const layout::Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

inline QPoint hotspotCentre(int number) { return centre(layout::hotspots[size_t(number)]); }

class WindowTest : public ::testing::Test {
protected:
    WindowTest()
        : window(builtInPictures(), {
                                        .sleeper =
                                            [this](std::chrono::milliseconds d) {
                                                pauses.push_back(d);
                                                messagesDuringPause.push_back(window.message());
                                                monotonic += d;
                                            },
                                        .clock =
                                            [this] {
                                                ++clockReads;
                                                return WallTime{21, 7, 45};
                                            },
                                        .monotonicClock = [this] { return monotonic; },
                                    })
    {
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, window.mapToGlobal(at), button, buttons, Qt::NoModifier);
        event.setTimestamp(now);
        QCoreApplication::sendEvent(&window, &event);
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
    // A click well apart in time from the one before, so that it never pairs with it.
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        now += 5000;
        press(at, button);
        now += 50;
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

    // The marker clock's time: it moves only when a test moves it, or by
    // the length of a pause.
    MarkerClock::TimePoint monotonic = MarkerClock::TimePoint{} + std::chrono::hours(3);
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<QString> messagesDuringPause;
    int clockReads = 0;
    ulong now = 100000;
    Qt::MouseButtons held;
    TQuorvexR window;
};

} // namespace quorvexr::testing_support
