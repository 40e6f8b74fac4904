// SPDX-License-Identifier: MIT
// The pointing hand: a left hand seen from the back, closed but for the
// index finger, which points straight down; the wrist is cut off at the top.
// The fingertip's lowest row must be the finger's and lies on the field the
// hand points at, so its position is fixed below.
#include "assetgen.h"
#include "painting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace quorvexr::assetgen {

namespace {

constexpr int imageWidth = 160;
constexpr int imageHeight = 239;

// Everything solid stays inside this box (right and bottom exclusive).
const QRectF solidBox(63, 79, 70, 145);
const QPointF fingertip(78.5, 224); // the tip's lowest point; pixel (78, 223)

constexpr qreal fingerWidth = 18;
constexpr qreal fingerTop = 150;
constexpr qreal wristTop = 79;
constexpr qreal knuckleLine = 171;
constexpr qreal wristLeft = 82, wristRight = 124;

const QColor skin(0xF8, 0xCF, 0xBC);
const QColor skinLight(0xFF, 0xEA, 0xDF);
const QColor skinShade(0xE2, 0xA2, 0x8C);
const QColor skinLine(0xB8, 0x6E, 0x5C);
const QColor nail(0xF6, 0xC4, 0xBC);
constexpr int edgeGlowAlpha = 90;
constexpr int edgeGlowRadius = 5;

QPainterPath wristAndBack()
{
    QPainterPath p;
    p.moveTo(wristLeft, wristTop);
    p.lineTo(wristRight, wristTop);
    p.cubicTo(126, 100, 132, 112, 132.6, 132); // outer edge, little-finger side
    p.cubicTo(133, 150, 131, 164, 127, 172);
    p.lineTo(70, 172);
    p.cubicTo(68, 150, 72, 124, 80, 108); // inner edge, thumb side
    p.cubicTo(82, 98, 82, 88, wristLeft, wristTop);
    p.closeSubpath();
    return p;
}

// The three curled fingers below the back of the hand, middle to little.
QPainterPath curledFingers()
{
    QPainterPath p;
    p.addRoundedRect(QRectF(88, 156, 17, 42), 8, 8);
    p.addRoundedRect(QRectF(102, 154, 16, 40), 8, 8);
    p.addRoundedRect(QRectF(115, 150, 17.5, 36), 8.5, 8.5);
    return p;
}

QPainterPath indexFinger()
{
    const qreal half = fingerWidth / 2;
    const qreal cx = fingertip.x();
    QPainterPath p;
    p.moveTo(cx - half - 3, fingerTop);
    p.cubicTo(cx - half - 1, fingerTop + 20, cx - half, fingertip.y() - 30, cx - half + 0.5, fingertip.y() - half);
    p.arcTo(QRectF(cx - half + 0.5, fingertip.y() - fingerWidth + 1, fingerWidth - 1, fingerWidth - 1), 180, 180);
    p.cubicTo(cx + half, fingertip.y() - 30, cx + half + 1, fingerTop + 30, cx + half + 6, fingerTop + 10);
    p.lineTo(cx + half + 6, fingerTop);
    p.closeSubpath();
    return p;
}

// The thumb lies along the index finger, mostly hidden behind it.
QPainterPath thumb()
{
    QPainterPath p;
    p.moveTo(78, 118);
    p.cubicTo(66, 128, 62.6, 150, 63.2, 166);
    p.cubicTo(63.6, 178, 72, 184, 78, 176);
    p.lineTo(82, 140);
    p.closeSubpath();
    return p;
}

// Shades a finger-like part as a lit cylinder: light on its left, shade on
// its right, across `from` to `to`.
void shadeRound(QPainter& p, const QPainterPath& part, qreal from, qreal to, int lightAlpha, int shadeAlpha)
{
    QLinearGradient g(from, 0, to, 0);
    g.setColorAt(0, QColor(skinShade.red(), skinShade.green(), skinShade.blue(), shadeAlpha / 2));
    g.setColorAt(0.3, QColor(skinLight.red(), skinLight.green(), skinLight.blue(), lightAlpha));
    g.setColorAt(0.6, QColor(skin.red(), skin.green(), skin.blue(), 0));
    g.setColorAt(1, QColor(skinShade.red() - 40, skinShade.green() - 50, skinShade.blue() - 45, shadeAlpha));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(part);
}

void crease(QPainter& p, QPointF from, QPointF control, QPointF to, int alpha)
{
    QPainterPath line(from);
    line.quadTo(control, to);
    p.setPen(QPen(QColor(skinLine.red(), skinLine.green(), skinLine.blue(), alpha), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
}

} // namespace

QImage drawHand()
{
    const QPainterPath silhouette = thumb().united(wristAndBack()).united(curledFingers()).united(indexFinger());

    QImage canvas = transparentCanvas(imageWidth, imageHeight);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);

    // Soft edges around the hand, below the straight cut of the wrist.
    p.save();
    p.setClipRect(QRectF(0, wristTop, imageWidth, imageHeight - wristTop));
    p.drawImage(0, 0,
                softShadow(silhouette, canvas.size(),
                           QColor(skinShade.red(), skinShade.green(), skinShade.blue(), edgeGlowAlpha), {},
                           edgeGlowRadius));
    p.restore();

    p.setClipRect(solidBox);
    QRadialGradient base(QPointF(90, 118), 96);
    base.setColorAt(0, skinLight);
    base.setColorAt(0.45, skin);
    base.setColorAt(1, skinShade);
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawPath(silhouette);

    // Each part rounded by its own light; the index finger casts a soft
    // shadow on the curled finger beside it.
    shadeRound(p, thumb(), 63, 82, 120, 120);
    shadeRound(p, wristAndBack().subtracted(thumb()), 70, 133, 90, 130);
    const QPainterPath curled = curledFingers();
    for (const QRectF& finger : {QRectF(88, 156, 17, 42), QRectF(102, 154, 16, 40), QRectF(115, 150, 17.5, 36)}) {
        QPainterPath lower;
        lower.addRect(QRectF(finger.left(), knuckleLine, finger.width(), finger.bottom() - knuckleLine));
        shadeRound(p, curled.intersected(lower), finger.left(), finger.right(), 110, 150);
    }
    p.setBrush(QColor(skinLine.red(), skinLine.green(), skinLine.blue(), 70));
    p.drawRoundedRect(QRectF(fingertip.x() + fingerWidth / 2 - 1, 170, 5, 26), 2.5, 2.5);
    QPainterPath belowKnuckles;
    belowKnuckles.addRect(QRectF(0, knuckleLine, imageWidth, imageHeight));
    shadeRound(p, indexFinger().intersected(belowKnuckles), fingertip.x() - fingerWidth / 2 - 1,
               fingertip.x() + fingerWidth / 2 + 1, 140, 150);

    p.setPen(QPen(skinLine, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(silhouette);

    // Knuckles catching the light, and the folds between the curled fingers.
    p.setPen(Qt::NoPen);
    for (const QPointF& knuckle : {QPointF(96, 166), QPointF(110, 163), QPointF(123, 158)}) {
        QRadialGradient shine(knuckle, 7);
        shine.setColorAt(0, QColor(255, 246, 240, 120));
        shine.setColorAt(1, QColor(255, 246, 240, 0));
        p.setBrush(shine);
        p.drawEllipse(knuckle, 7, 5);
    }
    // The curled fingers turn under at their ends, away from the light.
    QLinearGradient underside(0, 180, 0, 198);
    underside.setColorAt(0, QColor(skinShade.red(), skinShade.green(), skinShade.blue(), 0));
    underside.setColorAt(1, QColor(skinLine.red(), skinLine.green(), skinLine.blue(), 120));
    p.setBrush(underside);
    p.drawPath(curled.subtracted(indexFinger()));
    // The far side of the hand and the wrist lie in shade.
    QLinearGradient farSide(112, 0, 133, 0);
    farSide.setColorAt(0, QColor(skinLine.red(), skinLine.green(), skinLine.blue(), 0));
    farSide.setColorAt(1, QColor(skinLine.red(), skinLine.green(), skinLine.blue(), 90));
    p.setBrush(farSide);
    p.drawPath(wristAndBack());
    QLinearGradient cut(0, wristTop, 0, wristTop + 14);
    cut.setColorAt(0, QColor(skinLine.red(), skinLine.green(), skinLine.blue(), 70));
    cut.setColorAt(1, QColor(skinLine.red(), skinLine.green(), skinLine.blue(), 0));
    p.setBrush(cut);
    p.drawPath(wristAndBack());
    crease(p, {102.5, 170}, {103.5, 186}, {103, 194}, 210);
    crease(p, {115.5, 166}, {116.5, 180}, {116, 188}, 210);
    // The knuckle line, where the fingers leave the back of the hand.
    crease(p, {69, knuckleLine + 0.5}, {100, knuckleLine - 2}, {131, knuckleLine - 4}, 110);
    // Where the index finger leaves the fist, and the thumb's edge.
    crease(p, {fingertip.x() + fingerWidth / 2, 168}, {fingertip.x() + fingerWidth / 2 + 0.5, 182},
           {fingertip.x() + fingerWidth / 2 + 0.2, 196}, 200);
    crease(p, {80, 122}, {73, 148}, {74, 174}, 110);
    crease(p, {90, 185}, {96, 188}, {103, 186}, 120);
    crease(p, {104, 182}, {110, 185}, {116, 183}, 120);
    crease(p, {117, 176}, {123, 179}, {130, 176}, 120);
    // Tendons on the back of the hand.
    crease(p, {98, 100}, {96, 130}, {96, 156}, 45);
    crease(p, {110, 98}, {111, 128}, {110, 153}, 45);
    // Joints of the index finger.
    crease(p, {71, 186}, {78, 189}, {85, 186}, 150);
    crease(p, {72, 190}, {78, 192}, {84, 190}, 90);
    crease(p, {71.5, 204}, {78, 206.5}, {85, 204}, 120);

    // The nail at the tip, seen from the back.
    const QRectF nailRect(fingertip.x() - 6, fingertip.y() - 17, 12, 14.5);
    QLinearGradient nailShade(nailRect.topLeft(), nailRect.bottomRight());
    nailShade.setColorAt(0, nail.lighter(108));
    nailShade.setColorAt(1, nail.darker(110));
    p.setBrush(nailShade);
    p.setPen(QPen(QColor(skinLine.red(), skinLine.green(), skinLine.blue(), 150), 0.8));
    p.drawRoundedRect(nailRect, 5.5, 6);
    p.end();
    return toStraightAlpha(canvas);
}

} // namespace quorvexr::assetgen
