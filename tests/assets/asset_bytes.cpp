// SPDX-License-Identifier: MIT
#include "asset_bytes.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>

namespace quorvexr::assettest {

// Decodes bitmap and icon files straight from their bytes, on top of small integer readers. A
// bitmap's header is checked before its rows are decoded; an icon's directory is read first, and
// each entry then locates one image in those same file bytes. Input that cannot be read comes back
// as empty bytes, zeros or a null image, so callers have to check the result.
QByteArray readAsset(const QString& name, const QString& folder)
{
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::uint32_t le16(const QByteArray& bytes, int offset)
{
    if (offset < 0 || offset + 2 > bytes.size())
        return 0;
    // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended; 34 12 gives
    // 0x1234.
    return static_cast<std::uint8_t>(bytes[offset])
           | static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[offset + 1])) << 8;
}

// Each half is checked on its own: with only two bytes left, the high half reads as 0.
std::uint32_t le32(const QByteArray& bytes, int offset) { return le16(bytes, offset) | le16(bytes, offset + 2) << 16; }

std::int32_t le32signed(const QByteArray& bytes, int offset) { return static_cast<std::int32_t>(le32(bytes, offset)); }

std::uint32_t be32(const QByteArray& bytes, int offset)
{
    // Bytes past the end are not shifted in, so a final 01 02 gives 0x0102, not 0x01020000.
    std::uint32_t value = 0;
    for (int i = 0; i < 4 && offset + i < bytes.size(); ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

InfoHeader readInfoHeader(const QByteArray& bytes, int offset)
{
    InfoHeader h;
    h.size = le32(bytes, offset);
    h.width = le32signed(bytes, offset + 4);
    h.height = le32signed(bytes, offset + 8);
    h.planes = le16(bytes, offset + 12);
    h.bitCount = le16(bytes, offset + 14);
    h.compression = le32(bytes, offset + 16);
    h.imageSize = le32(bytes, offset + 20);
    return h;
}

QImage decodeBgraRows(const QByteArray& bytes, int offset, int width, int height)
{
    if (width <= 0 || height <= 0 || offset < 0 || offset + width * height * 4 > bytes.size())
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + offset;
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(height - 1 - row));
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* px = data + (row * width + x) * 4;
            line[x] = qRgba(px[2], px[1], px[0], px[3]);
        }
    }
    return image;
}

QImage decodeBitmap32(const QByteArray& file)
{
    if (!file.startsWith("BM"))
        return {};
    // The info header follows the 14-byte file header, whose pixel offset is at byte 10.
    const InfoHeader h = readInfoHeader(file, 14);
    if (h.size != 40 || h.bitCount != 32 || h.compression != 0 || h.height <= 0)
        return {};
    return decodeBgraRows(file, static_cast<int>(le32(file, 10)), h.width, h.height);
}

std::vector<IconEntry> readIconDirectory(const QByteArray& file)
{
    std::vector<IconEntry> entries;
    const int count = static_cast<int>(le16(file, 4));
    for (int i = 0; i < count; ++i) {
        // Entries of 16 bytes follow a 6-byte header, so entry 2 starts at 38; a truncated
        // directory keeps its whole entries.
        const int at = 6 + 16 * i;
        if (at + 16 > file.size())
            break;
        IconEntry e;
        const int w = static_cast<std::uint8_t>(file[at]);
        const int h = static_cast<std::uint8_t>(file[at + 1]);
        e.width = w == 0 ? 256 : w;
        e.height = h == 0 ? 256 : h;
        e.planes = le16(file, at + 4);
        e.bitCount = le16(file, at + 6);
        e.bytes = le32(file, at + 8);
        e.offset = le32(file, at + 12);
        entries.push_back(e);
    }
    return entries;
}

QImage iconImage(const QByteArray& file, const IconEntry& e)
{
    const QByteArray data = file.mid(static_cast<int>(e.offset), static_cast<int>(e.bytes));
    if (data.startsWith("\x89PNG")) {
        QImage png;
        png.loadFromData(data);
        return png.convertToFormat(QImage::Format_ARGB32);
    }
    // Skips the 40-byte info header. The size comes from the directory, since the height in an
    // icon's DIB header also counts the mask rows.
    return decodeBgraRows(data, 40, e.width, e.height);
}

} // namespace quorvexr::assettest
