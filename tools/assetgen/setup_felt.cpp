// SPDX-License-Identifier: MIT
#include "setup_felt.h"

#include "painting.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace quorvexr::assetgen {

namespace {

// The felt of the window's table, and the gold of the icon's turret.
const QColor feltLight(0x1E, 0x82, 0x50);
const QColor feltDark(0x0E, 0x3F, 0x26);
const QColor rimGold(0xF2, 0xC2, 0x3A);
constexpr qreal grain = 10; // levels of the felt's speckle

} // namespace

QImage feltCanvas(int width, int height, qreal inset, qreal lineWidth)
{
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient light(width * 0.5, height * 0.4, std::max(width, height) * 0.75);
    light.setColorAt(0, feltLight);
    light.setColorAt(1, feltDark);
    p.fillRect(canvas.rect(), light);
    p.end();
    // A faint, fixed speckle, so that the felt reads as cloth.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int d = static_cast<int>((hashNoise(x, y, 7) - 0.5) * grain);
            row[x] = qRgb(qBound(0, qRed(row[x]) + d, 255), qBound(0, qGreen(row[x]) + d, 255),
                          qBound(0, qBlue(row[x]) + d, 255));
        }
    }
    if (inset >= 0) {
        QPainter rim(&canvas);
        rim.setRenderHint(QPainter::Antialiasing);
        rim.setPen(QPen(rimGold, lineWidth));
        rim.setBrush(Qt::NoBrush);
        rim.drawRect(QRectF(inset, inset, width - 2 * inset, height - 2 * inset));
    }
    return canvas;
}

} // namespace quorvexr::assetgen
