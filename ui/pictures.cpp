// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QFile>

#include <cstring>
#include <type_traits>

namespace quorvexr {

namespace {

// A little-endian field of the header; the caller has checked the size.
template <class T> T readLittle(const QByteArray& data, qsizetype offset)
{
    std::make_unsigned_t<T> value = 0;
    for (qsizetype i = qsizetype(sizeof(T)) - 1; i >= 0; --i)
        value = decltype(value)((value << 8) | uchar(data.at(offset + i)));
    return T(value);
}

bool isOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

// Converts once to the format the painter draws fastest: plain copies for
// opaque pictures (the marker strip, stored with an alpha byte that is
// always 255), premultiplied blending for the others.
QImage paintable(const QImage& image)
{
    return image.convertToFormat(isOpaque(image) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

QImage readImageFile(const QString& path) { return QImage(path); }

QImage readBitmapFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? readBitmapWithAlpha(file.readAll()) : QImage();
}

// Each loader returns false when its file could not be decoded.
template <QImage Pictures::*image, QImage (*read)(const QString&)>
bool loadImage(Pictures& pictures, const QString& path)
{
    pictures.*image = paintable(read(path));
    return !(pictures.*image).isNull();
}

bool loadIcon(Pictures& pictures, const QString& path)
{
    pictures.icon = QIcon(path);
    return !pictures.icon.availableSizes().isEmpty();
}

struct PictureFile {
    const char* name;
    PictureStage stage;
    bool (*load)(Pictures& pictures, const QString& path);
};

const PictureFile pictureFiles[] = {
    {"sfondo.jpg", PictureStage::FirstFrame, loadImage<&Pictures::sfondo, readImageFile>},
    {"manoqui.png", PictureStage::Hidden, loadImage<&Pictures::manoqui, readImageFile>},
    {"soldi.png", PictureStage::Hidden, loadImage<&Pictures::soldi, readImageFile>},
    {"dollaro.bmp", PictureStage::Hidden, loadImage<&Pictures::dollaro, readBitmapFile>},
    {"tastoreset.bmp", PictureStage::FirstFrame, loadImage<&Pictures::tastoreset, readBitmapFile>},
    {"mainicon.ico", PictureStage::FirstFrame, loadIcon},
};

void load(Pictures& pictures, const PictureFile& file, QStringList& failures, const QString& folder)
{
    if (!file.load(pictures, folder + QLatin1String(file.name)))
        failures << QLatin1String(file.name);
}

} // namespace

QImage readBitmapWithAlpha(const QByteArray& data)
{
    constexpr qsizetype fileHeaderSize = 14;
    constexpr qsizetype infoHeaderSize = 40;
    if (data.size() < fileHeaderSize + infoHeaderSize || !data.startsWith("BM"))
        return {};
    const auto pixelOffset = readLittle<quint32>(data, 10);
    const auto headerSize = readLittle<quint32>(data, 14);
    const auto width = readLittle<qint32>(data, 18);
    const auto height = readLittle<qint32>(data, 22);
    const auto bitsPerPixel = readLittle<quint16>(data, 28);
    const auto compression = readLittle<quint32>(data, 30);
    constexpr qint32 maxSide = 16384;
    if (headerSize < infoHeaderSize || bitsPerPixel != 32 || compression != 0 || width <= 0 || width > maxSide
        || height == 0 || height > maxSide || height < -maxSide)
        return {};

    const bool bottomUp = height > 0;
    const int rows = bottomUp ? height : -height;
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (qsizetype(pixelOffset) + rowBytes * rows > data.size())
        return {};

    // QImage::Format_ARGB32 holds each pixel as 0xAARRGGBB, which is laid out
    // in memory as B, G, R, A: exactly the bytes of the bitmap.
    QImage image(width, rows, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int row = 0; row < rows; ++row) {
        const int sourceRow = bottomUp ? rows - 1 - row : row;
        std::memcpy(image.scanLine(row), data.constData() + pixelOffset + rowBytes * sourceRow, size_t(rowBytes));
    }
    return image;
}

void loadPictures(Pictures& pictures, PictureStage stage, QStringList& failures, const QString& folder)
{
    for (const PictureFile& file : pictureFiles)
        if (file.stage == stage)
            load(pictures, file, failures, folder);
}

Pictures loadPictures(QStringList& failures, const QString& folder)
{
    Pictures pictures;
    for (const PictureFile& file : pictureFiles)
        load(pictures, file, failures, folder);
    return pictures;
}

QString picturesFailureText(const QStringList& failures)
{
    return QStringLiteral("These pictures could not be read: %1").arg(failures.join(QStringLiteral(", ")));
}

} // namespace quorvexr
