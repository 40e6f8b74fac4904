// SPDX-License-Identifier: MIT
// The pile of money: five bundles of grey-green banknotes seen from slightly
// above, brightly lit, the top bundle held by a yellow paper band, with a
// soft grey shadow. The window shows only the top half at its start size,
// so the upper bundles carry the picture on their own.
#include "assetgen.h"
#include "painting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>

namespace quorvexr::assetgen {

namespace {

constexpr int imageWidth = 114;
constexpr int imageHeight = 86;

// Everything solid stays inside this box.
const QRectF solidBox(8, 11, 98, 62);

constexpr qreal noteLength = 62;
constexpr qreal noteWidth = 27;
constexpr qreal viewSquash = 0.62; // seen from above at an angle

struct Bundle {
    QPointF centre; // of the top face, in image pixels
    qreal turn;     // degrees, on the table
    int thickness;  // pixels of stacked paper seen at the side
    bool banded;
};

// Back to front.
constexpr std::array<Bundle, 5> bundles{{
    {{36, 54}, -9, 7, false},
    {{75, 55}, 14, 7, false},
    {{55, 44}, -2, 7, false},
    {{44, 31}, 8, 7, false},
    {{64, 24}, -11, 8, true},
}};

const QColor paper(0xD3, 0xDC, 0xC6);
const QColor paperLight(0xF0, 0xF4, 0xE8);
const QColor ink(0x4E, 0x6B, 0x4E);
const QColor inkDark(0x2F, 0x47, 0x33);
const QColor seal(0x1F, 0x8A, 0x45);
const QColor edgeLight(0xE9, 0xEE, 0xE0);
const QColor edgeDark(0xA9, 0xB5, 0x9F);
const QColor band(0xF5, 0xCB, 0x2A);
const QColor bandDark(0xC9, 0x98, 0x12);
const QColor shadowGrey(40, 40, 40, 105);

// Sets the painter to a bundle's face coordinates: origin in the middle of
// the note, x along its length; `lift` moves it down the stack.
void enterFace(QPainter& p, const Bundle& b, qreal lift)
{
    p.translate(b.centre + QPointF(0, lift));
    p.scale(1, viewSquash);
    p.rotate(b.turn);
}

const QRectF noteRect(-noteLength / 2, -noteWidth / 2, noteLength, noteWidth);

void paintSide(QPainter& p, const Bundle& b)
{
    for (int k = b.thickness; k >= 1; --k) {
        p.save();
        enterFace(p, b, k);
        p.setPen(Qt::NoPen);
        p.setBrush(k % 2 ? edgeDark : edgeLight);
        p.drawRect(noteRect);
        if (b.banded) {
            p.setBrush(bandDark);
            p.drawRect(QRectF(-6, -noteWidth / 2, 12, noteWidth));
        }
        p.restore();
    }
}

void paintFace(QPainter& p, const Bundle& b)
{
    p.save();
    enterFace(p, b, 0);

    QLinearGradient lit(noteRect.topLeft(), noteRect.bottomRight());
    lit.setColorAt(0, paperLight);
    lit.setColorAt(0.6, paper);
    lit.setColorAt(1, paper.darker(108));
    p.setPen(QPen(ink, 0.6));
    p.setBrush(lit);
    p.drawRect(noteRect);

    // Printed border, portrait oval, seal and corner figures.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 1.1));
    p.drawRect(noteRect.adjusted(2.5, 2.5, -2.5, -2.5));
    p.setPen(QPen(QColor(ink.red(), ink.green(), ink.blue(), 110), 0.6));
    p.drawRect(noteRect.adjusted(4.2, 4.2, -4.2, -4.2));

    const QRectF oval(-8, -10, 16, 20);
    QRadialGradient portrait(oval.center() - QPointF(2, 3), 12);
    portrait.setColorAt(0, QColor(0xB8, 0xC6, 0xAE));
    portrait.setColorAt(1, QColor(0x6C, 0x85, 0x68));
    p.setPen(QPen(inkDark, 1.0));
    p.setBrush(portrait);
    p.drawEllipse(oval);
    p.setPen(Qt::NoPen);
    p.setBrush(inkDark);
    p.drawEllipse(QRectF(-3.5, -6.5, 7, 8));         // head
    p.drawChord(QRectF(-7, 0, 14, 14), 0, 180 * 16); // shoulders

    QRadialGradient sealShade(QPointF(17, -1), 6);
    sealShade.setColorAt(0, seal.lighter(130));
    sealShade.setColorAt(1, seal);
    p.setBrush(sealShade);
    p.setPen(QPen(seal.darker(140), 0.7));
    p.drawEllipse(QPointF(18, 0), 5, 5);

    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QPointF& corner : {QPointF(-24, -8), QPointF(24, 8), QPointF(-24, 8), QPointF(24, -8)})
        p.drawEllipse(corner, 2.6, 2.2);

    if (b.banded) {
        const QRectF strip(-6, -noteWidth / 2 - 0.3, 12, noteWidth + 0.6);
        QLinearGradient shine(strip.topLeft(), strip.topRight());
        shine.setColorAt(0, band.darker(110));
        shine.setColorAt(0.35, band.lighter(125));
        shine.setColorAt(1, band);
        p.setPen(QPen(bandDark, 0.6));
        p.setBrush(shine);
        p.drawRect(strip);
        p.setPen(QPen(bandDark, 0.8));
        p.drawLine(QPointF(-6, -3), QPointF(6, -3));
        p.drawLine(QPointF(-6, 3), QPointF(6, 3));
    }
    p.restore();
}

QPainterPath footprint(const Bundle& b)
{
    QTransform t;
    t.translate(b.centre.x(), b.centre.y() + b.thickness);
    t.scale(1, viewSquash);
    t.rotate(b.turn);
    QPainterPath path;
    path.addRect(noteRect);
    return t.map(path);
}

} // namespace

QImage drawMoney()
{
    QImage canvas = transparentCanvas(imageWidth, imageHeight);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath ground;
    for (const Bundle& b : bundles)
        ground = ground.united(footprint(b));
    p.drawImage(0, 0, softShadow(ground, canvas.size(), shadowGrey, {2, 4}, 7));

    p.setClipRect(solidBox);
    for (const Bundle& b : bundles) {
        paintSide(p, b);
        paintFace(p, b);
    }
    p.end();
    return toStraightAlpha(canvas);
}

} // namespace quorvexr::assetgen
