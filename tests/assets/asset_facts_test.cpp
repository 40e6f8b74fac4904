// SPDX-License-Identifier: MIT
// The facts every committed picture must meet: sizes and formats read from
// the header bytes, transparency bounds, and what the layout shows where.
#include "asset_bytes.h"
#include "case_names.h"
#include "layout_table.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <set>

namespace quorvexr::assettest {
namespace {

// ------------------------------------------------------------ helpers

struct Box { // inclusive pixel bounds
    // Both ends count, so {0, 0, 113, 43} covers 114 by 44 pixels.
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Gives every picture the same pixel format, so the tests can read alpha and colour alike from a
// JPEG or a PNG. Bytes that do not load leave a null image, which the size assertions in the
// callers catch.
QImage loadStraight(const char* name)
{
    QImage image;
    image.loadFromData(readAsset(QString::fromLatin1(name)));
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The PNG's IHDR: width, height, bit depth, colour type.
struct PngHeader {
    std::uint32_t width, height;
    int depth, colourType;
};
// The offsets are fixed because IHDR is the first chunk: 8 bytes of signature, 4 of length and 4
// of type put the width at byte 16. The checks do not stop the function, so the file must hold at
// least 26 bytes for the last two fields.
PngHeader pngHeader(const QByteArray& file)
{
    EXPECT_TRUE(file.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(file.mid(12, 4), QByteArray("IHDR"));
    return {be32(file, 16), be32(file, 20), static_cast<std::uint8_t>(file[24]), static_cast<std::uint8_t>(file[25])};
}

// Bounds of the pixels whose alpha is at least `threshold`.
Box alphaBounds(const QImage& image, int threshold)
{
    // The box starts inside out, so the first matching pixel sets all four sides. With no match it
    // stays that way, with right and bottom at -1.
    Box b{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= threshold) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Sets outer limits only: the inner box may be smaller and need not touch them. Each side is
// checked separately, so a failure tells which one sticks out.
void expectWithin(const Box& inner, const Box& outer)
{
    EXPECT_GE(inner.left, outer.left);
    EXPECT_GE(inner.top, outer.top);
    EXPECT_LE(inner.right, outer.right);
    EXPECT_LE(inner.bottom, outer.bottom);
}

// The area is clipped to the picture first, so a box that reaches past an edge counts only the
// pixels that exist, and a null image counts 0.
int countPixels(const QImage& image, auto&& predicate, Box area)
{
    int n = 0;
    for (int y = std::max(0, area.top); y <= std::min(image.height() - 1, area.bottom); ++y)
        for (int x = std::max(0, area.left); x <= std::min(image.width() - 1, area.right); ++x)
            n += predicate(image.pixel(x, y)) ? 1 : 0;
    return n;
}

Box whole(const QImage& image) { return {0, 0, image.width() - 1, image.height() - 1}; }

// Alpha is ignored, which lets expected colours be written as plain 0xRRGGBB. The tolerance holds
// for each channel by itself and includes its limit.
bool near(QRgb c, QRgb expected, int tolerance)
{
    return std::abs(qRed(c) - qRed(expected)) <= tolerance && std::abs(qGreen(c) - qGreen(expected)) <= tolerance
           && std::abs(qBlue(c) - qBlue(expected)) <= tolerance;
}

// Colour classes of the figures on the felt.
enum class Ink { Red, Black, Green };
// The classes leave gaps between them, so blended edge pixels belong to none: red 100, green 60,
// blue 60 is neither red, black nor green.
bool isInk(QRgb c, Ink ink)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    switch (ink) {
    case Ink::Red: return r >= 150 && g <= 80 && b <= 80;
    case Ink::Black: return r <= 55 && g <= 55 && b <= 55;
    case Ink::Green: return g >= 165 && r <= 120 && g >= b + 40;
    }
    return false;
}

// Zero gives false as well, so a caller must deal with it before taking false to mean black.
constexpr bool isRedNumber(int n)
{
    constexpr std::array<int, 18> reds{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    return std::find(reds.begin(), reds.end(), n) != reds.end();
}

// ------------------------------------------------------------ sfondo.jpg

TEST(Background, IsAnEightBitColourJpegOf585x376)
{
    const QByteArray file = readAsset(QStringLiteral("sfondo.jpg"));
    ASSERT_TRUE(file.startsWith("\xFF\xD8"));
    // Walk the markers to the frame header (baseline or progressive).
    int at = 2;
    // A segment is 0xFF, a marker code and a two-byte length, high byte first. The bound covers
    // the farthest read in the body, at + 9.
    while (at + 9 < file.size() && static_cast<std::uint8_t>(file[at]) == 0xFF) {
        const int marker = static_cast<std::uint8_t>(file[at + 1]);
        const int length =
            static_cast<int>(static_cast<std::uint8_t>(file[at + 2]) << 8 | static_cast<std::uint8_t>(file[at + 3]));
        if (marker == 0xC0 || marker == 0xC2) {
            EXPECT_EQ(static_cast<std::uint8_t>(file[at + 4]), 8); // bits per sample
            // The frame header stores the height before the width; 376 is the bytes 01 78.
            EXPECT_EQ(static_cast<std::uint8_t>(file[at + 5]) << 8 | static_cast<std::uint8_t>(file[at + 6]), 376);
            EXPECT_EQ(static_cast<std::uint8_t>(file[at + 7]) << 8 | static_cast<std::uint8_t>(file[at + 8]), 585);
            EXPECT_EQ(static_cast<std::uint8_t>(file[at + 9]), 3); // Y Cb Cr: colour, no alpha
            return;
        }
        // The length includes its own two bytes but not the two of the marker: a segment at 2 with
        // length 16 is followed by one at 20.
        at += 2 + length;
    }
    FAIL() << "no frame header found";
}

TEST(Background, GroundRunsFromRedThroughOrangeToYellow)
{
    const QImage bg = loadStraight("sfondo.jpg");
    ASSERT_EQ(bg.size(), QSize(585, 376));
    struct Sample {
        int x, y;
        QRgb colour;
    };
    // The points lie one pixel inside the picture's edges. JPEG is lossy, so colours are compared
    // with a margin: a red of 253 accepts 237 and up.
    for (const Sample& s : {Sample{1, 1, 0xFD130C}, Sample{1, 374, 0xFA3F0A}, Sample{292, 1, 0xF66A08},
                            Sample{583, 1, 0xF3A505}, Sample{583, 374, 0xF1D905}}) {
        EXPECT_TRUE(near(bg.pixel(s.x, s.y), s.colour, 16))
            << "at " << s.x << "," << s.y << ": " << std::hex << (bg.pixel(s.x, s.y) & 0xFFFFFF);
    }
}

TEST(Background, ComputerHasABlueScreenAndStaysInItsCorner)
{
    const QImage bg = loadStraight("sfondo.jpg");
    const QRgb screen = bg.pixel(150, 75);
    // The lead of blue over the other channels is tested, not its level, so a darker or lighter
    // screen still passes.
    EXPECT_GT(qBlue(screen), qRed(screen) + 60);
    EXPECT_GT(qBlue(screen), qGreen(screen) + 30);
    // Nothing grey or blue (the computer's colours) outside its box in the
    // upper part of the picture: the ground there is red to yellow.
    const Box computer{52 - 4, 31 - 4, 187 + 4, 182 + 6};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 585; ++x) {
            if (computer.contains(x, y))
                continue;
            const QRgb c = bg.pixel(x, y);
            // In grey or blue, red does not lead blue by this much. The assertion ends the test at
            // the first bad pixel; otherwise a wrong picture could report nearly every one of the
            // 117,000 points scanned.
            ASSERT_GT(qRed(c), qBlue(c) + 120) << "at " << x << "," << y;
        }
}

// Accepts green felt and near-white pixels. The yellow ground fails both tests, since its green
// does not exceed its red and its blue is low.
bool isTable(QRgb c) { return qGreen(c) > qRed(c) + 20 || (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200); }

TEST(Background, TableEdgesLieWhereTheWindowExpectsThem)
{
    const QImage bg = loadStraight("sfondo.jpg");
    // Finds the first table pixel at or below a starting row. The -1 for no hit lies far outside
    // the expected range, so a missing edge fails the test.
    auto firstDown = [&](int x, int from) {
        for (int y = from; y < bg.height(); ++y)
            if (isTable(bg.pixel(x, y)))
                return y;
        return -1;
    };
    // Scans from the bottom row upwards, so it finds the table's lowest pixel in a column even if
    // other colours interrupt the table above it.
    auto lastUp = [&](int x) {
        for (int y = bg.height() - 1; y >= 0; --y)
            if (isTable(bg.pixel(x, y)))
                return y;
        return -1;
    };
    // Three columns spread over the width show that the edge is level. The scan starts at row 190,
    // just under the box allowed for the computer, which ends at row 188.
    for (int x : {60, 300, 540})
        EXPECT_NEAR(firstDown(x, 190), 208, 5) << "top edge at x " << x;
    int left = -1;
    // The loop ends at the first hit, so left holds the outermost table column, or -1 if the first
    // 100 columns have none.
    for (int x = 0; x < 100 && left < 0; ++x)
        if (isTable(bg.pixel(x, 290)))
            left = x;
    EXPECT_NEAR(left, 5, 5) << "left side at y 290";
    EXPECT_NEAR(lastUp(300), 357, 4) << "diamond field";
    // The difference must be at least four rows: if the field ends at row 357, column 150 may
    // reach row 353 at most.
    EXPECT_LT(lastUp(150), lastUp(300) - 3) << "the diamond field reaches lower than its neighbours";
    // The zero cell reaches the right edge.
    EXPECT_TRUE(isTable(bg.pixel(584, 260)));
}

TEST(Background, EveryNumberShowsItsColourUnderItsHotspot)
{
    const QImage bg = loadStraight("sfondo.jpg");
    // The number is also the index into the hotspot table, so entries 0 to 36 must stay in number
    // order.
    for (int n = 0; n <= 36; ++n) {
        SCOPED_TRACE("number " + std::to_string(n));
        const layout::Rect h = layout::hotspots[static_cast<std::size_t>(n)];
        // The hotspot in image rows, cut to the picture.
        const Box cell{h.left, h.top - layout::backgroundOffsetY, std::min(h.right(), bg.width()) - 1,
                       h.bottom() - layout::backgroundOffsetY - 1};
        // Zero is sorted out first because isRedNumber() would make it black.
        const Ink expected = n == 0 ? Ink::Green : isRedNumber(n) ? Ink::Red : Ink::Black;
        // Indexed by the value of Ink, so the array needs one place for each enumerator, numbered
        // from 0.
        std::array<int, 3> counts{};
        for (Ink ink : {Ink::Red, Ink::Black, Ink::Green})
            counts[static_cast<std::size_t>(ink)] = countPixels(
                bg, [ink](QRgb c) { return isInk(c, ink); }, cell);
        const int mine = counts[static_cast<std::size_t>(expected)];
        EXPECT_GE(mine, 25);
        for (Ink other : {Ink::Red, Ink::Black, Ink::Green}) {
            if (other != expected) {
                // Each other colour must stay under a fifth of the expected one: with 100 expected
                // pixels, 19 of another pass and 20 fail.
                EXPECT_LT(counts[static_cast<std::size_t>(other)] * 5, mine);
            }
        }

        // The figure's ink is centred on the hotspot across, and sits in it.
        long sumX = 0, sumY = 0;
        // Adds up the positions of the same pixels that were counted in mine, which can therefore
        // serve as the divisor for their mean.
        for (int y = cell.top; y <= cell.bottom; ++y)
            for (int x = cell.left; x <= cell.right; ++x)
                if (isInk(bg.pixel(x, y), expected)) {
                    sumX += x;
                    sumY += y;
                }
        // The minimum checked above does not stop the test, so a cell without ink still gets here
        // and would divide by zero.
        if (mine > 0) {
            EXPECT_NEAR(static_cast<double>(sumX) / mine, (cell.left + cell.right) / 2.0, 4.0);
            EXPECT_NEAR(static_cast<double>(sumY) / mine, (cell.top + cell.bottom) / 2.0, 6.0);
        }
    }
}

// ------------------------------------------------------------ manoqui.png

TEST(Hand, IsAnRgbaPngOf160x239)
{
    // Depth and colour type have to be read from the file's header, because loadStraight()
    // converts every picture to ARGB32 and hides them.
    const PngHeader h = pngHeader(readAsset(QStringLiteral("manoqui.png")));
    EXPECT_EQ(h.width, 160u);
    EXPECT_EQ(h.height, 239u);
    EXPECT_EQ(h.depth, 8);
    EXPECT_EQ(h.colourType, 6); // RGBA
}

TEST(Hand, SolidOnlyInItsBoxWithSoftEdgesAndEmptyBottomRows)
{
    const QImage hand = loadStraight("manoqui.png");
    // The fixed pixel positions read below exist only in a picture of this size, so a mismatch
    // must end the test here.
    ASSERT_EQ(hand.size(), QSize(160, 239));
    expectWithin(alphaBounds(hand, 128), {63, 79, 132, 223});
    // Soft edges around the solid part, and nothing farther out.
    EXPECT_GT(countPixels(
                  hand, [](QRgb c) { return qAlpha(c) > 0 && qAlpha(c) < 128; }, whole(hand)),
              150);
    // A threshold of 1 takes in even the faintest pixel, so everything visible must lie within x
    // 55 to 140 and y 71 to 231.
    expectWithin(alphaBounds(hand, 1), {63 - 8, 79 - 8, 132 + 8, 223 + 8});
    // The box is the last five of the 239 rows, across the full width.
    EXPECT_EQ(countPixels(hand, [](QRgb c) { return qAlpha(c) != 0; }, {0, 234, 159, 238}), 0);
    // Light pink skin.
    const QRgb skin = hand.pixel(100, 120);
    EXPECT_EQ(qAlpha(skin), 255);
    EXPECT_GT(qRed(skin), 220);
    EXPECT_GT(qRed(skin), qGreen(skin) + 15);
    // Green may be up to 9 below blue, which allows a pink that leans slightly towards blue.
    EXPECT_GT(qGreen(skin), qBlue(skin) - 10);
}

TEST(Hand, FingertipIsTheLowestSolidPointAt78x223)
{
    const QImage hand = loadStraight("manoqui.png");
    // The two checks work together: row 223 is the last with solid pixels, and x 78 is one of
    // them.
    EXPECT_GE(qAlpha(hand.pixel(78, 223)), 128);
    EXPECT_EQ(alphaBounds(hand, 128).bottom, 223);
    // A finger, not the fist: the solid part of the tip's rows is narrow
    // and centred near x 78.
    for (int y : {212, 218}) {
        // left keeps the first solid column and right the last, so the width includes any gaps
        // between them. In a row without solid pixels both stay -1, and the check of the centre
        // fails.
        int left = -1, right = -1;
        for (int x = 0; x < hand.width(); ++x)
            if (qAlpha(hand.pixel(x, y)) >= 128) {
                if (left < 0)
                    left = x;
                right = x;
            }
        EXPECT_LE(right - left + 1, 22) << "row " << y;
        EXPECT_NEAR((left + right) / 2.0, 78, 3) << "row " << y;
    }
}

// ------------------------------------------------------------ soldi.png

TEST(Money, IsAnRgbaPngOf114x86SolidOnlyInItsBox)
{
    const PngHeader h = pngHeader(readAsset(QStringLiteral("soldi.png")));
    EXPECT_EQ(h.width, 114u);
    EXPECT_EQ(h.height, 86u);
    EXPECT_EQ(h.depth, 8);
    EXPECT_EQ(h.colourType, 6);
    const QImage money = loadStraight("soldi.png");
    // The box limits only pixels of at least half opacity. The softer ones are not bounded here
    // but counted next, to show that the edge is not a hard cut.
    expectWithin(alphaBounds(money, 128), {8, 11, 105, 72});
    EXPECT_GT(countPixels(
                  money, [](QRgb c) { return qAlpha(c) > 0 && qAlpha(c) < 128; }, whole(money)),
              100);
}

TEST(Money, TopHalfAloneShowsNotesAndTheYellowBand)
{
    const QImage money = loadStraight("soldi.png");
    const Box seen{0, 0, 113, 43}; // what the window shows at its start size
    EXPECT_GT(countPixels(
                  money, [](QRgb c) { return qAlpha(c) == 255; }, seen),
              1200);
    // Only fully opaque pixels count, so blended edges do not add to either colour.
    auto yellow = [](QRgb c) { return qAlpha(c) == 255 && qRed(c) > 200 && qGreen(c) > 150 && qBlue(c) < 110; };
    // Green must be the highest channel or tie for it, so neutral grey passes too. No pixel is in
    // both classes: a yellow one whose green reaches its red has green over 200 and blue under
    // 110, a gap too wide for this test.
    auto greyGreen = [](QRgb c) {
        return qAlpha(c) == 255 && qGreen(c) >= qRed(c) && qGreen(c) >= qBlue(c) && qGreen(c) - qBlue(c) < 60;
    };
    EXPECT_GT(countPixels(money, yellow, seen), 40);
    EXPECT_GT(countPixels(money, greyGreen, seen), 600);
}

// ------------------------------------------------------------ bitmaps

struct BitmapCase {
    const char* name;
    int width, height;
    // Written out in the table as an independent figure to hold the file against: 368 x 27 pixels
    // of 4 bytes make 39744.
    std::uint32_t pixelBytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BitmapCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const BitmapCase& c, std::ostream* out) { *out << c.name; }

class Bitmap : public ::testing::TestWithParam<BitmapCase> { };

TEST_P(Bitmap, HeaderIs32BitUncompressedBottomUp)
{
    const BitmapCase c = GetParam();
    const QByteArray file = readAsset(QString::fromLatin1(c.name));
    ASSERT_TRUE(file.startsWith("BM"));
    const std::uint32_t offset = le32(file, 10);
    EXPECT_EQ(le32(file, 2), static_cast<std::uint32_t>(file.size()));
    // The pixels start right after the two headers, 14 bytes for the file and 40 for the picture.
    EXPECT_EQ(offset, 54u);
    const InfoHeader h = readInfoHeader(file, 14);
    EXPECT_EQ(h.size, 40u); // BITMAPINFOHEADER
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.height, c.height); // positive: bottom-up
    EXPECT_EQ(h.planes, 1u);
    EXPECT_EQ(h.bitCount, 32u);
    EXPECT_EQ(h.compression, 0u); // BI_RGB
    EXPECT_EQ(h.imageSize, c.pixelBytes);
    // Equality rules out both a truncated file and extra bytes after the last row.
    EXPECT_EQ(static_cast<std::uint32_t>(file.size()) - offset, c.pixelBytes);
}

INSTANTIATE_TEST_SUITE_P(Assets, Bitmap,
                         ::testing::Values(BitmapCase{"dollaro.bmp", 368, 27, 39744},
                                           BitmapCase{"tastoreset.bmp", 70, 58, 16240},
                                           // The setup's, twice NSIS's 164 x 314 and 150 x 57.
                                           BitmapCase{"setup_welcome.bmp", 328, 628, 823936},
                                           BitmapCase{"setup_header.bmp", 300, 114, 136800}),
                         caseName);

// Frames are numbered from 1 and are 46 pixels wide: frame 3 starts at x 92, and frame 8 ends at
// the strip's width of 368.
QImage markerFrame(const QImage& strip, int k) { return strip.copy(46 * (k - 1), 0, 46, 27); }

// Adds up the colour differences of all pixels and leaves alpha out. Both images must have the
// same size, because b is read at the coordinates of a.
long frameDifference(const QImage& a, const QImage& b)
{
    long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum;
}

TEST(MarkerStrip, EightOpaqueFramesOfANoteOnWhite)
{
    const QImage strip = decodeBitmap32(readAsset(QStringLiteral("dollaro.bmp")));
    ASSERT_EQ(strip.size(), QSize(368, 27));
    // decodeBitmap32() keeps the fourth byte of each pixel as alpha, so this checks that the file
    // stores 255 there throughout.
    EXPECT_EQ(countPixels(
                  strip, [](QRgb c) { return qAlpha(c) != 255; }, whole(strip)),
              0);
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const QImage f = markerFrame(strip, k);
        for (const QPoint corner : {QPoint(0, 0), QPoint(45, 0), QPoint(0, 26), QPoint(45, 26)})
            EXPECT_EQ(f.pixel(corner) & 0xFFFFFF, 0xFFFFFFu);
        // The note fills the middle: grey-green paper, a dark portrait and a green seal.
        EXPECT_GT(countPixels(
                      f, [](QRgb c) { return qGreen(c) > qBlue(c) + 8 && qGreen(c) < 245; }, whole(f)),
                  400);
        // Looks for the seal only in the right part of the frame, and asks for a stronger green
        // than the paper test above.
        EXPECT_GT(countPixels(f, [](QRgb c) { return qGreen(c) > 110 && qGreen(c) > qRed(c) + 50; }, {28, 5, 42, 22}),
                  6);
    }
}

TEST(MarkerStrip, FramesWaveInALoopWithoutAJump)
{
    const QImage strip = decodeBitmap32(readAsset(QStringLiteral("dollaro.bmp")));
    std::vector<long> steps;
    // The remainder closes the loop: frame 7 is compared with 8, and frame 8 with 1.
    for (int k = 1; k <= 8; ++k)
        steps.push_back(frameDifference(markerFrame(strip, k), markerFrame(strip, k % 8 + 1)));
    const auto [least, most] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_GT(*least, 0) << "every frame differs from the next";
    // The steps are judged against each other, not against a fixed size: if the smallest is 1000,
    // the largest must be under 2000.
    EXPECT_LT(*most, *least * 2) << "frame 8 to 1 must be a step like the others";
    // A wave, not noise: frames half a period apart differ more than neighbours.
    EXPECT_GT(frameDifference(markerFrame(strip, 1), markerFrame(strip, 5)), *most);
}

TEST(ResetGlyph, VisibleBoundsAndAlphaCounts)
{
    const QImage glyph = decodeBitmap32(readAsset(QStringLiteral("tastoreset.bmp")));
    ASSERT_EQ(glyph.size(), QSize(70, 58));
    // With a threshold of 1 the bounds cover every pixel that is visible at all, not just the
    // solid ones.
    expectWithin(alphaBounds(glyph, 1), {0, 2, 68, 56});
    const int transparent = countPixels(
        glyph, [](QRgb c) { return qAlpha(c) == 0; }, whole(glyph));
    const int opaque = countPixels(
        glyph, [](QRgb c) { return qAlpha(c) == 255; }, whole(glyph));
    // The margin is about a tenth of the count, so 1007 to 1231 transparent pixels pass.
    EXPECT_NEAR(transparent, 1119, 112);
    EXPECT_NEAR(opaque, 2373, 237);
    // 4060 is 70 x 58, all pixels of the glyph. What remains is partly transparent, and there must
    // be some; at the two expected counts it would be 568.
    EXPECT_GT(4060 - transparent - opaque, 0);
}

TEST(ResetGlyph, AlphaIsStraightAndTheButtonIsRedWithABlueVioletLabel)
{
    const QImage glyph = decodeBitmap32(readAsset(QStringLiteral("tastoreset.bmp")));
    // Premultiplied colour can never exceed its alpha; straight colour does.
    EXPECT_GT(
        countPixels(
            glyph,
            [](QRgb c) {
                // At alpha 100 a premultiplied channel is at most 100, so a pixel whose red is 130
                // can only be straight. The margin of 20 keeps near ties from counting.
                return qAlpha(c) > 0 && qAlpha(c) < 200 && std::max({qRed(c), qGreen(c), qBlue(c)}) > qAlpha(c) + 20;
            },
            whole(glyph)),
        20);
    const QRgb body = glyph.pixel(40, 32);
    EXPECT_GT(qRed(body), 150);
    EXPECT_LT(qGreen(body), 90);
    EXPECT_LT(qBlue(body), 90);
    EXPECT_GT(
        countPixels(glyph,
                    [](QRgb c) { return qAlpha(c) == 255 && qBlue(c) > 150 && qBlue(c) > qRed(c) && qGreen(c) < 110; },
                    {0, 2, 69, 24}),
        30);
}

// ------------------------------------------------------------ mainicon.ico

TEST(Icon, HoldsEverySizeAt32BitsWithAlpha)
{
    const QByteArray file = readAsset(QStringLiteral("mainicon.ico"));
    EXPECT_EQ(le16(file, 0), 0u);
    EXPECT_EQ(le16(file, 2), 1u); // icon, not cursor
    const std::vector<IconEntry> entries = readIconDirectory(file);
    std::set<int> sizes;
    for (const IconEntry& e : entries) {
        SCOPED_TRACE("size " + std::to_string(e.width));
        sizes.insert(e.width);
        EXPECT_EQ(e.width, e.height);
        EXPECT_EQ(e.bitCount, 32u);
        // Checked before the bytes are cut out, because mid() would return a shortened piece
        // without complaint. The assertion ends the whole test, not just this entry.
        ASSERT_LE(e.offset + e.bytes, static_cast<std::uint32_t>(file.size()));
        const QByteArray data = file.mid(static_cast<int>(e.offset), static_cast<int>(e.bytes));
        // Only the uncompressed entries have this header and a mask. PNG entries go straight to
        // the picture checks below.
        if (!data.startsWith("\x89PNG")) {
            const InfoHeader h = readInfoHeader(data, 0);
            EXPECT_EQ(h.size, 40u);
            EXPECT_EQ(h.width, e.width);
            EXPECT_EQ(h.height, 2 * e.height); // colour rows and mask rows
            EXPECT_EQ(h.bitCount, 32u);
            EXPECT_EQ(h.compression, 0u);
            // The mask has one bit per pixel, with rows padded to four bytes: 16 pixels take 4
            // bytes and 48 take 8.
            const int maskRow = (e.width + 31) / 32 * 4;
            // The header, colour rows and mask rows must fill the entry exactly. At size 16 that
            // is 40 + 1024 + 64 = 1128 bytes.
            EXPECT_EQ(e.bytes, static_cast<std::uint32_t>(40 + e.width * e.height * 4 + maskRow * e.height));
        }
        // A picture on a transparent ground.
        const QImage image = iconImage(file, e);
        ASSERT_EQ(image.size(), QSize(e.width, e.height));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        const int covered = countPixels(
            image, [](QRgb c) { return qAlpha(c) >= 128; }, whole(image));
        // The limits scale with the size: at 16 pixels, more than 64 and fewer than 230 of the 256
        // must be covered.
        EXPECT_GT(covered, e.width * e.height / 4);
        EXPECT_LT(covered, e.width * e.height * 9 / 10);
        EXPECT_GT(countPixels(
                      image, [](QRgb c) { return qAlpha(c) > 0 && qAlpha(c) < 255; }, whole(image)),
                  0);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 64, 128, 256}));
    // The set merges duplicates, so the number of entries is needed to notice a size that is
    // stored twice.
    EXPECT_EQ(entries.size(), 6u);
}

TEST(Icon, MaskMarksExactlyTheTransparentPixels)
{
    const QByteArray file = readAsset(QStringLiteral("mainicon.ico"));
    for (const IconEntry& e : readIconDirectory(file)) {
        const QByteArray data = file.mid(static_cast<int>(e.offset), static_cast<int>(e.bytes));
        if (data.startsWith("\x89PNG"))
            continue;
        // Decoded directly from the entry's data, since the mask is read from the same bytes right
        // after the colour rows.
        const QImage image = decodeBgraRows(data, 40, e.width, e.height);
        const int maskStart = 40 + e.width * e.height * 4;
        const int maskRow = (e.width + 31) / 32 * 4;
        int wrong = 0;
        for (int row = 0; row < e.height; ++row)
            for (int x = 0; x < e.width; ++x) {
                // The leftmost pixel is the highest bit of its byte: x 10 is bit 0x20 of byte 1.
                const bool set = static_cast<std::uint8_t>(data[maskStart + row * maskRow + x / 8]) & (0x80 >> (x % 8));
                // Mask rows run bottom-up like the colour rows, so stored row 0 belongs to the
                // last image line. The bit must be set exactly where alpha is 0; a faint pixel
                // counts as visible.
                wrong += set != (qAlpha(image.pixel(x, e.height - 1 - row)) == 0) ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0) << "size " << e.width;
    }
}

TEST(Icon, SmallSizesAreDrawnOnTheirOwnNotShrunk)
{
    const QByteArray file = readAsset(QStringLiteral("mainicon.ico"));
    QImage big, small;
    for (const IconEntry& e : readIconDirectory(file)) {
        // The two images are picked by width, so the order of the directory does not matter.
        if (e.width == 256)
            big = iconImage(file, e);
        if (e.width == 16)
            small = iconImage(file, e);
    }
    ASSERT_FALSE(big.isNull());
    ASSERT_FALSE(small.isNull());
    // Scaling averages neighbouring pixels. In premultiplied form transparent ones carry no
    // colour, so whatever is stored under them cannot tint the edges.
    const QImage shrunk = big.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Brought to the same premultiplied form, so invisible colour does not count as a difference.
    const QImage own = small.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    long difference = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb p = own.pixel(x, y), q = shrunk.pixel(x, y);
            difference += std::abs(qAlpha(p) - qAlpha(q)) + std::abs(qRed(p) - qRed(q))
                          + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // 256 is the number of pixels, so this is the mean over the image of the four channel
    // differences added together. The division drops the fraction, so the sum must reach 3328, or
    // 13 per pixel.
    EXPECT_GT(difference / 256, 12) << "the 16-pixel image is the big one scaled down";
}

} // namespace
} // namespace quorvexr::assettest
