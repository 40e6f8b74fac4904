// SPDX-License-Identifier: MIT
// The pictures the generator draws. Each function draws one picture from the
// constants at the top of its own file.
#pragma once

#include <QImage>

#include <vector>

namespace quorvexr::assetgen {

QImage drawBackground();   // sfondo.jpg: 585 x 376, opaque
QImage drawHand();         // manoqui.png: 160 x 239
QImage drawMoney();        // soldi.png: 114 x 86
QImage drawMarkerStrip();  // dollaro.bmp: 368 x 27, eight frames, opaque
QImage drawResetGlyph();   // tastoreset.bmp: 70 x 58
QImage drawIcon(int size); // one image of mainicon.ico
QImage drawSetupWelcome(); // setup_welcome.bmp: 328 x 628, opaque (the setup's finish page)
QImage drawSetupHeader();  // setup_header.bmp: 300 x 114, opaque (the setup's page headers)

struct PictureSet {
    QImage background;
    QImage hand;
    QImage money;
    QImage markerStrip;
    QImage resetGlyph;
    std::vector<QImage> icons; // in the order of layout::iconSizes
};

// All pictures on one sheet, for a reviewer's eye.
QImage drawContactSheet(const PictureSet& pictures);

} // namespace quorvexr::assetgen
