// SPDX-License-Identifier: MIT
// The baseline start-up probe: a bare Qt program with one empty window.
#include <QApplication>

#include "bare_window.h"
#include "probe_modes.h"

int main(int argc, char* argv[])
{
    // The same screen set-up as the program's own entry.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication app(argc, argv);
    bench::BareWindow window;
    return bench::runProbe(window, argc, argv);
}
