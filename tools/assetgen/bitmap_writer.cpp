// SPDX-License-Identifier: MIT
#include "bitmap_writer.h"

#include <QFile>

#include <cstdint>

namespace quorvexr::assetgen {

namespace {

// Builds bitmap and icon files as byte arrays in memory, and saves such arrays to disk. Both
// encoders first convert the image to straight 32-bit ARGB, because the pixel and mask writers
// read scan lines as QRgb, and both use the same header and pixel helpers. The helpers only
// append, so the order of the calls is the layout of the file.
constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr std::uint32_t pixelsPerMetre = 2835; // 72 dpi, the usual value

void put16(QByteArray& out, std::uint32_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Low half first, so 0x12345678 goes out as 78 56 34 12.
void put32(QByteArray& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// BITMAPINFOHEADER; `storedHeight` is doubled inside icons.
void putInfoHeader(QByteArray& out, int width, int storedHeight, std::uint32_t imageBytes)
{
    put32(out, infoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(storedHeight)); // positive: bottom-up
    put16(out, 1);                                        // planes
    put16(out, 32);                                       // bits per pixel
    put32(out, 0);                                        // BI_RGB
    put32(out, imageBytes);
    put32(out, pixelsPerMetre);
    put32(out, pixelsPerMetre);
    put32(out, 0); // colours used
    put32(out, 0); // important colours
}

// The pixels as B G R A, last row first, straight alpha.
void putPixels(QByteArray& out, const QImage& straight)
{
    // Rows need no padding here: at four bytes per pixel they always end on a 32-bit boundary.
    for (int y = straight.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            out.append(static_cast<char>(qAlpha(line[x])));
        }
    }
}

// Rounds the bits up to whole 32-bit groups: width 32 gives 63 / 32 = 1 group, 4 bytes; width 33
// gives 2 groups, 8 bytes.
int maskRowBytes(int width) { return (width + 31) / 32 * 4; }

// The AND mask: one bit per pixel, set where the pixel is fully transparent;
// rows bottom-up, each padded to 32 bits.
void putMask(QByteArray& out, const QImage& straight)
{
    const int rowBytes = maskRowBytes(straight.width());
    for (int y = straight.height() - 1; y >= 0; --y) {
        // Zeros leave the padding and every visible pixel clear. The leftmost pixel is the top
        // bit, so x = 10 sets 0x20 in byte 1.
        QByteArray row(rowBytes, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
}

} // namespace

QByteArray encodeBitmap32(const QImage& image)
{
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    const auto pixelBytes = static_cast<std::uint32_t>(straight.width() * straight.height() * 4);
    // 14 + 40 = 54 bytes precede the pixels; a 2 by 2 image adds 16, giving a file size of 70.
    const std::uint32_t offset = fileHeaderSize + infoHeaderSize;
    QByteArray out;
    out.append("BM");
    put32(out, offset + pixelBytes);
    put32(out, 0); // two reserved words
    put32(out, offset);
    putInfoHeader(out, straight.width(), straight.height(), pixelBytes);
    putPixels(out, straight);
    return out;
}

QByteArray encodeIcon(const std::vector<QImage>& images)
{
    constexpr int directorySize = 6;
    constexpr int entrySize = 16;
    QByteArray directory;
    put16(directory, 0); // reserved
    put16(directory, 1); // type: icon
    put16(directory, static_cast<std::uint32_t>(images.size()));

    QByteArray data;
    // Offsets count from the start of the file, so the first picture follows the whole directory:
    // with three images at 6 + 3 * 16 = 54.
    auto offset = static_cast<std::uint32_t>(directorySize + entrySize * static_cast<int>(images.size()));
    for (const QImage& image : images) {
        const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
        const int w = straight.width();
        const int h = straight.height();
        const auto pixelBytes = static_cast<std::uint32_t>(w * h * 4);
        const auto maskBytes = static_cast<std::uint32_t>(maskRowBytes(w) * h);
        QByteArray entry;
        // The doubled height covers the colour rows plus the mask rows. A 16 by 16 image stores 32
        // and takes 40 + 1024 + 64 = 1128 bytes.
        putInfoHeader(entry, w, 2 * h, pixelBytes + maskBytes);
        putPixels(entry, straight);
        putMask(entry, straight);

        // A width or height of 256 is written as 0.
        directory.append(static_cast<char>(w >= 256 ? 0 : w));
        directory.append(static_cast<char>(h >= 256 ? 0 : h));
        directory.append('\0'); // colour count: not a palette image
        directory.append('\0'); // reserved
        put16(directory, 1);    // planes
        put16(directory, 32);   // bits per pixel
        put32(directory, static_cast<std::uint32_t>(entry.size()));
        put32(directory, offset);
        offset += static_cast<std::uint32_t>(entry.size());
        data.append(entry);
    }
    return directory + data;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write fails the size comparison, and flushing brings out errors the buffer still
    // held back.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace quorvexr::assetgen
