// SPDX-License-Identifier: MIT
// The picture at the left of the setup's finish page (and of any welcome
// page): the program's icon on the table's felt within a gold rim, the
// name below it in the message face, and a band of red and black pockets.
// Drawn at twice NSIS's 164 x 314 so that it stays sharp up to 200 %.
#include "assetgen.h"
#include "painting.h"
#include "setup_felt.h"

#include <QPainter>

namespace quorvexr::assetgen {

namespace {

constexpr int imageWidth = 328;
constexpr int imageHeight = 628;
constexpr qreal rimInset = 14, rimWidth = 4;
constexpr int iconSize = 256;
constexpr qreal iconTop = 96;
constexpr qreal nameSize = 58, nameCentreY = 430;
const QColor nameGold(0xF2, 0xC2, 0x3A);
const QColor shadow(0, 0, 0, 150);
// The pockets' band near the bottom: red and black in turn, zero green.
constexpr int pockets = 9;
constexpr qreal bandTop = 520, bandHeight = 44, bandMargin = 40;
const QColor pocketRed(0xD2, 0x16, 0x1E);
const QColor pocketBlack(0x18, 0x16, 0x18);
const QColor pocketGreen(0x16, 0x9A, 0x48);
const QColor pocketLine(255, 255, 255, 235);

} // namespace

QImage drawSetupWelcome()
{
    QImage canvas = feltCanvas(imageWidth, imageHeight, rimInset, rimWidth);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    p.drawImage(QPointF((imageWidth - iconSize) / 2.0, iconTop), drawIcon(iconSize));

    const QPainterPath name = centredText(QStringLiteral("quorvexr"), nameSize, QPointF(imageWidth / 2.0, nameCentreY));
    p.drawImage(0, 0, softShadow(name, canvas.size(), shadow, QPointF(2, 3), 6));
    p.fillPath(name, nameGold);

    const qreal cell = (imageWidth - 2 * bandMargin) / pockets;
    p.setPen(QPen(pocketLine, 2));
    for (int i = 0; i < pockets; ++i) {
        const QColor fill = i == pockets / 2 ? pocketGreen : (i % 2 == 0 ? pocketRed : pocketBlack);
        p.setBrush(fill);
        p.drawRect(QRectF(bandMargin + i * cell, bandTop, cell, bandHeight));
    }
    p.end();
    return canvas.convertToFormat(QImage::Format_RGB32);
}

} // namespace quorvexr::assetgen
