// SPDX-License-Identifier: MIT
// The pause after zero as a screen reader meets it: another thread asks
// questions one after another, each once the last is answered, in bursts of
// sixty (what Orca asks as it reads a click) with 100 ms between bursts.
// For each 2-second pause it prints how many questions were answered, the
// median and the longest wait for an answer, and the processor time of the
// pausing thread, beside the same pause polled every 5 ms (the former
// loop) and a pause with nobody asking.
//
// Usage: bench_pause [PAUSES]   (default 5)
#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "blocking_sleep.h"
#include "process_stats.h"
#include "stats.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The former loop: the answering objects looked at every 5 ms.
void pollEvery5ms(std::chrono::milliseconds duration, const std::vector<QObject*>& answering)
{
    const Clock::time_point end = Clock::now() + duration;
    while (Clock::now() < end) {
        for (QObject* object : answering)
            QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
        std::this_thread::sleep_for(std::min<Clock::duration>(5ms, end - Clock::now()));
    }
}

struct Reading {
    int answered = 0;
    double medianWaitMs = 0;
    double longestWaitMs = 0;
    double cpuMs = 0;
};

template <class Pause>
Reading measure(Pause pause, bool asking)
{
    QObject screenReader;
    std::atomic<bool> inPause = true;
    std::atomic<bool> done = false;
    std::vector<double> waits;
    std::thread asker([&] {
        while (asking && inPause) {
            for (int i = 0; i < 60 && inPause; ++i) {
                std::promise<void> answer;
                const Clock::time_point asked = Clock::now();
                QMetaObject::invokeMethod(&screenReader, [&] { answer.set_value(); }, Qt::QueuedConnection);
                answer.get_future().wait();
                if (inPause)
                    waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
            }
            std::this_thread::sleep_for(100ms);
        }
        done = true;
    });
    const std::int64_t cpuBefore = bench::threadCpuTimeNs();
    pause(2000ms, {&screenReader});
    Reading r;
    r.cpuMs = double(bench::threadCpuTimeNs() - cpuBefore) / 1e6;
    inPause = false;
    // The question asked as the pause ended still wants its answer.
    while (!done)
        QCoreApplication::sendPostedEvents(&screenReader, QEvent::MetaCall);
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
    std::printf("%-28s answered %5.0f  median wait %6.3f ms  longest %6.2f ms  processor %6.1f ms\n", name,
                bench::median(answered), bench::median(median), bench::median(longest), bench::median(cpu));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int pauses = argc > 1 ? std::atoi(argv[1]) : 5;
    std::vector<Reading> now, former, idle;
    for (int i = 0; i < pauses; ++i) {
        now.push_back(measure(quorvexr::sleepAnswering, true));
        former.push_back(measure(pollEvery5ms, true));
        idle.push_back(measure(quorvexr::sleepAnswering, false));
    }
    std::printf("medians of %d pauses of 2 s, bursts of 60 questions:\n", pauses);
    print("sleepAnswering", now);
    print("polled every 5 ms (former)", former);
    print("sleepAnswering, no questions", idle);
    return 0;
}
