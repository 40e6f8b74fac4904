// The committed pictures are exactly what the generator draws from its
// sources today: run it into a fresh folder and compare.
#include "asset_bytes.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvexr::assettest {
namespace {

class Regeneration : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        ASSERT_TRUE(folder->isValid());
        // Started directly, without a shell, so that it runs the same on Windows.
        exitCode = QProcess::execute(QStringLiteral(QUORVEXR_ASSETGEN), {folder->path()});
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static QByteArray fresh(const char* name) { return readAsset(QString::fromLatin1(name), folder->path()); }
    static QByteArray committed(const char* name) { return readAsset(QString::fromLatin1(name)); }

    static inline QTemporaryDir* folder = nullptr;
    static inline int exitCode = -1;
};

TEST_F(Regeneration, GeneratorSucceeds) { EXPECT_EQ(exitCode, 0); }

// Bitmaps and the icon are written by our own writer: byte for byte.
TEST_F(Regeneration, BitmapsAndIconMatchByteForByte)
{
    for (const char* name : {"dollaro.bmp", "tastoreset.bmp", "mainicon.ico"}) {
        const QByteArray now = fresh(name);
        ASSERT_FALSE(now.isEmpty()) << name;
        EXPECT_TRUE(now == committed(name)) << name << " differs from what the generator draws";
    }
}

// PNG bytes may vary with the zlib build; the pixels may not.
TEST_F(Regeneration, PngsMatchPixelForPixel)
{
    for (const char* name : {"manoqui.png", "soldi.png", "contact-sheet.png"}) {
        QImage now, then;
        ASSERT_TRUE(now.loadFromData(fresh(name))) << name;
        ASSERT_TRUE(then.loadFromData(committed(name))) << name;
        EXPECT_TRUE(now.convertToFormat(QImage::Format_ARGB32) == then.convertToFormat(QImage::Format_ARGB32))
            << name << " differs from what the generator draws";
    }
}

// JPEG is lossy and its encoder may round differently elsewhere: compare the
// decoded pixels within a small tolerance.
TEST_F(Regeneration, BackgroundMatchesWithinJpegRounding)
{
    QImage now, then;
    ASSERT_TRUE(now.loadFromData(fresh("sfondo.jpg")));
    ASSERT_TRUE(then.loadFromData(committed("sfondo.jpg")));
    ASSERT_EQ(now.size(), then.size());
    int worst = 0;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x) {
            const QRgb a = now.pixel(x, y), b = then.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 3);
}

} // namespace
} // namespace quorvexr::assettest
