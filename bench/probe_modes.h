// SPDX-License-Identifier: MIT
// What a start-up probe does once its window is built: shows it and reports.
//
//   startup      first_frame_ns (process start to the end of the first paint
//                of the whole window), then, after a quarter of a second in
//                which the start-up may finish what it left for after the
//                first frame, peak_rss_kib; then quits.
//   idle SECONDS after the first frame and a second to settle: paints,
//                timer_events (all timer events the application delivers)
//                and cpu_ns over SECONDS of doing nothing, then quits.
//
// Output is one key=value per line on stdout, for the driver.
#pragma once

#include <QWidget>

namespace bench {

int runProbe(QWidget& window, int argc, char* argv[]);
// The idle mode by itself, for a probe that prepares its window first.
int runIdle(QWidget& window, int seconds);

} // namespace bench
