// SPDX-License-Identifier: MIT
// The pictures of the main window, built into the program.
#pragma once

#include <QIcon>
#include <QImage>

namespace quorvexr {

struct Pictures {
    QImage sfondo;     // the betting layout, opaque
    QImage manoqui;    // the pointing hand
    QImage soldi;      // the pile of money
    QImage dollaro;    // the marker strip: eight frames side by side
    QImage tastoreset; // the reset glyph
    QIcon icon;
};

// The pictures as the build decoded them: nothing is decoded when the
// program starts. The icon needs the application object.
Pictures builtInPictures();

} // namespace quorvexr
