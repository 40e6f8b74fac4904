// The start-up probe of the real window, built the way the program's entry
// builds it.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "pictures.h"
#include "probe_modes.h"
#include "tquorvexr.h"

int main(int argc, char* argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QApplication app(argc, argv);

    QStringList failures;
    const quorvexr::Pictures pictures = quorvexr::loadPictures(failures);
    if (!failures.isEmpty()) {
        std::fprintf(stderr, "pictures not read: %s\n", qPrintable(failures.join(QStringLiteral(", "))));
        return EXIT_FAILURE;
    }
    QApplication::setWindowIcon(pictures.icon);

    quorvexr::TQuorvexR window(pictures);
    return bench::runProbe(window, argc, argv);
}
