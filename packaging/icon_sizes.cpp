// SPDX-License-Identifier: MIT
// Writes the images of a Windows icon file as one PNG per size, so that the
// Linux desktop gets the same icon as the window: icon_sizes ICO OUT_DIR SIZE...
// Each SIZE must be in the .ico as a square image; OUT_DIR/SIZE.png is written.
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon_sizes ICO OUT_DIR SIZE...\n");
        return EXIT_FAILURE;
    }
    const QString icoPath = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);

    // Every image of the file, by its edge length.
    QImageReader reader(icoPath, "ico");
    QMap<int, QImage> bySize;
    const int count = reader.imageCount();
    for (int index = 0; index < count; ++index) {
        if (!reader.jumpToImage(index))
            break;
        const QImage image = reader.read();
        if (!image.isNull() && image.width() == image.height())
            bySize.insert(image.width(), image);
    }
    if (bySize.isEmpty()) {
        std::fprintf(stderr, "icon_sizes: cannot read %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return EXIT_FAILURE;
    }

    // A missing size is an error rather than a rescaled copy: the desktop
    // should show the drawn image at every size it asks for.
    for (int arg = 3; arg < argc; ++arg) {
        const int size = QString::fromLocal8Bit(argv[arg]).toInt();
        const auto found = bySize.constFind(size);
        if (found == bySize.constEnd()) {
            std::fprintf(stderr, "icon_sizes: %s has no %dx%d image\n", argv[1], size, size);
            return EXIT_FAILURE;
        }
        const QString outPath = QStringLiteral("%1/%2.png").arg(outDir).arg(size);
        if (!found->save(outPath, "PNG")) {
            std::fprintf(stderr, "icon_sizes: cannot write %s\n", qPrintable(outPath));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
