// SPDX-License-Identifier: MIT
// The start-up probe of the real window, built the way the program's entry
// builds it.
//
//   animate SECONDS   as idle SECONDS, with the markers of two numbers shown
#include <QApplication>

#include <cstdlib>
#include <cstring>

#include "message_font_config.h"
#include "pictures.h"
#include "probe_modes.h"
#include "tquorvexr.h"

int main(int argc, char* argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    quorvexr::useMessageFontConfig();
    QApplication app(argc, argv);

    const quorvexr::Pictures pictures = quorvexr::builtInPictures();
    QApplication::setWindowIcon(pictures.icon);

    quorvexr::TQuorvexR window(pictures);
    if (argc == 3 && std::strcmp(argv[1], "animate") == 0) {
        window.apply(quorvexr::ShowMarker{5});
        window.apply(quorvexr::ShowMarker{20});
        return bench::runIdle(window, std::atoi(argv[2]));
    }
    return bench::runProbe(window, argc, argv);
}
