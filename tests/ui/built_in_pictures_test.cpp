// SPDX-License-Identifier: MIT
// The pictures built into the program are the picture files' own pixels as
// Qt decodes them where the tests run, each in the format drawn fastest.
#include <QFile>
#include <QIcon>
#include <QPixmap>

#include <gtest/gtest.h>

#include "picture_files.h"
#include "pictures.h"

namespace quorvexr {
namespace {

QString assetPath(const char* name) { return QStringLiteral(QUORVEXR_ASSETS_DIR "/") + QLatin1String(name); }

QImage decodedBitmap(const char* name)
{
    QFile file(assetPath(name));
    return file.open(QIODevice::ReadOnly) ? readBitmapWithAlpha(file.readAll()) : QImage();
}

void expectSamePixels(const QImage& built, const QImage& decoded, const char* name)
{
    SCOPED_TRACE(name);
    ASSERT_FALSE(decoded.isNull());
    ASSERT_EQ(built.size(), decoded.size());
    EXPECT_TRUE(built == decoded.convertToFormat(built.format()));
}

TEST(BuiltInPictures, AreThePixelsOfThePictureFiles)
{
    const Pictures built = builtInPictures();
    const struct {
        const char* name;
        QImage built;
        QImage decoded;
        QImage::Format format;
    } rows[] = {
        {"sfondo.jpg", built.sfondo, QImage(assetPath("sfondo.jpg")), QImage::Format_RGB32},
        {"manoqui.png", built.manoqui, QImage(assetPath("manoqui.png")), QImage::Format_ARGB32_Premultiplied},
        {"soldi.png", built.soldi, QImage(assetPath("soldi.png")), QImage::Format_ARGB32_Premultiplied},
        // Stored with an alpha byte that is 255 everywhere: drawn as opaque.
        {"dollaro.bmp", built.dollaro, decodedBitmap("dollaro.bmp"), QImage::Format_RGB32},
        {"tastoreset.bmp", built.tastoreset, decodedBitmap("tastoreset.bmp"), QImage::Format_ARGB32_Premultiplied},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.built.format(), row.format) << row.name;
        expectSamePixels(row.built, row.decoded, row.name);
    }
}

TEST(BuiltInPictures, TheIconHoldsEverySizeOfTheIconFile)
{
    const QIcon built = builtInPictures().icon;
    const QIcon decoded(assetPath("mainicon.ico"));
    ASSERT_EQ(built.availableSizes(), decoded.availableSizes());
    ASSERT_EQ(built.availableSizes().size(), 6);
    // Kept with straight alpha, as the window systems take icons; compared
    // premultiplied, as Qt holds the icon file's pixmaps.
    for (const QSize& size : decoded.availableSizes()) {
        const QImage image = built.pixmap(size).toImage();
        EXPECT_EQ(image.format(), QImage::Format_ARGB32);
        expectSamePixels(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), decoded.pixmap(size).toImage(),
                         qPrintable(QStringLiteral("%1 px").arg(size.width())));
    }
}

} // namespace
} // namespace quorvexr
