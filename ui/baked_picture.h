// SPDX-License-Identifier: MIT
// One picture as the build decoded it (tools/bake-pictures): its pixels lie
// in the program's read-only data, ready to draw.
#pragma once

#include <QImage>
#include <QtGlobal>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the baked pixels are laid out for a little-endian machine");

namespace quorvexr {

struct BakedPicture {
    int width;
    int height;
    QImage::Format format; // 32 bits a pixel: RGB32, ARGB32 or ARGB32_Premultiplied
    const unsigned char* pixels;

    // An image over the pixels themselves: nothing is decoded or copied, and
    // only the pages that are drawn are read.
    QImage image() const { return QImage(pixels, width, height, qsizetype(width) * 4, format); }
};

} // namespace quorvexr
