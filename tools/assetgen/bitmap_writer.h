// SPDX-License-Identifier: MIT
// Writers for the two Windows formats Qt cannot produce as needed: a 32-bit
// bitmap that keeps its alpha byte, and an icon of several 32-bit images.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace quorvexr::assetgen {

// An uncompressed bitmap: BITMAPFILEHEADER + BITMAPINFOHEADER, 32 bits per
// pixel, BI_RGB, rows bottom-up, bytes B G R A with straight alpha.
QByteArray encodeBitmap32(const QImage& image);

// An icon with one uncompressed 32-bit DIB entry per image (header with
// doubled height, B G R A rows bottom-up, then the 1-bit AND mask that marks
// fully transparent pixels for readers that ignore alpha).
QByteArray encodeIcon(const std::vector<QImage>& images);

// Writes bytes to a file; false on any error.
bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace quorvexr::assetgen
