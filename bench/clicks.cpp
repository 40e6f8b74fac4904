// SPDX-License-Identifier: MIT
// Time from a left release on a number hotspot to the end of the paint that
// shows its effect, on the real window and, click for click in turn, on the
// bare window repainting itself on release.
//
//   bench_clicks CLICKS
//
// Rounds of two numbers and a reset; only the number clicks are timed.
// Prints median_us and p99_us for both windows, and the same in CPU time
// of the thread, which leaves out the waits for a core on a busy machine.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bare_window.h"
#include "frame_watch.h"
#include "layout_qrect.h"
#include "mouse.h"
#include "numbers.h"
#include "pictures.h"
#include "process_stats.h"
#include "stats.h"
#include "tquorvexr.h"

namespace {

// The ordinary numbers whose hotspot centre is not covered by another hotspot.
std::vector<QPoint> ordinaryHotspots(const quorvexr::TQuorvexR& window)
{
    std::vector<QPoint> points;
    for (int n = 1; n <= 36; ++n) {
        const QPoint at = quorvexr::layout::hotspotCentre(n);
        if (quorvexr::classify(n) == quorvexr::NumberClass::Ordinary
            && window.itemAt(at).id() == quorvexr::ItemId{quorvexr::ItemId::Kind::Hotspot, n})
            points.push_back(at);
    }
    return points;
}

struct Target {
    explicit Target(QWidget& window)
        : watch(window),
          mouse(window)
    {
    }

    bench::FrameWatch watch;
    bench::Mouse mouse;
    std::vector<double> micros;
    std::vector<double> cpuMicros; // the same span in this thread's CPU time: the rest is waiting for a core

    // Presses, lets the press's own repaint finish, then times the release.
    bool click(QPoint at, bool timed)
    {
        mouse.press(at);
        QCoreApplication::processEvents();
        const int before = watch.paints();
        const std::int64_t cpuStart = bench::threadCpuTimeNs();
        const std::int64_t start = bench::monotonicNs();
        mouse.release(at);
        if (!watch.waitForPaint(before))
            return false;
        if (timed) {
            micros.push_back(double(watch.lastPaintEndNs() - start) / 1000.0);
            cpuMicros.push_back(double(bench::threadCpuTimeNs() - cpuStart) / 1000.0);
        }
        return true;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const int clicks = argc == 2 ? std::atoi(argv[1]) : 0;
    if (clicks <= 0) {
        std::fprintf(stderr, "usage: %s CLICKS\n", argv[0]);
        return EXIT_FAILURE;
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const quorvexr::Pictures pictures = quorvexr::builtInPictures();

    // Nothing here clicks zero, which would pause.
    quorvexr::TQuorvexR window(pictures);
    bench::BareWindow bare;
    Target real{window};
    Target baseline{bare};
    window.show();
    bare.show();
    if (!real.watch.waitForPaint(0) || !baseline.watch.waitForPaint(0))
        return EXIT_FAILURE;

    const std::vector<QPoint> numbers = ordinaryHotspots(window);
    const QPoint reset = quorvexr::layout::centre(quorvexr::layout::tastoreset);
    for (int i = 0; int(real.micros.size()) < clicks; ++i) {
        // Two different numbers make a round; the second brings the advice.
        const QPoint first = numbers[size_t(i) % numbers.size()];
        const QPoint second = numbers[size_t(i + 7) % numbers.size()];
        for (QPoint at : {first, second}) {
            if (!real.click(at, true) || !baseline.click(at, true)) {
                std::fprintf(stderr, "no paint after a click\n");
                return EXIT_FAILURE;
            }
        }
        if (!real.click(reset, false)) {
            std::fprintf(stderr, "no paint after reset\n");
            return EXIT_FAILURE;
        }
    }
    std::printf("clicks=%zu\nmedian_us=%.1f\np99_us=%.1f\nbare_median_us=%.1f\nbare_p99_us=%.1f\n", real.micros.size(),
                bench::median(real.micros), bench::quantile(real.micros, 0.99), bench::median(baseline.micros),
                bench::quantile(baseline.micros, 0.99));
    std::printf("cpu_median_us=%.1f\ncpu_p99_us=%.1f\nbare_cpu_median_us=%.1f\nbare_cpu_p99_us=%.1f\n",
                bench::median(real.cpuMicros), bench::quantile(real.cpuMicros, 0.99), bench::median(baseline.cpuMicros),
                bench::quantile(baseline.cpuMicros, 0.99));
    return EXIT_SUCCESS;
}
