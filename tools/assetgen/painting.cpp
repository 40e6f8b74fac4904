// SPDX-License-Identifier: MIT
#include "painting.h"

#include <QFontDatabase>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvexr::assetgen {

namespace {

// Shared helpers for text outlines, blurring, colour and noise. The family name below is the only
// state: loadSerifFace fills it, and serifFont, and through it centredText, reads it, so loading
// must come first. Canvases stay premultiplied while they are painted and blurred, and
// toStraightAlpha converts them at the end.
QString serifFamily;

// Text outlines are taken at this size and scaled, so that any fractional
// size comes out the same whatever resolution the platform reports.
constexpr int outlineSize = 200;

// One box pass along a line of `count` values spaced `stride` apart.
void boxPass(std::vector<int>& data, int start, int count, int stride, int radius, std::vector<int>& scratch)
{
    scratch.resize(static_cast<std::size_t>(count));
    const int window = 2 * radius + 1;
    int sum = 0;
    // Indexes past either end repeat the edge value, so borders do not fade towards zero. The
    // clamp needs count to be at least 1, which blurred ensures by returning early for empty
    // images.
    auto at = [&](int i) {
        i = std::clamp(i, 0, count - 1);
        return data[static_cast<std::size_t>(start + i * stride)];
    };
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    // A running sum makes the cost independent of the radius: each step adds the value entering
    // the window and drops the one leaving. Results go to scratch because later steps still read
    // the unmodified data. Adding half the window rounds to nearest: with radius 3 the window is
    // 7, so a sum of 10 gives 1 and 11 gives 2.
    for (int i = 0; i < count; ++i) {
        scratch[static_cast<std::size_t>(i)] = (sum + window / 2) / window;
        sum += at(i + radius + 1) - at(i - radius);
    }
    for (int i = 0; i < count; ++i)
        data[static_cast<std::size_t>(start + i * stride)] = scratch[static_cast<std::size_t>(i)];
}

} // namespace

bool loadSerifFace()
{
    // Qt's font database needs the QGuiApplication to exist already. A negative id means the font
    // could not be loaded.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(QUORVEXR_SERIF_FONT));
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return false;
    serifFamily = families.first();
    return true;
}

QFont serifFont(int pixelSize)
{
    QFont font(serifFamily);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setKerning(true);
    return font;
}

QImage transparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPainterPath centredText(const QString& text, qreal pixelSize, QPointF centre, qreal shear)
{
    // The outline is scaled from the fixed size, so 10.8 pixels means a factor of 10.8 / 200 =
    // 0.054. Bounds are measured after the shear, which keeps slanted text centred too.
    QPainterPath path;
    path.addText(0, 0, serifFont(outlineSize), text);
    QTransform shape;
    shape.scale(pixelSize / outlineSize, pixelSize / outlineSize);
    shape.shear(shear, 0);
    path = shape.map(path);
    const QRectF ink = path.boundingRect();
    return path.translated(centre - ink.center());
}

QImage blurred(const QImage& image, int radius)
{
    // Blurring premultiplied values weights colour by alpha, so transparent pixels do not bleed
    // their colour into the edges.
    QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width();
    const int h = source.height();
    if (radius < 1 || w == 0 || h == 0)
        return source;
    // Three box passes of a third of the radius each come close to a
    // Gaussian without its cost.
    const int box = std::max(1, radius / 2);
    std::array<std::vector<int>, 4> channels;
    for (auto& channel : channels)
        channel.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            channels[0][i] = qAlpha(line[x]);
            channels[1][i] = qRed(line[x]);
            channels[2][i] = qGreen(line[x]);
            channels[3][i] = qBlue(line[x]);
        }
    }
    std::vector<int> scratch;
    for (auto& channel : channels) {
        for (int pass = 0; pass < 3; ++pass) {
            // Rows are contiguous, hence stride 1 from y * w; columns start at x and step a full
            // row, hence stride w.
            for (int y = 0; y < h; ++y)
                boxPass(channel, y * w, w, 1, box, scratch);
            for (int x = 0; x < w; ++x)
                boxPass(channel, x, h, w, box, scratch);
        }
    }
    QImage result(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            const int a = std::clamp(channels[0][i], 0, 255);
            // Premultiplied pixels must not have a colour above their alpha; the min enforces
            // this.
            line[x] = qRgba(std::min(channels[1][i], a), std::min(channels[2][i], a), std::min(channels[3][i], a), a);
        }
    }
    return result;
}

QImage softShadow(const QPainterPath& shape, QSize size, QColor colour, QPointF offset, int radius)
{
    // The inner scope ends the painter before the canvas is read. Whatever the offset pushes
    // outside the canvas is cut off before the blur.
    QImage canvas = transparentCanvas(size.width(), size.height());
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(shape.translated(offset));
    }
    return blurred(canvas, radius);
}

QColor mix(QColor a, QColor b, qreal t)
{
    auto lerp = [t](qreal u, qreal v) { return u + (v - u) * t; };
    return QColor::fromRgbF(
        static_cast<float>(lerp(a.redF(), b.redF())), static_cast<float>(lerp(a.greenF(), b.greenF())),
        static_cast<float>(lerp(a.blueF(), b.blueF())), static_cast<float>(lerp(a.alphaF(), b.alphaF())));
}

qreal hashNoise(int x, int y, int seed)
{
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflow give the same
    // result everywhere. The low 24 bits divided by 2^24 stay below 1.
    auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u
             + static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<qreal>(h & 0xFFFFFFu) / static_cast<qreal>(0x1000000);
}

QImage toStraightAlpha(const QImage& canvas) { return canvas.convertToFormat(QImage::Format_ARGB32); }

} // namespace quorvexr::assetgen
