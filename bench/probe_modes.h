// What a start-up probe does once its window is built: shows it and reports.
//
//   startup      first_frame_ns (process start to the end of the first paint
//                of the whole window) and peak_rss_kib, then quits.
//   idle SECONDS after the first frame and a second to settle: paints,
//                timer_events (all timer events the application delivers)
//                and cpu_ns over SECONDS of doing nothing, then quits.
//
// Output is one key=value per line on stdout, for the driver.
#pragma once

#include <QWidget>

namespace bench {

int runProbe(QWidget& window, int argc, char* argv[]);

} // namespace bench
