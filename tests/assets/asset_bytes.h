// SPDX-License-Identifier: MIT
// Reading the committed pictures byte by byte, so that the tests check what
// the files hold rather than what a lenient reader makes of them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

#include "image_difference.h"

namespace quorvexr::assettest {

// The bytes of a file in a folder (the committed assets by default);
// empty when it cannot be read.
QByteArray readAsset(const QString& name, const QString& folder = QStringLiteral(QUORVEXR_ASSETS_DIR));

std::uint32_t le16(const QByteArray& bytes, int offset);
std::uint32_t le32(const QByteArray& bytes, int offset);
std::int32_t le32signed(const QByteArray& bytes, int offset);
std::uint32_t be32(const QByteArray& bytes, int offset);

// BITMAPINFOHEADER fields, read from `offset`.
struct InfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // positive: rows stored bottom-up
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
};
InfoHeader readInfoHeader(const QByteArray& bytes, int offset);

// 32-bit B G R A rows, bottom-up, as straight-alpha ARGB32.
QImage decodeBgraRows(const QByteArray& bytes, int offset, int width, int height);

// A whole 32-bit BI_RGB bitmap file; null image if it is anything else.
QImage decodeBitmap32(const QByteArray& file);

struct IconEntry {
    int width = 0; // 256 where the directory says 0
    int height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;
};
std::vector<IconEntry> readIconDirectory(const QByteArray& file);

// One image of an icon file, PNG or 32-bit DIB, as straight-alpha ARGB32.
QImage iconImage(const QByteArray& file, const IconEntry& e);


} // namespace quorvexr::assettest
