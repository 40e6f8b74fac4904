// SPDX-License-Identifier: MIT
// The betting layout behind the whole window: a warm gradient ground, a
// desktop computer at the upper left and the green felt table below.
//
// The table's cells are not laid out here: every column line is fitted
// through the gaps between the hotspots of the window's own table
// (layout_table.h), so the cells lie under the click areas by construction.
#include "assetgen.h"
#include "layout_table.h"
#include "painting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace quorvexr::assetgen {

namespace {

constexpr int imageWidth = 585;
constexpr int imageHeight = 376;

// Ground: red at the left, orange in the middle, yellow-orange at the right.
const QColor groundTopLeft(0xFD, 0x13, 0x0C);
const QColor groundBottomLeft(0xFA, 0x3F, 0x0A);
const QColor groundMiddle(0xF6, 0x6A, 0x08);
const QColor groundTopRight(0xF3, 0xA5, 0x05);
const QColor groundBottomRight(0xF1, 0xD9, 0x05);

// Desktop computer (image pixels).
const QRectF monitorFrame(60, 31, 120, 85);
constexpr qreal monitorBezel = 6;
const QColor screenBlue(0x40, 0x72, 0xB1);
const QRectF standNeck(112, 114, 16, 34);
const QPointF footCentre(120, 150);
constexpr qreal footRadiusX = 34;
constexpr qreal footRadiusY = 6;
constexpr qreal keyboardTop = 161;
constexpr qreal keyboardBottom = 182;
constexpr qreal keyboardTopLeft = 64, keyboardTopRight = 175;
constexpr qreal keyboardBottomLeft = 52, keyboardBottomRight = 187;
constexpr int keyRows = 5;
constexpr int keysPerRow = 17;
const QColor silverLight(0xF4, 0xF6, 0xF8);
const QColor silverMid(0xC9, 0xCE, 0xD5);
const QColor silverDark(0x8C, 0x93, 0x9C);

// Felt table.
const QColor feltTop(0x1B, 0x6E, 0x42);
const QColor feltBottom(0x1E, 0x82, 0x50);
const QColor lineWhite(255, 255, 255, 235);
constexpr qreal lineWidth = 1.6;
constexpr qreal rimWidth = 2.4;
constexpr qreal tableTopLeftX = 30;          // where the left side meets the top edge
constexpr qreal leftSideLean = -25.0 / 84.0; // x per row going down
constexpr qreal zeroCornerStartX = 554;      // the top edge turns down into the zero cell here
constexpr qreal zeroCornerRadius = 40;
constexpr qreal dozensHeight = 26;
constexpr qreal bottomRowHeight = 25;
constexpr qreal diamondFieldDrop = 6; // the diamond field reaches this much lower
constexpr qreal cornerRadius = 10;
constexpr qreal cellPadding = 2; // felt between a hotspot and its cell's lines

// Numbers.
const QColor digitRed(0xD8, 0x12, 0x18);
const QColor digitRedEdge(0x7A, 0x06, 0x0A);
const QColor digitBlack(0x10, 0x10, 0x12);
const QColor zeroGreen(0x2E, 0xD0, 0x62);
const QColor zeroGreenDeep(0x0E, 0x8E, 0x3A);
constexpr std::array<qreal, 3> digitSizeByRow{24.5, 25.5, 26.5}; // nearer rows look larger
constexpr qreal zeroSize = 50;
constexpr qreal digitSlant = -0.2;
constexpr qreal labelSize = 14.5;
constexpr qreal dozenSize = 17;
constexpr qreal twoToOneSize = 9.5;
const QColor diamondRed(0xD4, 0x14, 0x1A);
const QColor diamondBlack(0x14, 0x14, 0x16);
constexpr qreal diamondHalfWidth = 19;
constexpr qreal diamondHalfHeight = 11;

// A hotspot in image coordinates.
QRectF hotspotInImage(int n)
{
    const layout::Rect r = layout::hotspots[static_cast<std::size_t>(n)];
    return QRectF(r.left, r.top - layout::backgroundOffsetY, r.width, r.height);
}

// The number in row r (0 = top) and screen column i (0 = leftmost).
constexpr int numberAt(int row, int column) { return 3 * (12 - column) - 2 + row; }

// A straight line x = x0 + slope * (y - y0): the leaning column lines.
struct Lean {
    qreal x0 = 0;
    qreal y0 = 0;
    qreal slope = 0;
    qreal at(qreal y) const { return x0 + slope * (y - y0); }
};

// Where the lines of the table run, all derived from the hotspots.
struct Table {
    std::array<Lean, 13> columnLines; // 0 = left of the grid, 12 = the zero cell's side
    std::array<qreal, 4> rowLines{};  // top, two dividers, bottom of the grid
    qreal dozensBottom = 0;
    qreal bottom = 0;
    Lean leftSide;
};

// Fits a line through points (y, x) by least squares.
Lean fit(const std::array<QPointF, 3>& points)
{
    qreal my = 0, mx = 0;
    for (const QPointF& p : points) {
        my += p.y();
        mx += p.x();
    }
    my /= 3;
    mx /= 3;
    qreal num = 0, den = 0;
    for (const QPointF& p : points) {
        num += (p.y() - my) * (p.x() - mx);
        den += (p.y() - my) * (p.y() - my);
    }
    return {mx, my, den > 0 ? num / den : 0};
}

Table measureTable()
{
    Table t;
    std::array<qreal, 3> rowCentre{};
    std::array<qreal, 3> rowTopMost{1e9, 1e9, 1e9};
    std::array<qreal, 3> rowBottomMost{-1e9, -1e9, -1e9};
    for (int row = 0; row < 3; ++row) {
        std::array<qreal, 12> tops{};
        for (int column = 0; column < 12; ++column) {
            const QRectF h = hotspotInImage(numberAt(row, column));
            rowCentre[row] += h.center().y() / 12;
            tops[column] = h.top();
            rowTopMost[row] = std::min(rowTopMost[row], h.top());
            rowBottomMost[row] = std::max(rowBottomMost[row], h.bottom());
        }
        // The top line sits on the top of most cells of the first row; one
        // tall hotspot reaching higher must not lift the whole table.
        if (row == 0) {
            std::sort(tops.begin(), tops.end());
            t.rowLines[0] = tops[6] - cellPadding;
        }
    }
    t.rowLines[1] = (rowBottomMost[0] + rowTopMost[1]) / 2;
    t.rowLines[2] = (rowBottomMost[1] + rowTopMost[2]) / 2;
    t.rowLines[3] = rowBottomMost[2] + 2 * cellPadding;
    t.dozensBottom = t.rowLines[3] + dozensHeight;
    t.bottom = t.dozensBottom + bottomRowHeight;

    // Each column line runs through the middle of the gaps between the
    // hotspots left and right of it, one gap per row.
    const QRectF zero = hotspotInImage(0);
    for (int line = 0; line <= 12; ++line) {
        std::array<QPointF, 3> gaps;
        for (int row = 0; row < 3; ++row) {
            qreal x = 0;
            if (line == 0)
                x = hotspotInImage(numberAt(row, 0)).left() - cellPadding;
            else if (line == 12)
                x = (hotspotInImage(numberAt(row, 11)).right() + zero.left()) / 2;
            else
                x = (hotspotInImage(numberAt(row, line - 1)).right() + hotspotInImage(numberAt(row, line)).left()) / 2;
            gaps[row] = QPointF(x, rowCentre[row]);
        }
        t.columnLines[line] = fit(gaps);
    }
    t.leftSide = {tableTopLeftX, t.rowLines[0], leftSideLean};
    return t;
}

QPointF on(const Lean& line, qreal y) { return {line.at(y), y}; }

// ---------------------------------------------------------------- ground

QColor groundAt(int x, int y)
{
    const qreal u = static_cast<qreal>(x) / (imageWidth - 1);
    const qreal v = static_cast<qreal>(y) / (imageHeight - 1);
    const QColor left = mix(groundTopLeft, groundBottomLeft, v);
    const QColor right = mix(groundTopRight, groundBottomRight, v);
    // A quadratic blend through the middle colour has no visible kink.
    auto channel = [&](qreal l, qreal m, qreal r) {
        const qreal control = 2 * m - (l + r) / 2;
        return (1 - u) * (1 - u) * l + 2 * u * (1 - u) * control + u * u * r;
    };
    return QColor::fromRgbF(
        static_cast<float>(std::clamp(channel(left.redF(), groundMiddle.redF(), right.redF()), 0.0, 1.0)),
        static_cast<float>(std::clamp(channel(left.greenF(), groundMiddle.greenF(), right.greenF()), 0.0, 1.0)),
        static_cast<float>(std::clamp(channel(left.blueF(), groundMiddle.blueF(), right.blueF()), 0.0, 1.0)));
}

void paintGround(QImage& image)
{
    for (int y = 0; y < imageHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < imageWidth; ++x)
            line[x] = groundAt(x, y).rgb();
    }
}

// ---------------------------------------------------------------- computer

QLinearGradient silverGradient(qreal top, qreal bottom)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, silverLight);
    g.setColorAt(0.55, silverMid);
    g.setColorAt(1, silverDark);
    return g;
}

QPolygonF keyboardOutline()
{
    return QPolygonF({QPointF(keyboardTopLeft, keyboardTop), QPointF(keyboardTopRight, keyboardTop),
                      QPointF(keyboardBottomRight, keyboardBottom), QPointF(keyboardBottomLeft, keyboardBottom)});
}

void paintComputerShadow(QPainter& p)
{
    QPainterPath shadow;
    shadow.addEllipse(footCentre + QPointF(4, 3), footRadiusX + 4, footRadiusY + 2);
    shadow.addPolygon(keyboardOutline().translated(3, 3));
    p.drawImage(0, 0, softShadow(shadow, {imageWidth, imageHeight}, QColor(90, 10, 0, 120), {}, 6));
}

void paintMonitor(QPainter& p)
{
    // Stand: neck and oval foot, then the cable running into the foot.
    p.setPen(QPen(silverDark, 0.8));
    QLinearGradient neck(standNeck.left(), 0, standNeck.right(), 0);
    neck.setColorAt(0, silverDark);
    neck.setColorAt(0.4, silverLight);
    neck.setColorAt(1, silverDark);
    p.setBrush(neck);
    p.drawRect(standNeck);

    QPainterPath cable;
    cable.moveTo(162, keyboardTop + 1);
    cable.cubicTo(170, 152, 150, 146, footCentre.x() + 10, footCentre.y() - 1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3A, 0x3C, 0x42), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);

    QRadialGradient foot(footCentre - QPointF(8, 3), footRadiusX * 1.2);
    foot.setColorAt(0, silverLight);
    foot.setColorAt(0.7, silverMid);
    foot.setColorAt(1, silverDark);
    p.setPen(QPen(silverDark, 0.8));
    p.setBrush(foot);
    p.drawEllipse(footCentre, footRadiusX, footRadiusY);

    // Frame with a lit top edge.
    p.setPen(QPen(QColor(0x7A, 0x80, 0x8A), 1.0));
    p.setBrush(silverGradient(monitorFrame.top(), monitorFrame.bottom()));
    p.drawRoundedRect(monitorFrame.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    p.drawLine(QPointF(monitorFrame.left() + 5, monitorFrame.top() + 1.5),
               QPointF(monitorFrame.right() - 5, monitorFrame.top() + 1.5));

    // Screen: blue, lighter towards the top left, with two pale reflections.
    const QRectF screen = monitorFrame.adjusted(monitorBezel, monitorBezel, -monitorBezel, -monitorBezel - 4);
    QLinearGradient blue(screen.topLeft(), screen.bottomRight());
    blue.setColorAt(0, screenBlue.lighter(125));
    blue.setColorAt(0.5, screenBlue);
    blue.setColorAt(1, screenBlue.darker(130));
    p.setPen(QPen(QColor(0x55, 0x5B, 0x66), 1.0));
    p.setBrush(blue);
    p.drawRect(screen);
    p.save();
    p.setClipRect(screen);
    p.setPen(Qt::NoPen);
    const qreal w = screen.width();
    const qreal h = screen.height();
    auto band = [&](qreal start, qreal width, int alpha) {
        QPolygonF shape({screen.topLeft() + QPointF(start * w, 0), screen.topLeft() + QPointF((start + width) * w, 0),
                         screen.topLeft() + QPointF((start + width - 0.55) * w, h),
                         screen.topLeft() + QPointF((start - 0.55) * w, h)});
        QLinearGradient fade(screen.topLeft(), screen.bottomLeft());
        fade.setColorAt(0, QColor(255, 255, 255, alpha));
        fade.setColorAt(1, QColor(255, 255, 255, alpha / 3));
        p.setBrush(fade);
        p.drawPolygon(shape);
    };
    band(0.42, 0.16, 90);
    band(0.66, 0.07, 70);
    p.restore();

    // Power light on the lower bezel.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3C, 0xE0, 0x5A));
    p.drawEllipse(QPointF(monitorFrame.right() - 10, monitorFrame.bottom() - 5), 1.3, 1.3);
}

void paintKeyboard(QPainter& p)
{
    const QPolygonF outline = keyboardOutline();
    p.setPen(QPen(silverDark.darker(120), 0.9));
    p.setBrush(silverGradient(keyboardTop, keyboardBottom));
    p.drawPolygon(outline);
    // Front edge, a little darker.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x90, 0x98));
    p.drawPolygon(QPolygonF({QPointF(keyboardBottomLeft + 0.5, keyboardBottom - 2.5),
                             QPointF(keyboardBottomRight - 0.5, keyboardBottom - 2.5),
                             QPointF(keyboardBottomRight - 1, keyboardBottom - 0.5),
                             QPointF(keyboardBottomLeft + 1, keyboardBottom - 0.5)}));

    // Keys, in perspective: each row is wider than the one behind it.
    const qreal top = keyboardTop + 2;
    const qreal bottom = keyboardBottom - 4;
    const qreal rowHeight = (bottom - top) / keyRows;
    for (int row = 0; row < keyRows; ++row) {
        const qreal y0 = top + row * rowHeight;
        const qreal t0 = (y0 - keyboardTop) / (keyboardBottom - keyboardTop);
        const qreal left = keyboardTopLeft + (keyboardBottomLeft - keyboardTopLeft) * t0 + 4;
        const qreal right = keyboardTopRight + (keyboardBottomRight - keyboardTopRight) * t0 - 4;
        const qreal keyWidth = (right - left) / keysPerRow;
        for (int key = 0; key < keysPerRow; ++key) {
            // The space bar takes the middle of the last row.
            if (row == keyRows - 1 && key > 4 && key < 12) {
                if (key == 5) {
                    p.setBrush(QColor(0xFA, 0xFB, 0xFC));
                    p.drawRoundedRect(
                        QRectF(left + key * keyWidth + 0.4, y0 + 0.4, keyWidth * 7 - 0.8, rowHeight - 0.8), 0.8, 0.8);
                }
                continue;
            }
            p.setBrush(QColor(0xFA, 0xFB, 0xFC));
            p.drawRoundedRect(QRectF(left + key * keyWidth + 0.4, y0 + 0.4, keyWidth - 0.8, rowHeight - 0.8), 0.8, 0.8);
        }
    }
}

// ---------------------------------------------------------------- table

QPainterPath tableOutline(const Table& t)
{
    const Lean& side = t.leftSide;
    const Lean& gridLeft = t.columnLines[0];
    const Lean& zeroSide = t.columnLines[12];
    const qreal top = t.rowLines[0];
    const qreal gridBottom = t.rowLines[3];
    const qreal farRight = zeroCornerStartX + zeroCornerRadius;
    const Lean& fieldLeft = t.columnLines[4];
    const Lean& fieldRight = t.columnLines[8];
    const qreal fieldBottom = t.bottom + diamondFieldDrop;
    const qreal r = cornerRadius;

    QPainterPath path;
    path.moveTo(on(side, top + r));
    path.quadTo(on(side, top), QPointF(side.at(top) + r, top));
    path.lineTo(zeroCornerStartX, top);
    path.arcTo(QRectF(zeroCornerStartX - zeroCornerRadius, top, 2 * zeroCornerRadius, 2 * zeroCornerRadius), 90, -90);
    path.lineTo(farRight, gridBottom);
    path.lineTo(zeroSide.at(gridBottom) + r, gridBottom);
    path.quadTo(on(zeroSide, gridBottom), on(zeroSide, gridBottom + r));
    path.lineTo(on(zeroSide, t.bottom - r));
    path.quadTo(on(zeroSide, t.bottom), QPointF(zeroSide.at(t.bottom) - r, t.bottom));
    // The diamond field hangs lower than its neighbours.
    path.lineTo(fieldRight.at(t.bottom), t.bottom);
    path.lineTo(on(fieldRight, fieldBottom - 4));
    path.quadTo(on(fieldRight, fieldBottom), QPointF(fieldRight.at(fieldBottom) - 6, fieldBottom));
    path.lineTo(fieldLeft.at(fieldBottom) + 6, fieldBottom);
    path.quadTo(on(fieldLeft, fieldBottom), on(fieldLeft, fieldBottom - 4));
    path.lineTo(fieldLeft.at(t.bottom), t.bottom);
    path.lineTo(gridLeft.at(t.bottom) + r, t.bottom);
    path.quadTo(on(gridLeft, t.bottom), on(gridLeft, t.bottom - r));
    path.lineTo(on(gridLeft, gridBottom + r));
    path.quadTo(on(gridLeft, gridBottom), QPointF(gridLeft.at(gridBottom) - r, gridBottom));
    path.lineTo(side.at(gridBottom) + r, gridBottom);
    path.quadTo(on(side, gridBottom), on(side, gridBottom - r));
    path.closeSubpath();
    return path;
}

void paintFelt(QPainter& p, const QPainterPath& outline, const Table& t)
{
    p.drawImage(0, 0, softShadow(outline, {imageWidth, imageHeight}, QColor(70, 0, 0, 150), {1, 4}, 7));

    QLinearGradient felt(0, t.rowLines[0], 0, t.bottom + diamondFieldDrop);
    felt.setColorAt(0, feltTop);
    felt.setColorAt(1, feltBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(felt);
    p.drawPath(outline);

    // A soft pool of light in the middle of the cloth, and a faint weave.
    p.save();
    p.setClipPath(outline);
    QRadialGradient light(QPointF(300, 270), 260);
    light.setColorAt(0, QColor(120, 255, 170, 38));
    light.setColorAt(1, QColor(120, 255, 170, 0));
    p.setBrush(light);
    p.drawRect(0, 0, imageWidth, imageHeight);
    p.restore();

    QImage weave = transparentCanvas(imageWidth, imageHeight);
    for (int y = 0; y < imageHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(weave.scanLine(y));
        for (int x = 0; x < imageWidth; ++x) {
            const int a = static_cast<int>(hashNoise(x, y, 7) * 14);
            line[x] = qPremultiply(qRgba(0, 0, 0, a));
        }
    }
    p.save();
    p.setClipPath(outline);
    p.drawImage(0, 0, weave);
    p.restore();
}

void paintLines(QPainter& p, const QPainterPath& outline, const Table& t)
{
    QPen pen(lineWhite, lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const auto& cols = t.columnLines;
    const auto& rows = t.rowLines;

    // Grid rows, continued into the narrow column at the left.
    for (int i = 1; i <= 2; ++i)
        p.drawLine(on(t.leftSide, rows[i]), on(cols[12], rows[i]));
    p.drawLine(on(cols[0], rows[3]), on(cols[12], rows[3]));
    for (int i = 0; i <= 12; ++i)
        p.drawLine(on(cols[i], rows[0]), on(cols[i], rows[3]));

    // Dozens and the bottom row.
    p.drawLine(on(cols[0], t.dozensBottom), on(cols[12], t.dozensBottom));
    for (int i : {4, 8})
        p.drawLine(on(cols[i], rows[3]), on(cols[i], t.dozensBottom));
    for (int i : {2, 4, 6, 8, 10}) {
        const qreal bottom = i == 6 ? t.bottom + diamondFieldDrop : t.bottom;
        p.drawLine(on(cols[i], t.dozensBottom), on(cols[i], bottom));
    }

    // The rim: a strong line with a faint light edge inside it.
    p.setPen(QPen(QColor(255, 255, 255, 245), rimWidth));
    p.drawPath(outline);
}

QPainterPath diamond(QPointF centre)
{
    QPainterPath path;
    path.moveTo(centre + QPointF(0, -diamondHalfHeight));
    path.lineTo(centre + QPointF(diamondHalfWidth, 0));
    path.lineTo(centre + QPointF(0, diamondHalfHeight));
    path.lineTo(centre + QPointF(-diamondHalfWidth, 0));
    path.closeSubpath();
    return path;
}

void paintDiamond(QPainter& p, QPointF centre, QColor colour)
{
    const QPainterPath shape = diamond(centre);
    QLinearGradient shade(centre + QPointF(0, -diamondHalfHeight), centre + QPointF(0, diamondHalfHeight));
    shade.setColorAt(0, colour.lighter(140));
    shade.setColorAt(0.5, colour);
    shade.setColorAt(1, colour.darker(140));
    p.setPen(QPen(Qt::white, 1.4));
    p.setBrush(shade);
    p.drawPath(shape);
}

// A white label; `ordinal` text after the first character is set small and raised.
void paintLabel(QPainter& p, const QPainterPath& text)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 15, 110));
    p.drawPath(text.translated(0.8, 0.9));
    p.setBrush(Qt::white);
    p.drawPath(text);
}

// "3rd 12": a figure, a small raised suffix and the rest, centred as a group.
QPainterPath dozenLabel(QChar figure, const QString& suffix, QPointF centre)
{
    QPainterPath group;
    QPainterPath big = centredText(QString(figure), dozenSize, {0, 0}, digitSlant / 2);
    QPainterPath small = centredText(suffix, dozenSize * 0.58, {0, 0}, digitSlant / 2);
    QPainterPath rest = centredText(QStringLiteral("12"), dozenSize, {0, 0}, digitSlant / 2);
    const qreal gap = dozenSize * 0.12;
    const qreal x1 = big.boundingRect().right() + gap - small.boundingRect().left();
    const qreal x2 = x1 + small.boundingRect().right() + dozenSize * 0.3 - rest.boundingRect().left();
    group.addPath(big);
    group.addPath(small.translated(x1, big.boundingRect().top() - small.boundingRect().top()));
    group.addPath(rest.translated(x2, 0));
    return group.translated(centre - group.boundingRect().center());
}

void paintLabels(QPainter& p, const Table& t)
{
    const auto& cols = t.columnLines;
    auto middle = [&](int a, int b, qreal y) { return QPointF((cols[a].at(y) + cols[b].at(y)) / 2, y); };

    // "2 to 1", turned on its side, in the narrow cells left of the grid.
    for (int row = 0; row < 3; ++row) {
        const qreal y = (t.rowLines[row] + t.rowLines[row + 1]) / 2;
        const QPointF centre((t.leftSide.at(y) + cols[0].at(y)) / 2, y);
        QTransform turn;
        turn.rotate(-90);
        paintLabel(p, turn.map(centredText(QStringLiteral("2 to 1"), twoToOneSize, {0, 0})).translated(centre));
    }

    const qreal dozenY = (t.rowLines[3] + t.dozensBottom) / 2;
    paintLabel(p, dozenLabel('3', QStringLiteral("rd"), middle(0, 4, dozenY)));
    paintLabel(p, dozenLabel('2', QStringLiteral("nd"), middle(4, 8, dozenY)));
    paintLabel(p, dozenLabel('1', QStringLiteral("st"), middle(8, 12, dozenY)));

    const qreal bottomY = (t.dozensBottom + t.bottom) / 2;
    paintLabel(p, centredText(QStringLiteral("19 to 36"), labelSize, middle(0, 2, bottomY), digitSlant / 2));
    paintLabel(p, centredText(QStringLiteral("EVEN"), labelSize, middle(2, 4, bottomY), digitSlant / 2));
    paintLabel(p, centredText(QStringLiteral("ODD"), labelSize, middle(8, 10, bottomY), digitSlant / 2));
    paintLabel(p, centredText(QStringLiteral("1 to 18"), labelSize, middle(10, 12, bottomY), digitSlant / 2));

    const qreal diamondY = (t.dozensBottom + t.bottom + diamondFieldDrop) / 2;
    paintDiamond(p, middle(4, 6, diamondY), diamondRed);
    paintDiamond(p, middle(6, 8, diamondY), diamondBlack);
}

// A number sits across on its hotspot's centre and down on its row's middle:
// the hotspots of a row differ in height by a few pixels, and figures
// following them would dance up and down.
void paintNumber(QPainter& p, const Table& t, int n, int row)
{
    const QPointF centre(hotspotInImage(n).center().x(),
                         (t.rowLines[static_cast<std::size_t>(row)] + t.rowLines[static_cast<std::size_t>(row) + 1])
                             / 2);
    const QPainterPath digits =
        centredText(QString::number(n), digitSizeByRow[static_cast<std::size_t>(row)], centre, digitSlant);
    p.setPen(Qt::NoPen);
    // A light lower edge lifts the figures off the cloth, as if printed on it.
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPath(digits.translated(0.7, 0.8));
    if (layout::isRed(n)) {
        QLinearGradient fill(0, centre.y() - 10, 0, centre.y() + 10);
        fill.setColorAt(0, digitRed.lighter(118));
        fill.setColorAt(1, digitRed.darker(108));
        p.setPen(QPen(digitRedEdge, 0.5));
        p.setBrush(fill);
    } else {
        p.setBrush(digitBlack);
    }
    p.drawPath(digits);
}

// The zero's hotspot reaches past the picture's right edge; its figure is
// centred on the part that lies inside the picture.
void paintZero(QPainter& p)
{
    const QRectF visible = hotspotInImage(0).intersected(QRectF(0, 0, imageWidth, imageHeight));
    const QPointF centre = visible.center();
    const QPainterPath digit = centredText(QStringLiteral("0"), zeroSize, centre, digitSlant);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 30, 10, 120));
    p.drawPath(digit.translated(1.2, 1.5));
    QLinearGradient fill(0, centre.y() - zeroSize / 2, 0, centre.y() + zeroSize / 2);
    fill.setColorAt(0, zeroGreen.lighter(120));
    fill.setColorAt(1, zeroGreenDeep);
    p.setPen(QPen(Qt::white, 1.3));
    p.setBrush(fill);
    p.drawPath(digit);
}

void paintTable(QPainter& p)
{
    const Table t = measureTable();
    const QPainterPath outline = tableOutline(t);
    paintFelt(p, outline, t);
    paintLines(p, outline, t);
    paintLabels(p, t);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 12; ++column)
            paintNumber(p, t, numberAt(row, column), row);
    paintZero(p);
}

} // namespace

QImage drawBackground()
{
    QImage image(imageWidth, imageHeight, QImage::Format_RGB32);
    paintGround(image);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintComputerShadow(p);
    paintMonitor(p);
    paintKeyboard(p);
    paintTable(p);
    return image;
}

} // namespace quorvexr::assetgen
