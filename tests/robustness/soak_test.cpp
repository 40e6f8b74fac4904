// SPDX-License-Identifier: MIT
// Long run: a million marker ticks driven directly, with markers shown and
// hidden and rounds played between them; resident memory must not grow after
// a warm-up.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "layout_qrect.h"
#include "pictures.h"
#include "seed.h"
#include "tquorvexr.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUORVEXR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEXR_ASAN 1
#endif
#endif

namespace quorvexr {
namespace {

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

class Player {
public:
    explicit Player(TQuorvexR& window)
        : window_(window)
    {
    }

    void click(QPoint at)
    {
        time_ += 5000;
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        time_ += 40;
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void clickNumber(int n) { click(layout::hotspotCentre(n)); }
    void clickReset() { click({layout::tastoreset.left + 40, layout::tastoreset.top + 20}); }

private:
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), QPointF(window_.mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(time_);
        QCoreApplication::sendEvent(&window_, &event);
    }

    TQuorvexR& window_;
    ulong time_ = 1000000;
};

TEST(Soak, AMillionMarkerTicksKeepResidentMemoryFlat)
{
    const long ticks = robustness::envCount("QUORVEXR_SOAK_TICKS", 1000000);
    const long warmUp = ticks / 10;
    const std::uint64_t seed = robustness::testSeed("Soak");
    std::mt19937_64 rng(seed);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    const Pictures pictures = builtInPictures();
    int pauses = 0;
    // The marker clock reads a time of the test's own, one beat on per tick.
    MarkerClock::TimePoint now{};
    TQuorvexR window(pictures, {.clock = [] { return WallTime{21, 7, 45}; }, .monotonicClock = [&now] { return now; }});
    window.show();
    QCoreApplication::processEvents();
    Player player(window);

    QElapsedTimer timer;
    timer.start();
    long baseline = 0, peak = 0;
    long rounds = 0, markersSeen = 0;
    std::vector<std::pair<long, long>> samples;
    for (long i = 1; i <= ticks; ++i) {
        now += MoneyMarker::frameInterval;
        window.markerClock().poll();
        if (i % 64 == 0)
            QCoreApplication::processEvents(); // paint what the ticks asked for
        if (i % 1500 == 0) {
            // Play: a few numbers (their markers appear), now and then zero
            // or reset (all markers go).
            const int roll = pick(0, 9);
            if (roll < 6) {
                player.clickNumber(pick(1, 36));
                player.clickNumber(pick(1, 36));
            } else if (roll < 8) {
                player.clickReset();
                ++rounds;
            } else {
                player.clickNumber(0);
                ++rounds;
                // The pause passes at once.
                pauses += window.isPaused();
                window.endPause();
            }
            for (int n = 1; n <= 36; ++n)
                markersSeen += window.marker(n).isShown();
        }
        if (i == warmUp) {
            QCoreApplication::processEvents();
            baseline = peak = residentKiB();
            samples.emplace_back(i, baseline);
        } else if (i > warmUp && i % (ticks / 20) == 0) {
            const long rss = residentKiB();
            peak = std::max(peak, rss);
            samples.emplace_back(i, rss);
        }
    }
    QCoreApplication::processEvents();
    const long end = residentKiB();
    peak = std::max(peak, end);

    std::printf("Soak: %ld ticks in %lld ms, %ld rounds ended, %d zero pauses, %ld marker-shown samples\n", ticks,
                (long long)timer.elapsed(), rounds, pauses, markersSeen);
    std::printf("Soak: VmRSS after warm-up (%ld ticks) %ld KiB, at the end %ld KiB, peak %ld KiB, growth %+ld KiB\n",
                warmUp, baseline, end, peak, peak - baseline);
    std::string trace;
    for (auto [tick, rss] : samples)
        trace += " " + std::to_string(tick / 1000) + "k:" + std::to_string(rss);
    std::printf("Soak: samples (ticks:KiB)%s\n", trace.c_str());
    EXPECT_GT(markersSeen, 0);
    EXPECT_GT(rounds, 0);
    // Under AddressSanitizer freed memory sits in quarantine, so resident
    // memory says nothing there; LeakSanitizer checks the leaks instead.
#ifndef QUORVEXR_ASAN
    EXPECT_LE(peak - baseline, 1024) << "resident memory grew by " << peak - baseline << " KiB after the warm-up";
#endif
}

} // namespace
} // namespace quorvexr
