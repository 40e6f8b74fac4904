// SPDX-License-Identifier: MIT
// A screen reader's questions during the pause after zero, beside the same
// questions while the window is idle, in one run: the pause is a state of
// the window and the event loop runs through it, so the answers should
// come as fast in it as out of it.
//
// Another thread asks questions one after another, each once the last is
// answered, in bursts of sixty (what Orca asks as it reads a click) with
// 100 ms between bursts, as a call queued to an object of the window's
// thread, which is how Qt's accessibility bridge gets a screen reader's
// call from its own thread. For each stretch of 2 s it prints how many
// questions were answered, the median and the longest wait for an answer,
// and the processor time of the window's thread.
//
// Usage: QT_QPA_PLATFORM=offscreen bench_pause [STRETCHES]   (default 5)
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "layout_qrect.h"
#include "pictures.h"
#include "process_stats.h"
#include "stats.h"
#include "tquorvexr.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Reading {
    int answered = 0;
    double medianWaitMs = 0;
    double longestWaitMs = 0;
    double cpuMs = 0;
};

void clickZero(quorvexr::TQuorvexR& window)
{
    const QPoint at = quorvexr::layout::hotspotCentre(0);
    for (auto [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                 std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
        QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
}

// Two seconds of the event loop, in the pause after zero or with the window idle.
Reading measure(quorvexr::TQuorvexR& window, bool inPause)
{
    QObject screenReader;
    std::atomic<bool> asking = true;
    std::atomic<bool> done = false;
    std::vector<double> waits;
    std::thread asker([&] {
        while (asking) {
            for (int i = 0; i < 60 && asking; ++i) {
                std::promise<void> answer;
                const Clock::time_point asked = Clock::now();
                QMetaObject::invokeMethod(
                    &screenReader, [&] { answer.set_value(); }, Qt::QueuedConnection);
                answer.get_future().wait();
                if (asking)
                    waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
            }
            std::this_thread::sleep_for(100ms);
        }
        done = true;
    });
    QEventLoop loop;
    QTimer stretch;
    stretch.setSingleShot(true);
    stretch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&stretch, &QTimer::timeout, &loop, &QEventLoop::quit);
    const std::int64_t cpuBefore = bench::threadCpuTimeNs();
    if (inPause) {
        clickZero(window);
        if (!window.isPaused()) {
            std::fprintf(stderr, "zero did not pause\n");
            std::exit(EXIT_FAILURE);
        }
        // The stretch ends as the pause does.
        QObject::connect(&window.pauseTimer(), &QTimer::timeout, &loop, &QEventLoop::quit);
    } else {
        stretch.start(2000ms);
    }
    loop.exec();
    Reading r;
    r.cpuMs = double(bench::threadCpuTimeNs() - cpuBefore) / 1e6;
    asking = false;
    // The question asked as the stretch ended still wants its answer.
    while (!done)
        QCoreApplication::processEvents();
    asker.join();
    r.answered = int(waits.size());
    r.medianWaitMs = bench::median(waits);
    r.longestWaitMs = waits.empty() ? 0 : *std::max_element(waits.begin(), waits.end());
    return r;
}

void print(const char* name, const std::vector<Reading>& readings)
{
    std::vector<double> answered, median, longest, cpu;
    for (const Reading& r : readings) {
        answered.push_back(r.answered);
        median.push_back(r.medianWaitMs);
        longest.push_back(r.longestWaitMs);
        cpu.push_back(r.cpuMs);
    }
    std::printf("%-20s answered %5.0f  median wait %6.3f ms  longest %6.2f ms  processor %6.1f ms\n", name,
                bench::median(answered), bench::median(median), bench::median(longest), bench::median(cpu));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int stretches = argc > 1 ? std::atoi(argv[1]) : 5;
    quorvexr::TQuorvexR window(quorvexr::builtInPictures());
    window.show();
    QCoreApplication::processEvents();
    std::vector<Reading> paused, idle;
    for (int i = 0; i < stretches; ++i) {
        paused.push_back(measure(window, true));
        idle.push_back(measure(window, false));
    }
    std::printf("medians of %d stretches of 2 s, bursts of 60 questions:\n", stretches);
    print("in the pause", paused);
    print("window idle", idle);
    return 0;
}
