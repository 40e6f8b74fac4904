// SPDX-License-Identifier: MIT
// The reset glyph: a glossy red cylindrical push button with a domed top,
// seen slightly from above, RESET in blue-violet capitals across its top,
// standing on a pale grey-blue base disc with a soft shadow. Everything
// around it is transparent; nothing is drawn outside the visible box.
#include "assetgen.h"
#include "painting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace quorvexr::assetgen {

namespace {

constexpr int imageWidth = 70;
constexpr int imageHeight = 58;
const QRectF visibleBox(0, 2, 69, 55); // columns 0-68, rows 2-56

constexpr qreal centreX = 34;

// Base disc: its top face and its rim below.
constexpr qreal baseTop = 41; // centre of the top face
constexpr qreal baseRadiusX = 32.5;
constexpr qreal baseRadiusY = 10.5;
constexpr qreal baseRim = 3;
const QColor baseLight(0xEE, 0xF2, 0xF8);
const QColor baseMid(0xC5, 0xCE, 0xDC);
const QColor baseDark(0x8D, 0x98, 0xAB);

// The button: a cylinder from its top face down into the base.
constexpr qreal capTop = 12.5;  // centre of the top face
constexpr qreal capBottom = 36; // centre of the lowest visible ring
constexpr qreal capRadiusX = 22;
constexpr qreal capRadiusY = 8.5;
constexpr qreal domeRise = 3.5; // how far the domed top bulges up
const QColor red(0xE0, 0x1B, 0x22);
const QColor redLight(0xFF, 0x6A, 0x62);
const QColor redDark(0x7E, 0x05, 0x0C);

const QColor labelColour(0x4B, 0x2F, 0xD8); // blue-violet
constexpr qreal labelSize = 10.8;
constexpr qreal labelSquash = 0.78; // lies on the tilted top face

const QColor shadowColour(20, 24, 40, 150);
constexpr int shadowBlur = 4;

QPainterPath ellipse(qreal cy, qreal rx, qreal ry)
{
    QPainterPath p;
    p.addEllipse(QPointF(centreX, cy), rx, ry);
    return p;
}

// The side of a cylinder between two ellipse centres.
QPainterPath cylinder(qreal top, qreal bottom, qreal rx, qreal ry)
{
    QPainterPath p;
    p.addRect(QRectF(centreX - rx, top, 2 * rx, bottom - top));
    return p.united(ellipse(bottom, rx, ry));
}

QPainterPath domedTop()
{
    QPainterPath p;
    p.moveTo(centreX - capRadiusX, capTop);
    p.cubicTo(centreX - capRadiusX, capTop - capRadiusY - domeRise * 1.4, centreX + capRadiusX,
              capTop - capRadiusY - domeRise * 1.4, centreX + capRadiusX, capTop);
    p.arcTo(QRectF(centreX - capRadiusX, capTop - capRadiusY, 2 * capRadiusX, 2 * capRadiusY), 0, -180);
    p.closeSubpath();
    return p;
}

QLinearGradient acrossGradient(qreal rx, QColor dark, QColor light, QColor mid)
{
    QLinearGradient g(centreX - rx, 0, centreX + rx, 0);
    g.setColorAt(0, dark);
    g.setColorAt(0.28, light);
    g.setColorAt(0.55, mid);
    g.setColorAt(1, dark);
    return g;
}

void paintBase(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(acrossGradient(baseRadiusX, baseDark, baseMid, baseMid.darker(108)));
    p.drawPath(cylinder(baseTop, baseTop + baseRim, baseRadiusX, baseRadiusY));
    QRadialGradient top(QPointF(centreX - 10, baseTop - 6), baseRadiusX * 1.2);
    top.setColorAt(0, baseLight);
    top.setColorAt(0.7, baseMid);
    top.setColorAt(1, baseDark);
    p.setPen(QPen(baseDark, 0.8));
    p.setBrush(top);
    p.drawPath(ellipse(baseTop, baseRadiusX, baseRadiusY));
    // The button's own shadow on the disc.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 50, 80, 90));
    p.drawPath(ellipse(capBottom + 2, capRadiusX + 2.5, capRadiusY + 2));
}

void paintButton(QPainter& p)
{
    p.setPen(QPen(redDark, 0.8));
    p.setBrush(acrossGradient(capRadiusX, redDark, redLight, red));
    p.drawPath(cylinder(capTop, capBottom, capRadiusX, capRadiusY));

    QRadialGradient face(QPointF(centreX - 8, capTop - 6), capRadiusX * 1.3);
    face.setColorAt(0, redLight);
    face.setColorAt(0.55, red);
    face.setColorAt(1, red.darker(125));
    p.setBrush(face);
    p.drawPath(domedTop());

    // Gloss: a bright crescent on the dome and a glint down the side.
    p.setPen(Qt::NoPen);
    QLinearGradient gloss(0, capTop - capRadiusY - domeRise, 0, capTop);
    gloss.setColorAt(0, QColor(255, 255, 255, 190));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawEllipse(QRectF(centreX - 16, capTop - capRadiusY - domeRise + 1.5, 26, 8));
    QLinearGradient glint(0, capTop, 0, capBottom + capRadiusY);
    glint.setColorAt(0, QColor(255, 255, 255, 150));
    glint.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glint);
    p.drawRoundedRect(QRectF(centreX - 15, capTop + 2, 4, capBottom - capTop + 4), 2, 2);
}

void paintLabel(QPainter& p)
{
    QPainterPath text = centredText(QStringLiteral("RESET"), labelSize, {0, 0});
    QTransform onFace;
    onFace.translate(centreX, capTop - 1.5);
    onFace.scale(1, labelSquash);
    text = onFace.map(text);
    // A pale rim keeps the violet letters apart from the red face.
    p.setPen(QPen(QColor(255, 236, 236, 190), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(labelColour);
    p.drawPath(text);
}

} // namespace

QImage drawResetGlyph()
{
    QImage canvas = transparentCanvas(imageWidth, imageHeight);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(visibleBox);

    const QPainterPath footprint = cylinder(baseTop, baseTop + baseRim, baseRadiusX, baseRadiusY);
    p.drawImage(0, 0, softShadow(footprint, canvas.size(), shadowColour, {1.5, 1.5}, shadowBlur));
    paintBase(p);
    paintButton(p);
    paintLabel(p);
    p.end();
    return toStraightAlpha(canvas);
}

} // namespace quorvexr::assetgen
