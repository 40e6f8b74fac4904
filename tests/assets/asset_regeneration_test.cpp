// SPDX-License-Identifier: MIT
// The committed pictures are what the generator draws from its sources
// today: run it into a fresh folder and compare.
#include "asset_bytes.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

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

// Qt's antialiasing and its alpha conversions round by a level differently
// with the processor's vector instructions and from one Qt version to the
// next, so the pixels are compared within that; anything drawn differently
// is far beyond it.
constexpr int roundingLevels = 2;

// Bitmaps are written by our own writer: the same header (size, format,
// dimensions) byte for byte, and the same pixels.
TEST_F(Regeneration, BitmapsMatchTheirHeaderAndPixels)
{
    constexpr int headerBytes = 14 + 40;
    for (const char* name : {"dollaro.bmp", "tastoreset.bmp", "setup_welcome.bmp", "setup_header.bmp"}) {
        const QByteArray now = fresh(name), then = committed(name);
        ASSERT_FALSE(now.isEmpty()) << name;
        EXPECT_EQ(now.left(headerBytes), then.left(headerBytes))
            << name << "'s header differs from what the generator writes";
        const int worst = worstChannelDifference(decodeBitmap32(now), decodeBitmap32(then));
        EXPECT_GE(worst, 0) << name;
        EXPECT_LE(worst, roundingLevels) << name << " differs from what the generator draws";
    }
}

// The icon, by our own writer too: the same sizes in the same order, each
// image with the same pixels.
TEST_F(Regeneration, IconHoldsTheSameImages)
{
    const QByteArray now = fresh("mainicon.ico"), then = committed("mainicon.ico");
    const std::vector<IconEntry> nowEntries = readIconDirectory(now), thenEntries = readIconDirectory(then);
    ASSERT_EQ(nowEntries.size(), thenEntries.size());
    ASSERT_FALSE(nowEntries.empty());
    for (size_t i = 0; i < nowEntries.size(); ++i) {
        const IconEntry &n = nowEntries[i], &t = thenEntries[i];
        EXPECT_EQ(std::tie(n.width, n.height, n.planes, n.bitCount), std::tie(t.width, t.height, t.planes, t.bitCount))
            << "image " << i;
        const int worst = worstChannelDifference(iconImage(now, n), iconImage(then, t));
        EXPECT_GE(worst, 0) << "image " << i;
        EXPECT_LE(worst, roundingLevels) << "the " << n.width << " px image differs from what the generator draws";
    }
}

// PNG bytes may vary with the zlib build; the pixels only by rounding.
TEST_F(Regeneration, PngsMatchTheirPixels)
{
    for (const char* name : {"manoqui.png", "soldi.png", "contact-sheet.png"}) {
        QImage now, then;
        ASSERT_TRUE(now.loadFromData(fresh(name))) << name;
        ASSERT_TRUE(then.loadFromData(committed(name))) << name;
        const int worst = worstChannelDifference(now, then);
        EXPECT_GE(worst, 0) << name;
        EXPECT_LE(worst, roundingLevels) << name << " differs from what the generator draws";
    }
}

// JPEG is lossy and its encoder may round differently elsewhere: compare the
// decoded pixels within a small tolerance.
TEST_F(Regeneration, BackgroundMatchesWithinJpegRounding)
{
    QImage now, then;
    ASSERT_TRUE(now.loadFromData(fresh("sfondo.jpg")));
    ASSERT_TRUE(then.loadFromData(committed("sfondo.jpg")));
    const int worst = worstChannelDifference(now, then);
    EXPECT_GE(worst, 0);
    EXPECT_LE(worst, 3);
}

} // namespace
} // namespace quorvexr::assettest
