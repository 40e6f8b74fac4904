// SPDX-License-Identifier: MIT
// The marker strip: eight frames of 46 x 27 side by side, each a grey-green
// banknote on white. The note is drawn flat once and bent by a travelling
// wave whose phase moves by an eighth of a turn per frame, so frame 8 leads
// smoothly back into frame 1.
#include "assetgen.h"
#include "layout_table.h"
#include "painting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvexr::assetgen {

namespace {

constexpr int frameWidth = 46;
constexpr int frameHeight = 27;
constexpr int detail = 4; // drawn at four times the size, then averaged down

const QSizeF noteSize(40, 17);
const QPointF notePosition(3, 5);    // top-left corner of the flat note in a frame
constexpr qreal waveAmplitude = 1.9; // pixels up and down
constexpr qreal waveLength = 44;     // pixels along the note
constexpr qreal waveShading = 0.16;  // how much a slope darkens or lights the paper

const QColor paper(0xC4, 0xCF, 0xB6);
const QColor paperLight(0xE4, 0xEA, 0xD8);
const QColor ink(0x46, 0x62, 0x47);
const QColor inkDark(0x27, 0x3D, 0x2B);
const QColor seal(0x1D, 0x8C, 0x44);

// The flat note at `detail` times its size.
QImage flatNote()
{
    const QRectF r(0, 0, noteSize.width(), noteSize.height());
    QImage image = transparentCanvas(static_cast<int>(r.width()) * detail, static_cast<int>(r.height()) * detail);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(detail, detail);

    QLinearGradient lit(r.topLeft(), r.bottomRight());
    lit.setColorAt(0, paperLight);
    lit.setColorAt(1, paper);
    p.setPen(QPen(ink, 0.7));
    p.setBrush(lit);
    p.drawRect(r.adjusted(0.35, 0.35, -0.35, -0.35));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 0.9));
    p.drawRect(r.adjusted(2, 2, -2, -2));

    const QPointF middle = r.center();
    QRadialGradient portrait(middle - QPointF(1, 1.5), 6);
    portrait.setColorAt(0, QColor(0xB0, 0xBF, 0xA5));
    portrait.setColorAt(1, QColor(0x62, 0x7C, 0x60));
    p.setPen(QPen(inkDark, 0.7));
    p.setBrush(portrait);
    p.drawEllipse(middle, 5, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(inkDark);
    p.drawEllipse(QRectF(middle.x() - 1.8, middle.y() - 3.6, 3.6, 4.2)); // head
    p.drawChord(QRectF(middle.x() - 3.8, middle.y() + 0.2, 7.6, 7.0), 0, 180 * 16);

    QRadialGradient sealShade(QPointF(r.right() - 9, middle.y() - 1), 3.5);
    sealShade.setColorAt(0, seal.lighter(135));
    sealShade.setColorAt(1, seal);
    p.setPen(QPen(seal.darker(150), 0.5));
    p.setBrush(sealShade);
    p.drawEllipse(QPointF(r.right() - 8.5, middle.y()), 3, 3);

    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QPointF& corner :
         {QPointF(5, 5), QPointF(r.right() - 5, r.bottom() - 5), QPointF(5, r.bottom() - 5), QPointF(r.right() - 5, 5)})
        p.drawEllipse(corner, 1.5, 1.3);
    p.drawRect(QRectF(8, middle.y() - 0.4, 5, 0.8)); // a line of fine print
    return image;
}

// Averages blocks of detail x detail pixels (premultiplied) into one.
QImage shrink(const QImage& big)
{
    const int w = big.width() / detail;
    const int h = big.height() / detail;
    QImage small(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < detail; ++dy) {
                const auto* in = reinterpret_cast<const QRgb*>(big.constScanLine(y * detail + dy));
                for (int dx = 0; dx < detail; ++dx) {
                    const QRgb c = in[x * detail + dx];
                    a += qAlpha(c);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            constexpr int n = detail * detail;
            out[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return small;
}

// One frame: the note bent by the wave at `phase`, on white.
QImage frame(const QImage& note, qreal phase)
{
    QImage big(frameWidth * detail, frameHeight * detail, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::white);
    QPainter p(&big);
    // Column by column, each moved up or down by the wave and lit by its slope.
    for (int column = 0; column < note.width(); ++column) {
        const qreal x = static_cast<qreal>(column) / detail;
        const qreal angle = 2 * std::numbers::pi * x / waveLength - phase;
        const qreal lift = waveAmplitude * std::sin(angle);
        const qreal light = 1.0 + waveShading * std::cos(angle);
        QImage strip = note.copy(column, 0, 1, note.height());
        for (int y = 0; y < strip.height(); ++y) {
            auto* c = reinterpret_cast<QRgb*>(strip.scanLine(y));
            const int a = qAlpha(*c);
            auto lit = [&](int v) { return std::clamp(static_cast<int>(std::lround(v * light)), 0, a); };
            *c = qRgba(lit(qRed(*c)), lit(qGreen(*c)), lit(qBlue(*c)), a);
        }
        const int top = static_cast<int>(std::lround((notePosition.y() + lift) * detail));
        p.drawImage(static_cast<int>(notePosition.x()) * detail + column, top, strip);
    }
    p.end();
    return shrink(big);
}

} // namespace

QImage drawMarkerStrip()
{
    const QImage note = flatNote();
    QImage strip(frameWidth * layout::markerFrameCount, frameHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&strip);
    for (int k = 0; k < layout::markerFrameCount; ++k) {
        const qreal phase = 2 * std::numbers::pi * k / layout::markerFrameCount;
        p.drawImage(k * frameWidth, 0, frame(note, phase));
    }
    p.end();
    return toStraightAlpha(strip);
}

} // namespace quorvexr::assetgen
