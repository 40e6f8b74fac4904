// SPDX-License-Identifier: MIT
// Small drawing helpers shared by the pictures.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QString>

namespace quorvexr::assetgen {

// Loads the embedded serif face; false when the file is missing or broken.
bool loadSerifFace();

// The embedded serif face at a pixel size, bold, without hinting so that
// shapes scale smoothly.
QFont serifFont(int pixelSize);

// An empty transparent canvas to paint on (premultiplied, as QPainter likes).
QImage transparentCanvas(int width, int height);

// A painter path holding `text` in the serif face, centred on `centre`
// (by its ink, not its advance box) and slanted by `shear` (x per y).
QPainterPath centredText(const QString& text, qreal pixelSize, QPointF centre, qreal shear = 0.0);

// Blurs an image's pixels with three box passes per axis (close to a
// Gaussian of the given radius). Deterministic and independent of Qt's
// private blur code.
QImage blurred(const QImage& image, int radius);

// A soft shadow of `shape`: the shape filled with `colour`, moved by
// `offset` and blurred by `radius`, on a transparent canvas of `size`.
QImage softShadow(const QPainterPath& shape, QSize size, QColor colour, QPointF offset, int radius);

// Mixes two colours; t = 0 gives a, t = 1 gives b.
QColor mix(QColor a, QColor b, qreal t);

// A deterministic pseudo-random value in [0, 1) for integer coordinates,
// for texture that must come out the same on every run.
qreal hashNoise(int x, int y, int seed);

// Converts a painted canvas to straight-alpha 32-bit pixels for saving.
QImage toStraightAlpha(const QImage& canvas);

} // namespace quorvexr::assetgen
