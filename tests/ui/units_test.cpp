// SPDX-License-Identifier: MIT
// The small pieces of the window: time settings, bitmap reading, frame
// fitting, rounding and mnemonics.
#include "message_box.h"
#include "money_marker.h"
#include "picture_files.h"
#include "reset_button.h"
#include "time_settings.h"

#include <QFontInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace quorvexr {
namespace {

// Table-driven and direct checks of small functions that turn a value into another without opening
// a window. Time formats pass through a parameterised suite, and locales through a loop over a
// local table. The bitmap tests share one builder, which writes a valid 70-byte file in memory;
// the refusal tests then shorten it or overwrite one header field, so each input has a single
// defect. The remaining tests compare frame rectangles, rounded quotients, label texts and the
// resolved font with fixed results.
struct FormatCase {
    const char* format;
    TimeSettings expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << '"' << c.format << '"'; }

class TimeFormats : public ::testing::TestWithParam<FormatCase> { };

TEST_P(TimeFormats, GiveTheStampSettings)
{
    EXPECT_EQ(timeSettingsFromFormat(QString::fromUtf8(GetParam().format)), GetParam().expected);
}

// Quoted text must not count: the h in 'h' is no hour field, and the dot in 'Kl.' is no separator.
// A space or nothing between the fields gives ":", and a format without an hour gives
// default-constructed settings.
INSTANTIATE_TEST_SUITE_P(Table, TimeFormats,
                         ::testing::Values(FormatCase{"HH:mm:ss", {true, ":"}}, FormatCase{"h:mm:ss AP", {false, ":"}},
                                           FormatCase{"HH.mm.ss", {true, "."}}, FormatCase{"H.mm", {false, "."}},
                                           FormatCase{"'h' H:mm", {false, ":"}}, FormatCase{"'Kl.' HH.mm", {true, "."}},
                                           FormatCase{"HH mm ss", {true, ":"}}, FormatCase{"HHmmss", {true, ":"}},
                                           FormatCase{"mm:ss", {}}, FormatCase{"", {}}),
                         [](const auto& info) {
                             // The format spelled with letters only, as test names must be.
                             std::string name = "Format";
                             // The cast matters because std::isalnum is undefined for negative
                             // char values.
                             for (const char* c = info.param.format; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? std::string(1, *c) : "_";
                             // The index keeps names unique: "HH:mm:ss", "HH.mm.ss" and "HH mm ss"
                             // all become HH_mm_ss, told apart as _0, _2 and _6.
                             return name + "_" + std::to_string(info.index);
                         });

// The C locale is what a machine without any regional setting runs under;
// its own format would give "09:05:03". Every other locale is read as it is.
TEST(TimeSettingsOf, TheCLocaleGivesTheDefaultsAndOthersTheirOwnFormat)
{
    const struct {
        QLocale locale;
        TimeSettings expected;
    } rows[] = {
        {QLocale::c(), {}},
        {QLocale(QStringLiteral("POSIX")), {}},
        {QLocale(QLocale::German, QLocale::Germany), {true, ":"}},
        {QLocale(QLocale::Finnish, QLocale::Finland), {false, "."}},
        {QLocale(QLocale::English, QLocale::UnitedStates), {false, ":"}},
    };
    for (const auto& row : rows) {
        const TimeSettings got = timeSettingsOf(row.locale);
        // Fields are compared one by one, so that a failure shows which one differs and for which
        // locale.
        EXPECT_EQ(got.leadingZeroHour, row.expected.leadingZeroHour) << row.locale.name().toStdString();
        EXPECT_EQ(got.separator, row.expected.separator) << row.locale.name().toStdString();
    }
}

// A 32-bit bitmap of 2 x 2 pixels, rows bottom-up unless `topDown`.
QByteArray bitmap(bool topDown, quint16 bitsPerPixel = 32)
{
    // The 14-byte file header and the 40-byte info header. Fields not written below stay zero,
    // among them the compression field at offset 30, which means uncompressed.
    QByteArray data(54, '\0');
    data[0] = 'B';
    data[1] = 'M';
    qToLittleEndian<quint32>(54 + 16, data.data() + 2);
    qToLittleEndian<quint32>(54, data.data() + 10);
    qToLittleEndian<quint32>(40, data.data() + 14);
    qToLittleEndian<qint32>(2, data.data() + 18);
    // A negative height is how the format marks rows stored top-down.
    qToLittleEndian<qint32>(topDown ? -2 : 2, data.data() + 22);
    qToLittleEndian<quint16>(1, data.data() + 26);
    qToLittleEndian<quint16>(bitsPerPixel, data.data() + 28);
    // B, G, R, A for each pixel: first stored row, then the second.
    const unsigned char pixels[] = {0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0x80,
                                    0x70, 0x80, 0x90, 0xFF, 0xA0, 0xB0, 0xC0, 0x01};
    // The explicit size is needed because the pixels contain a zero byte. Each row is 2 x 4 = 8
    // bytes, already a multiple of four, so no padding follows.
    data.append(reinterpret_cast<const char*>(pixels), sizeof pixels);
    return data;
}

TEST(ReadBitmapWithAlpha, KeepsTheFourthByteAsStraightAlpha)
{
    const QImage bottomUp = readBitmapWithAlpha(bitmap(false));
    ASSERT_EQ(bottomUp.size(), QSize(2, 2));
    // The first stored row is the bottom one.
    EXPECT_EQ(bottomUp.pixel(0, 1), 0x00302010u);
    // Bytes 40 50 60 80 read as B, G, R, A give 0x80605040. The colours are not scaled by alpha,
    // and even the pixel with alpha 0 keeps its colour.
    EXPECT_EQ(bottomUp.pixel(1, 1), 0x80605040u);
    EXPECT_EQ(bottomUp.pixel(0, 0), 0xFF908070u);
    EXPECT_EQ(bottomUp.pixel(1, 0), 0x01C0B0A0u);

    const QImage topDown = readBitmapWithAlpha(bitmap(true));
    // The same stored pixel as at (1, 1) above, now in the top row.
    EXPECT_EQ(topDown.pixel(1, 0), 0x80605040u);
}

TEST(ReadBitmapWithAlpha, RefusesOtherAndDamagedFiles)
{
    // At 24 bits a row of 6 bytes is padded to 8, so the 16 pixel bytes still fit: only the depth
    // is a reason to refuse.
    EXPECT_TRUE(readBitmapWithAlpha(bitmap(false, 24)).isNull());
    EXPECT_TRUE(readBitmapWithAlpha(bitmap(false).chopped(1)).isNull());
    EXPECT_TRUE(readBitmapWithAlpha(bitmap(false).left(30)).isNull());
    EXPECT_TRUE(readBitmapWithAlpha(QByteArray()).isNull());
    QByteArray huge = bitmap(false);
    // A width of 2^30 at 4 bytes per pixel makes a row of 2^32 bytes, which wraps to 0 in 32-bit
    // arithmetic and could then pass a length check.
    qToLittleEndian<qint32>(1 << 30, huge.data() + 18);
    EXPECT_TRUE(readBitmapWithAlpha(huge).isNull());
    QByteArray compressed = bitmap(false);
    qToLittleEndian<quint32>(3, compressed.data() + 30);
    EXPECT_TRUE(readBitmapWithAlpha(compressed).isNull());
}

TEST(FitFrame, KeepsTheAspectRatioAndCentresWithTruncation)
{
    EXPECT_EQ(fitFrame(46, 27, 56, 27), QRect(5, 0, 46, 27));  // the marker strip's frames
    // Fitted to the width, the height would be 56 * 10 / 20 = 28, over 27. Fitted to the height,
    // the width is 54, leaving (56 - 54) / 2 = 1 on the left.
    EXPECT_EQ(fitFrame(20, 10, 56, 27), QRect(1, 0, 54, 27));  // too tall when fitted to the width
    // The height 13.5 is cut to 13, and the margin (27 - 13) / 2 is 7.
    EXPECT_EQ(fitFrame(112, 27, 56, 27), QRect(0, 7, 56, 13)); // wider than the control
    // A frame without width has no aspect ratio, and the result is a null rectangle.
    EXPECT_EQ(fitFrame(0, 27, 56, 27), QRect());
}

TEST(RoundHalfToEven, RoundsHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(roundHalfToEven(66, 2), 33);
    EXPECT_EQ(roundHalfToEven(58, 2), 29);
    // 32.5 goes down to 32 while 33.5 below goes up to 34; rounding halves upwards would give 33
    // here.
    EXPECT_EQ(roundHalfToEven(65, 2), 32);
    EXPECT_EQ(roundHalfToEven(67, 2), 34);
    EXPECT_EQ(roundHalfToEven(7, 3), 2);
    EXPECT_EQ(roundHalfToEven(8, 3), 3);
}

TEST(WithoutMnemonics, HidesSingleAmpersandsAndHalvesDoubleOnes)
{
    EXPECT_EQ(withoutMnemonics(QStringLiteral("Plain text")), QStringLiteral("Plain text"));
    EXPECT_EQ(withoutMnemonics(QStringLiteral("&Reset")), QStringLiteral("Reset"));
    EXPECT_EQ(withoutMnemonics(QStringLiteral("Black && Red")), QStringLiteral("Black & Red"));
    // Read from the left: the first two ampersands become one, the third is dropped before b, and
    // so is the last, which has nothing after it.
    EXPECT_EQ(withoutMnemonics(QStringLiteral("a&&&b&")), QStringLiteral("a&b"));
}

} // namespace
} // namespace quorvexr

namespace quorvexr {
namespace {

TEST(MessageFont, IsABoldBodoniAt23PixelsEvenWithoutBodoniMT)
{
    const QFont font = messageFont();
    // QFontInfo describes the font actually matched, whereas QFont would only repeat what was
    // requested. The prefix test accepts any family whose name starts with Bodoni.
    const QFontInfo info(font);
    EXPECT_TRUE(info.family().startsWith(QStringLiteral("Bodoni"))) << info.family().toStdString();
    EXPECT_TRUE(info.bold());
    EXPECT_EQ(info.pixelSize(), 23);
}

} // namespace
} // namespace quorvexr
