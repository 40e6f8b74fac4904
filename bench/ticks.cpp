// SPDX-License-Identifier: MIT
// The cost of one tick of the marker clock with some markers shown, or of
// one repaint of the whole window for comparison.
//
//   bench_ticks markers N TICKS   N = 1, 2 (entered by clicks) or any 1..36
//   bench_ticks full TICKS        repaint() of the whole window TICKS times
//
// Prints ticks, area_per_tick (pixels of the paint regions) and
// marker_area (pixels of the shown markers' painted rectangles). Under
// callgrind started with --instr-atstart=no only the measured ticks are
// counted.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "frame_watch.h"
#include "layout_qrect.h"
#include "mouse.h"
#include "pictures.h"
#include "tquorvexr.h"

namespace {

// Drops the window's own clock events, so that only the ticks driven here run.
class ClockGate : public QObject {
public:
    explicit ClockGate(const QObject& clock)
        : clock_(clock)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return watched == &clock_ && event->type() == QEvent::Timer;
    }

private:
    const QObject& clock_;
};

using quorvexr::layout::hotspotCentre;

void showMarkers(quorvexr::TQuorvexR& window, int count)
{
    if (count <= 2) {
        // As a player does: one or two numbers, the second bringing the advice.
        bench::Mouse mouse(window);
        for (int number : {5, 20})
            if (count-- > 0)
                mouse.click(hotspotCentre(number));
        return;
    }
    // More than two markers never show in play; ask the window directly.
    for (int n = 1; n <= count; ++n)
        window.apply(quorvexr::ShowMarker{n});
}

} // namespace

int main(int argc, char* argv[])
{
    const bool full = argc == 3 && std::strcmp(argv[1], "full") == 0;
    const bool markers = argc == 4 && std::strcmp(argv[1], "markers") == 0;
    if (!full && !markers) {
        std::fprintf(stderr, "usage: %s markers N TICKS | full TICKS\n", argv[0]);
        return EXIT_FAILURE;
    }
    const int shown = markers ? std::atoi(argv[2]) : 0;
    const int ticks = std::atoi(argv[argc - 1]);

    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const quorvexr::Pictures pictures = quorvexr::builtInPictures();
    // The ticks below move the marker clock's time on by one beat each.
    quorvexr::MarkerClock::TimePoint now{};
    quorvexr::TQuorvexR window(pictures, {.monotonicClock = [&now] { return now; }});
    ClockGate gate(window.markerClock().timer());
    bench::FrameWatch watch(window);
    window.show();
    if (!watch.waitForPaint(0))
        return EXIT_FAILURE;

    showMarkers(window, shown);
    QRegion markerRegion;
    for (int n = 1; n <= 36; ++n)
        if (window.marker(n).isShown())
            markerRegion += window.marker(n).paintedRect();

    auto tick = [&] {
        if (full)
            window.repaint();
        else {
            now += quorvexr::MoneyMarker::frameInterval;
            window.markerClock().poll();
        }
        QCoreApplication::processEvents();
    };
    // A full cycle of frames first, so that every frame has been drawn once.
    for (int i = 0; i < 16; ++i)
        tick();
    watch.resetCounts();

    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < ticks; ++i)
        tick();
    CALLGRIND_STOP_INSTRUMENTATION;

    std::printf("ticks=%d\npaints=%d\narea_per_tick=%lld\nmarker_area=%lld\n", ticks, watch.paints(),
                static_cast<long long>(watch.paintedArea() / ticks),
                static_cast<long long>(bench::regionArea(markerRegion)));
    return EXIT_SUCCESS;
}
