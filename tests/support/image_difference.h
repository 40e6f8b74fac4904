// SPDX-License-Identifier: MIT
// How far apart two pictures are, pixel by pixel.
#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace quorvexr {

// The largest difference of any channel, alpha included, between two images
// of one size; -1 when either is null or their sizes differ.
inline int worstChannelDifference(const QImage& a, const QImage& b)
{
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return -1;
    const QImage one = a.convertToFormat(QImage::Format_ARGB32);
    const QImage other = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb p = one.pixel(x, y), q = other.pixel(x, y);
            worst = std::max({worst, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                              std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace quorvexr
