// SPDX-License-Identifier: MIT
// The picture at the right of the setup's page headers: the program's icon
// on a strip of the table's felt. Drawn at twice NSIS's 150 x 57 so that it
// stays sharp up to 200 %.
#include "assetgen.h"
#include "setup_felt.h"

#include <QPainter>

namespace quorvexr::assetgen {

namespace {

constexpr int imageWidth = 300;
constexpr int imageHeight = 114;
constexpr int iconSize = 96;
constexpr qreal iconRight = 16; // from the right edge

} // namespace

QImage drawSetupHeader()
{
    QImage canvas = feltCanvas(imageWidth, imageHeight, -1, 0);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPointF(imageWidth - iconRight - iconSize, (imageHeight - iconSize) / 2.0), drawIcon(iconSize));
    p.end();
    return canvas.convertToFormat(QImage::Format_RGB32);
}

} // namespace quorvexr::assetgen
