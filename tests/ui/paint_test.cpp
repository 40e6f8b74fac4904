// SPDX-License-Identifier: MIT
// What the window puts on screen, pixel by pixel, against references
// painted here with QPainter.
#include "window_fixture.h"

#include <QPainter>
#include <QRegion>

#include <cstdlib>

#include "layout_qrect.h"
#include "messages.h"
#include "native_window.h"

namespace quorvexr {
namespace {

using testing_support::WindowTest;

QImage grabbed(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// The largest difference of any channel between two images over `area`,
// with the place where it was found.
struct Difference {
    int amount = 0;
    QPoint at;
};

Difference compare(const QImage& a, const QImage& b, const QRegion& area)
{
    Difference worst;
    for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                const int d = std::max(
                    {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
                if (d > worst.amount)
                    worst = {d, {x, y}};
            }
    return worst;
}

std::ostream& operator<<(std::ostream& out, const Difference& d)
{
    return out << "difference " << d.amount << " at (" << d.at.x() << ", " << d.at.y() << ")";
}

// Blending rounds differently from one path to another by one step at most.
constexpr int blendTolerance = 1;

TEST_F(WindowTest, TheTopRowShowsRow24OfTheBackground)
{
    const QImage screen = grabbed(window);
    const QImage sfondo = builtInPictures().sfondo;
    for (int x = 0; x < layout::clientWidth; ++x)
        ASSERT_EQ(screen.pixel(x, 0), sfondo.pixel(x, 24)) << x;
}

struct SideCase {
    const char* name;
    std::vector<int> before; // numbers clicked before the one that shows the pictures
    int number;              // shows the pair
    layout::Rect hand;
    layout::Rect money;
    QPoint fingertip;
};

class SidePictures : public WindowTest, public ::testing::WithParamInterface<SideCase> { };

// The screen after the advice equals the screen before it with the money
// and then the hand laid over it, each at its own size from its top-left
// corner and cut to its rectangle.
TEST_P(SidePictures, LieOverWhatWasThereAtTheirPlace)
{
    const SideCase& c = GetParam();
    for (int n : c.before)
        clickNumber(n);
    QImage expected = grabbed(window);
    clickNumber(c.number);
    const QImage screen = grabbed(window);

    const Pictures& pictures = builtInPictures();
    {
        QPainter painter(&expected);
        const QRect money = toQRect(c.money);
        const QRect hand = toQRect(c.hand);
        painter.drawImage(money.topLeft(), pictures.soldi, QRect(QPoint(0, 0), money.size()));
        painter.drawImage(hand.topLeft(), pictures.manoqui, QRect(QPoint(0, 0), hand.size()));
    }
    // The message and the new number's marker change too; leave them out.
    const QRegion area = QRegion(screen.rect()) - toQRect(layout::messaggi) - window.marker(c.number).rect();
    EXPECT_LE(compare(screen, expected, area).amount, blendTolerance) << compare(screen, expected, area);

    const QPoint tip = c.fingertip;
    EXPECT_GE(qAlpha(pictures.manoqui.pixel(tip - toQRect(c.hand).topLeft())), 128);
}

INSTANTIATE_TEST_SUITE_P(Table, SidePictures,
                         ::testing::Values(SideCase{"Low", {19}, 35, layout::tmanoqui1, layout::tsoldi1, {509, 303}},
                                           SideCase{"High", {}, 25, layout::tmanoqui2, layout::tsoldi2, {62, 303}}),
                         caseName);

TEST_F(WindowTest, AShownMarkerPaintsItsFrameAndLeavesItsSideColumns)
{
    const QImage before = grabbed(window);
    clickNumber(7);
    const MoneyMarker& marker = window.marker(7);
    const QRect r = marker.rect();
    for (int lap = 0; lap < 2; ++lap) {
        const QImage screen = grabbed(window);
        const int k = marker.frame();
        SCOPED_TRACE(k);
        const QImage frame = builtInPictures().dollaro.copy(46 * (k - 1), 0, 46, 27);
        for (int y = 0; y < 27; ++y)
            for (int x = 0; x < 46; ++x)
                ASSERT_EQ(screen.pixel(r.left() + 5 + x, r.top() + y), frame.pixel(x, y)) << x << ", " << y;
        const QRegion sides = QRegion(r.left(), r.top(), 5, 27) + QRegion(r.left() + 51, r.top(), 5, 27);
        EXPECT_EQ(compare(screen, before, sides).amount, 0) << compare(screen, before, sides);
        passTime(3 * MoneyMarker::frameInterval);
    }
}

// The background with the reset glyph at `glyphAt` inside the button.
QImage backgroundWithGlyph(QPoint glyphAt, const QPalette& palette)
{
    const Pictures& pictures = builtInPictures();
    QImage image(layout::clientWidth, layout::clientHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(palette.color(QPalette::Button));
    QPainter painter(&image);
    painter.drawImage(QPoint(0, layout::backgroundOffsetY), pictures.sfondo);
    painter.drawImage(toQRect(layout::tastoreset).topLeft() + glyphAt, pictures.tastoreset);
    return image;
}

TEST_F(WindowTest, TheResetGlyphSinksOnePixelWhilePressed)
{
    const QRect button = toQRect(layout::tastoreset);
    const QImage normal = grabbed(window);
    EXPECT_LE(compare(normal, backgroundWithGlyph({5, 4}, window.palette()), button).amount, blendTolerance);

    press(button.center());
    const QImage pressed = grabbed(window);
    EXPECT_LE(compare(pressed, backgroundWithGlyph({5, 5}, window.palette()), button).amount, blendTolerance)
        << compare(pressed, backgroundWithGlyph({5, 5}, window.palette()), button);
    EXPECT_GT(compare(pressed, normal, button).amount, 0);
    release(button.center());
    EXPECT_EQ(compare(grabbed(window), normal, button).amount, 0);
}

TEST(MessageBoxPaint, CutsTheTextAtTheBoxsBottomEdge)
{
    MessageBox box(toQRect(layout::messaggi));
    const QString start = QString::fromLatin1(messages::start);
    box.setText(start + u' ' + start);
    ASSERT_GT(box.lineCount(), 4); // more than the box can show
    QImage image(layout::clientWidth + 50, layout::clientHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        box.paint(painter);
    }
    bool inkInside = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = qAlpha(image.pixel(x, y)) != 0;
            if (!box.rect().contains(x, y)) {
                ASSERT_FALSE(ink) << x << ", " << y;
            }
            inkInside |= ink;
        }
    EXPECT_TRUE(inkInside);
}

// The start text ends on the fourth line, wholly inside the box: its last
// words are the player's goal.
TEST(MessageBoxPaint, TheStartTextEndsInWinInsideTheBox)
{
    MessageBox box(toQRect(layout::messaggi));
    const QString start = QString::fromLatin1(messages::start);
    box.setText(start);
    ASSERT_EQ(box.lineCount(), 4);
    const QTextLine last = box.textLayout().lineAt(3);
    EXPECT_TRUE(start.mid(last.textStart(), last.textLength()).trimmed().endsWith(QStringLiteral("Win !")))
        << start.mid(last.textStart(), last.textLength()).toStdString();
    EXPECT_LE(last.x() + last.naturalTextWidth(), box.rect().width());
    EXPECT_LE(last.y() + last.ascent(), box.rect().height()); // the baseline
}

TEST(MessageBoxPaint, EveryAdviceReadsWhole)
{
    MessageBox box(toQRect(layout::messaggi));
    for (const char* advice : {messages::spinAgain, messages::betLow, messages::betHigh, messages::reset}) {
        box.setText(QString::fromUtf8(messages::timePrefix) + QStringLiteral("23:59:59") + QString::fromUtf8(advice));
        EXPECT_LE(box.lineCount(), 3) << advice;
    }
}

TEST_F(WindowTest, EnlargingTheWindowUncoversTheButtonColourAndMovesNothing)
{
    const QImage before = grabbed(window);
    window.resize(800, 500);
    const QImage after = grabbed(window);
    const QRgb button = windowColour(window.palette()).rgb();
    EXPECT_EQ(compare(after, before, QRect(0, 0, layout::clientWidth, layout::clientHeight)).amount, 0);
    for (QPoint p : {QPoint(585, 100), QPoint(700, 10), QPoint(100, 352), QPoint(799, 499)})
        EXPECT_EQ(after.pixel(p), button) << p.x() << ", " << p.y();
    const QImage sfondo = builtInPictures().sfondo;
    EXPECT_EQ(after.pixel(584, 100), sfondo.pixel(584, 124));
    EXPECT_EQ(after.pixel(100, 351), sfondo.pixel(100, 375));
}

// The windows11 style makes the palette's Button white at 70 % opacity. The
// window paints without clearing first, so a translucent colour would blend
// over what was there and again on every repaint: its own colour is opaque,
// the same on every repaint.
TEST_F(WindowTest, TheUncoveredAreaIsOpaqueWhateverThePalette)
{
    QPalette translucent = window.palette();
    translucent.setColor(QPalette::Button, QColor(40, 120, 200, 0xB3));
    window.setPalette(translucent);
    window.resize(800, 600);
    QImage surface(window.size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::black);
    // The palette's colour made opaque; on Windows the system's own.
    const QRgb own = windowColour(translucent).rgb();
    for (int repaint = 1; repaint <= 3; ++repaint) {
        window.render(&surface, {}, {}, QWidget::RenderFlags());
        for (QPoint p : {QPoint(585, 100), QPoint(100, 352), QPoint(799, 599)})
            EXPECT_EQ(surface.pixel(p), own) << "repaint " << repaint << " at " << p.x() << ", " << p.y();
    }
}

} // namespace
} // namespace quorvexr
