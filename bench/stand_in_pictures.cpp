// Writes plain stand-ins of the six pictures, at the sizes and in the
// formats of the real ones, for building the benchmarks while the real
// pictures are not in assets/. Only the decode sizes matter to the figures.
//
//   bench_stand_in_pictures OUT_DIR
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QImage gradient(int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 255 / width, y * 255 / height, (x ^ y) & 0xff, alpha ? (x + y) % 256 : 255));
    return image;
}

template <class T>
void put(QByteArray& out, T value)
{
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An uncompressed bottom-up 32-bit bitmap whose fourth byte is alpha.
bool writeBitmap(const QImage& image, const QString& path)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const quint32 pixels = quint32(argb.width() * argb.height() * 4);
    QByteArray out("BM");
    put<quint32>(out, 54 + pixels);
    put<quint32>(out, 0);
    put<quint32>(out, 54);
    put<quint32>(out, 40);
    put<qint32>(out, argb.width());
    put<qint32>(out, argb.height());
    put<quint16>(out, 1);
    put<quint16>(out, 32);
    put<quint32>(out, 0);
    put<quint32>(out, pixels);
    put<qint32>(out, 2835);
    put<qint32>(out, 2835);
    put<quint32>(out, 0);
    put<quint32>(out, 0);
    for (int y = argb.height() - 1; y >= 0; --y)
        out.append(reinterpret_cast<const char*>(argb.constScanLine(y)), argb.width() * 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// Qt writes one image per icon file; the largest is the one that costs memory.
bool writeIcon(const QString& path)
{
    return QImageWriter(path, "ico").write(gradient(256, 256, true));
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return EXIT_FAILURE;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const bool ok = gradient(585, 376, false).save(out.filePath(QStringLiteral("sfondo.jpg")), "jpg", 90)
                    && gradient(160, 239, true).save(out.filePath(QStringLiteral("manoqui.png")))
                    && gradient(114, 86, true).save(out.filePath(QStringLiteral("soldi.png")))
                    && writeBitmap(gradient(368, 27, false), out.filePath(QStringLiteral("dollaro.bmp")))
                    && writeBitmap(gradient(70, 58, true), out.filePath(QStringLiteral("tastoreset.bmp")))
                    && writeIcon(out.filePath(QStringLiteral("mainicon.ico")));
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
