// SPDX-License-Identifier: MIT
// The baseline of bench/wine_startup.sh: a bare Qt program that shows one
// empty window titled like the program's and runs until it is closed, with
// the program's own screen set-up.
#include <QApplication>

#include "bare_window.h"
#include "screen_scaling.h"

int main(int argc, char* argv[])
{
    quorvexr::keepScreenPixels();
    QApplication app(argc, argv);
    bench::BareWindow window;
    window.setWindowTitle(QStringLiteral("quorvexr"));
    window.show();
    return app.exec();
}
