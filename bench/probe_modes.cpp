// SPDX-License-Identifier: MIT
#include "probe_modes.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame_watch.h"
#include "process_stats.h"

namespace bench {

namespace {

// Counts the timer events the application delivers, except those of the
// probe's own timer.
class TimerCounter : public QObject {
public:
    // Holds ignored by reference and compares it by address, so that object has to outlive the
    // counter.
    explicit TimerCounter(const QObject& ignored)
        : ignored_(ignored)
    {
        // A filter on the application sees the events of every object in the main thread, so
        // timers inside the window and its children are counted without knowing them.
        qApp->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && watched != &ignored_)
            ++count;
        // False lets the event go on to its receiver; true would swallow it and stop the very
        // timers being counted.
        return false;
    }

private:
    const QObject& ignored_;
};

// The quit runs from the event loop, after the handler that asked for it has returned.
void quitSoon() { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }

int runStartup(QWidget& window)
{
    // The watch has to exist before show(), or the first paint could pass unseen. It lives on this
    // stack frame, which exec() keeps alive until the quit.
    FrameWatch watch(window, [] {
        std::printf("first_frame_ns=%lld\n", static_cast<long long>(monotonicNs() - processStartNs()));
        QTimer::singleShot(250, [] {
            std::printf("peak_rss_kib=%ld\n", peakRssKiB());
            std::fflush(stdout);
            quitSoon();
        });
    });
    window.show();
    return QCoreApplication::exec();
}

} // namespace

int runIdle(QWidget& window, int seconds)
{
    // One timer serves two phases in turn: with SECONDS = 5, 1000 ms to settle, then 5000 ms
    // measured. It is declared before the counter and the watch, which both refer to it, and so is
    // destroyed after them.
    QTimer phase;
    phase.setSingleShot(true);
    TimerCounter timers(phase);
    std::int64_t cpuStart = 0;
    bool measuring = false;
    FrameWatch watch(window, [&] { phase.start(1000); });

    QObject::connect(&phase, &QTimer::timeout, [&] {
        // The first timeout ends the settling: it clears the counts, reads the CPU clock and
        // restarts the single-shot timer. The second falls through to the report.
        if (!measuring) {
            measuring = true;
            watch.resetCounts();
            timers.count = 0;
            cpuStart = cpuTimeNs();
            phase.start(seconds * 1000);
            return;
        }
        std::printf("seconds=%d\npaints=%d\ntimer_events=%d\ncpu_ns=%lld\n", seconds, watch.paints(), timers.count,
                    static_cast<long long>(cpuTimeNs() - cpuStart));
        std::fflush(stdout);
        quitSoon();
    });
    window.show();
    return QCoreApplication::exec();
}

int runProbe(QWidget& window, int argc, char* argv[])
{
    if (argc >= 2 && std::strcmp(argv[1], "startup") == 0)
        return runStartup(window);
    if (argc >= 3 && std::strcmp(argv[1], "idle") == 0)
        return runIdle(window, std::atoi(argv[2]));
    std::fprintf(stderr, "usage: %s startup | idle SECONDS\n", argv[0]);
    return EXIT_FAILURE;
}

} // namespace bench
