// SPDX-License-Identifier: MIT
#include "picture_files.h"

#include <QFile>
#include <QImageReader>

#include <cstring>
#include <type_traits>

namespace quorvexr {

namespace {

// A little-endian field of the header; the caller has checked the size.
template <class T> T readLittle(const QByteArray& data, qsizetype offset)
{
    // Built up unsigned, so that a set top bit shifts without trouble; the last cast restores the
    // sign, as for a negative height.
    std::make_unsigned_t<T> value = 0;
    // From the highest byte down: 34 12 in the file gives 0x12, then 0x1234. The uchar cast keeps
    // bytes above 127 from spreading their sign bits.
    for (qsizetype i = qsizetype(sizeof(T)) - 1; i >= 0; --i)
        value = decltype(value)((value << 8) | uchar(data.at(offset + i)));
    return T(value);
}

bool isOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    // A format with alpha may still hold only 255s, so the pixels decide; the first other value
    // ends the search.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

// The marker strip is stored with an alpha byte that is always 255: it is
// drawn as an opaque picture.
QImage paintable(const QImage& image)
{
    return image.convertToFormat(isOpaque(image) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage readBitmapWithAlpha(const QByteArray& data)
{
    constexpr qsizetype fileHeaderSize = 14;
    constexpr qsizetype infoHeaderSize = 40;
    // Comes before any readLittle(): the fields end at byte 34, within the 54 bytes required here.
    if (data.size() < fileHeaderSize + infoHeaderSize || !data.startsWith("BM"))
        return {};
    const auto pixelOffset = readLittle<quint32>(data, 10);
    const auto headerSize = readLittle<quint32>(data, 14);
    const auto width = readLittle<qint32>(data, 18);
    const auto height = readLittle<qint32>(data, 22);
    const auto bitsPerPixel = readLittle<quint16>(data, 28);
    const auto compression = readLittle<quint32>(data, 30);
    constexpr qint32 maxSide = 16384;
    // Bounding the height on both sides also makes the negation below safe from overflow, since
    // the lowest qint32 is refused.
    if (headerSize < infoHeaderSize || bitsPerPixel != 32 || compression != 0 || width <= 0 || width > maxSide
        || height == 0 || height > maxSide || height < -maxSide)
        return {};

    const bool bottomUp = height > 0;
    const int rows = bottomUp ? height : -height;
    const qsizetype rowBytes = qsizetype(width) * 4;
    // Rows of 32-bit pixels need no padding, so this product is the exact size that the copying
    // loop reads.
    if (qsizetype(pixelOffset) + rowBytes * rows > data.size())
        return {};

    // QImage::Format_ARGB32 holds each pixel as 0xAARRGGBB, which is laid out
    // in memory as B, G, R, A: exactly the bytes of the bitmap.
    QImage image(width, rows, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int row = 0; row < rows; ++row) {
        // A positive height stores the lowest row first: of 3 rows, row 0 of the image comes from
        // row 2 of the file.
        const int sourceRow = bottomUp ? rows - 1 - row : row;
        std::memcpy(image.scanLine(row), data.constData() + pixelOffset + rowBytes * sourceRow, size_t(rowBytes));
    }
    return image;
}

QList<QImage> readPictureFile(const QString& path)
{
    QList<QImage> images;
    if (path.endsWith(QLatin1String(".bmp"))) {
        QFile file(path);
        const QImage image = file.open(QIODevice::ReadOnly) ? readBitmapWithAlpha(file.readAll()) : QImage();
        if (!image.isNull())
            images << paintable(image);
        return images;
    }
    QImageReader reader(path);
    const bool icon = path.endsWith(QLatin1String(".ico"));
    // A reader that reports 0 images still gets one attempt at read().
    const int count = qMax(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        // The reader already stands at the first image. A failure at any later one drops those
        // read before it, so a caller never gets part of a file.
        if (i > 0 && !reader.jumpToNextImage())
            return {};
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        images << (icon ? image.convertToFormat(QImage::Format_ARGB32) : paintable(image));
    }
    return images;
}

} // namespace quorvexr
