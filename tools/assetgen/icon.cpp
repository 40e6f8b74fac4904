// SPDX-License-Identifier: MIT
// The program icon: a roulette wheel seen at an angle (brown rim, red and
// black pockets, golden centre turret) struck by a wooden-handled hammer,
// ringed by dark-red splashes. Drawn on a 256-unit grid and scaled; the
// small sizes get fewer, bolder parts instead of a shrunken copy.
#include "assetgen.h"
#include "painting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace quorvexr::assetgen {

namespace {

constexpr qreal grid = 256;

// The wheel, in grid units.
const QPointF wheelCentre(112, 152);
constexpr qreal rimRadiusX = 100, rimRadiusY = 64;
constexpr qreal rimDepth = 14;      // the rim's side seen below its top
constexpr qreal pocketOuter = 0.80; // of the rim radius
constexpr qreal coneRadius = 0.48;
const QColor rimLight(0x9A, 0x5B, 0x2C);
const QColor rimDark(0x4A, 0x25, 0x0F);
const QColor pocketRed(0xD2, 0x16, 0x1E);
const QColor pocketBlack(0x18, 0x16, 0x18);
const QColor pocketGreen(0x16, 0x9A, 0x48);
const QColor gold(0xF2, 0xC2, 0x3A);
const QColor goldDark(0x9C, 0x6A, 0x10);

// The hammer: handle from its end to the head.
const QPointF handleEnd(240, 240);
const QPointF headCentre(190, 78);
constexpr qreal headLength = 92, headHeight = 38;
const QColor woodLight(0xD9, 0xA0, 0x5B);
const QColor woodDark(0x8A, 0x55, 0x22);
const QColor steelLight(0xF2, 0xF4, 0xF7);
const QColor steelDark(0x6E, 0x76, 0x82);

const QColor splash(0x8E, 0x0B, 0x14);
const QColor outline(0x2A, 0x10, 0x08);

struct Detail {
    int pockets;       // number of pockets drawn
    qreal pocketInner; // inner edge of the pocket ring, of the rim radius
    bool cone;         // the wooden cone between pockets and turret
    int splashes;      // blobs around the wheel
    bool droplets;     // small drops beside each blob
    bool turretArms;   // the cross arms on the turret
    qreal handleWidth; // grid units
    qreal headScale;   // the hammer head grows where detail shrinks
    qreal lineWidth;   // outline width, in device pixels
};

// Small sizes keep only what still reads: a wide ring of few pockets, a gold
// centre, a thick handle and a few big splashes.
Detail detailFor(int size)
{
    if (size <= 16)
        return {8, 0.30, false, 3, false, false, 34, 1.4, 1.0};
    if (size <= 32)
        return {12, 0.42, true, 5, false, false, 24, 1.2, 1.0};
    if (size <= 48)
        return {18, 0.54, true, 8, true, true, 18, 1.0, 1.2};
    return {37, 0.56, true, 10, true, true, 17, 1.0, 1.4};
}

QPointF onEllipse(qreal angle, qreal rx, qreal ry, qreal dy = 0)
{
    return wheelCentre + QPointF(rx * std::cos(angle), ry * std::sin(angle) + dy);
}

void paintSplashes(QPainter& p, const Detail& d)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < d.splashes; ++i) {
        const qreal angle = 2 * std::numbers::pi * (i + 0.3) / d.splashes;
        const qreal wobble = 0.92 + 0.16 * hashNoise(i, 1, 11);
        const QPointF at = onEllipse(angle, (rimRadiusX + 6) * wobble, (rimRadiusY + 26) * wobble, 4);
        const qreal size = (d.droplets ? 12 : 24) * (0.8 + 0.4 * hashNoise(i, 2, 11));
        QRadialGradient blob(at - QPointF(size * 0.3, size * 0.3), size * 1.3);
        blob.setColorAt(0, splash.lighter(135));
        blob.setColorAt(1, splash.darker(120));
        p.setBrush(blob);
        // A splash is drawn out away from the wheel.
        p.save();
        p.translate(at);
        p.rotate(angle * 180 / std::numbers::pi);
        p.drawEllipse(QPointF(0, 0), size * 1.4, size * 0.9);
        if (d.droplets) {
            p.drawEllipse(QPointF(size * 2.1, size * 0.5), size * 0.45, size * 0.4);
            p.drawEllipse(QPointF(size * 2.8, -size * 0.4), size * 0.28, size * 0.26);
        }
        p.restore();
    }
}

void paintWheel(QPainter& p, const Detail& d, qreal unit)
{
    const QPen edge(outline, d.lineWidth * unit);
    // Rim side, then its top.
    QPainterPath side;
    side.addEllipse(wheelCentre + QPointF(0, rimDepth), rimRadiusX, rimRadiusY);
    QPainterPath top;
    top.addEllipse(wheelCentre, rimRadiusX, rimRadiusY);
    QLinearGradient sideShade(wheelCentre.x() - rimRadiusX, 0, wheelCentre.x() + rimRadiusX, 0);
    sideShade.setColorAt(0, rimDark);
    sideShade.setColorAt(0.4, rimLight.darker(115));
    sideShade.setColorAt(1, rimDark);
    p.setPen(edge);
    p.setBrush(sideShade);
    p.drawPath(side.united(top));
    QRadialGradient rimTop(wheelCentre - QPointF(30, 30), rimRadiusX * 1.3);
    rimTop.setColorAt(0, rimLight.lighter(125));
    rimTop.setColorAt(1, rimDark);
    p.setBrush(rimTop);
    p.drawPath(top);

    // Pockets: a ring of sectors, one green.
    // Thin gold frets between pockets only where they have room.
    if (d.pockets >= 18)
        p.setPen(QPen(QColor(0xE8, 0xD0, 0x90), d.lineWidth * 0.6 * unit));
    else
        p.setPen(Qt::NoPen);
    for (int i = 0; i < d.pockets; ++i) {
        const qreal a0 = 2 * std::numbers::pi * i / d.pockets;
        const qreal a1 = 2 * std::numbers::pi * (i + 1) / d.pockets;
        QPainterPath sector;
        constexpr int steps = 6;
        for (int s = 0; s <= steps; ++s) {
            const qreal a = a0 + (a1 - a0) * s / steps;
            const QPointF pt = onEllipse(a, rimRadiusX * pocketOuter, rimRadiusY * pocketOuter);
            s == 0 ? sector.moveTo(pt) : sector.lineTo(pt);
        }
        for (int s = steps; s >= 0; --s)
            sector.lineTo(
                onEllipse(a0 + (a1 - a0) * s / steps, rimRadiusX * d.pocketInner, rimRadiusY * d.pocketInner));
        sector.closeSubpath();
        const bool green = d.pockets == 37 ? i == 0 : false;
        p.setBrush(green ? pocketGreen : (i % 2 ? pocketBlack : pocketRed));
        p.drawPath(sector);
    }

    // Centre cone and golden turret.
    QRadialGradient cone(wheelCentre - QPointF(14, 10), rimRadiusX * coneRadius);
    cone.setColorAt(0, rimLight.lighter(140));
    cone.setColorAt(1, rimLight.darker(130));
    p.setPen(edge);
    p.setBrush(cone);
    if (d.cone)
        p.drawEllipse(wheelCentre, rimRadiusX * coneRadius, rimRadiusY * coneRadius);

    QRadialGradient shine(wheelCentre - QPointF(6, 14), 30);
    shine.setColorAt(0, gold.lighter(135));
    shine.setColorAt(1, goldDark);
    p.setBrush(shine);
    if (d.turretArms) {
        p.save();
        p.setPen(QPen(goldDark, d.lineWidth * unit));
        p.setBrush(gold);
        for (qreal a : {0.0, std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2}) {
            const QPointF tip = onEllipse(a + 0.4, 34, 21, -8);
            p.drawLine(wheelCentre + QPointF(0, -8), tip);
            p.drawEllipse(tip, 5, 4);
        }
        p.restore();
    }
    if (!d.cone) {
        p.drawEllipse(wheelCentre, 26, 17); // just a golden hub
        return;
    }
    p.drawRect(QRectF(wheelCentre.x() - 8, wheelCentre.y() - 28, 16, 22));
    p.drawEllipse(QPointF(wheelCentre.x(), wheelCentre.y() - 6), 16, 10);
    p.drawEllipse(QPointF(wheelCentre.x(), wheelCentre.y() - 30), 10, 6);
}

void paintHammer(QPainter& p, const Detail& d, qreal unit)
{
    const QPen edge(outline, d.lineWidth * unit);
    const QLineF handle(handleEnd, headCentre);
    const qreal angle = -handle.angle(); // degrees, clockwise as the painter turns

    p.save();
    p.translate(headCentre);
    p.rotate(angle);
    // Handle: along +x from the head back to its end.
    const qreal length = handle.length();
    const qreal handleWidth = d.handleWidth;
    QLinearGradient grain(0, -handleWidth / 2, 0, handleWidth / 2);
    grain.setColorAt(0, woodLight.lighter(115));
    grain.setColorAt(0.5, woodLight);
    grain.setColorAt(1, woodDark);
    p.setPen(edge);
    p.setBrush(grain);
    p.drawRoundedRect(QRectF(-length, -handleWidth / 2, length, handleWidth), handleWidth / 2, handleWidth / 2);

    // Head: across the handle, a steel block with bevelled faces.
    const QRectF head(-headHeight * d.headScale / 2, -headLength * d.headScale / 2, headHeight * d.headScale,
                      headLength * d.headScale);
    QLinearGradient steel(head.left(), 0, head.right(), 0);
    steel.setColorAt(0, steelDark);
    steel.setColorAt(0.35, steelLight);
    steel.setColorAt(1, steelDark);
    p.setBrush(steel);
    p.drawRoundedRect(head, 6, 6);
    p.setBrush(steelDark.darker(115));
    p.drawRoundedRect(QRectF(head.left() - 3, head.bottom() - 12, head.width() + 6, 12), 4, 4); // striking face
    p.restore();
}

} // namespace

QImage drawIcon(int size)
{
    const Detail detail = detailFor(size);
    const qreal unit = grid / size; // grid units per device pixel
    QImage canvas = transparentCanvas(size, size);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(1 / unit, 1 / unit);
    paintSplashes(p, detail);
    paintWheel(p, detail, unit);
    paintHammer(p, detail, unit);
    p.end();
    return toStraightAlpha(canvas);
}

} // namespace quorvexr::assetgen
