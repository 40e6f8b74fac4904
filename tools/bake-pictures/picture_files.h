// SPDX-License-Identifier: MIT
// Reads the program's picture files into the images the window draws.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace quorvexr {

// Every image of the file at `path` (an icon file holds several), each in
// the format it is used in: an icon's with straight alpha, which the window
// systems take; a picture's in the format the painter draws fastest, plain
// copies for opaque pictures and premultiplied blending for the others.
// Empty when the file cannot be decoded.
QList<QImage> readPictureFile(const QString& path);

// Reads an uncompressed 32-bit Windows bitmap and keeps its fourth byte as
// straight alpha (Qt's own reader treats that byte as padding). Returns a
// null image for anything else or for a damaged file.
QImage readBitmapWithAlpha(const QByteArray& data);

} // namespace quorvexr
