// SPDX-License-Identifier: MIT
// End-to-end test of the real program in a real X server, used as a player
// uses it: a private Xvfb, the quorvexr binary, real mouse events from
// xdotool and screenshots from ImageMagick's import.
//
// The pictures are not compared against colours of their own (they are
// redrawn independently of this test): every check compares screenshots
// with each other, region by region, using the window's coordinate table.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegion>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "clicks_during_pause.h"
#include "layout_table.h"
#include "screen_regions.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using namespace quorvexr::e2e;
namespace layout = quorvexr::layout;

// Keeps the screenshots of the key moments next to the test binary, for the
// README (screenshot.png) and for looking at when a check fails.
void keep(const QImage& image, const char* name)
{
    keepScreenshot(
        image, QFileInfo(QStringLiteral(QUORVEXR_E2E_SCREENSHOT)).dir().filePath(QStringLiteral("e2e-shots")), name);
}

// The program on a fresh X server, with no window manager, under the given arguments.
std::string startProgram(Session& session, const QStringList& arguments = {})
{
    QProcessEnvironment xcb;
    xcb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return session.start(QStringLiteral(QUORVEXR_PROGRAM), arguments, xcb);
}

// ---------------------------------------------------------------------------

TEST(EndToEnd, APlayersRound)
{
    // Preconditions on the table: the points aimed at reach the intended item.
    for (int n : {0, 7, 9}) {
        const QPoint p = hotspotPoint(n);
        for (int m = n + 1; m <= 36; ++m)
            ASSERT_FALSE(toQRect(layout::hotspots[size_t(m)]).contains(p))
                << "the centre of hotspot " << n << " lies under hotspot " << m;
    }
    const QPoint resetPoint = toQRect(layout::tastoreset).center();
    for (int m = 0; m <= 36; ++m)
        ASSERT_FALSE(toQRect(layout::hotspots[size_t(m)]).contains(resetPoint))
            << "the centre of RESET lies under hotspot " << m;

    // Regions. The right-hand hand overlaps the message box, markers 7 and 9
    // and the money pile, so each check uses only the part that no other
    // changing item covers.
    const QRegion message(toQRect(layout::messaggi));
    const QRegion handRight = QRegion(clipped(layout::tmanoqui1));
    const QRegion moneyRight = QRegion(clipped(layout::tsoldi1));
    const QRegion handLeft = QRegion(clipped(layout::tmanoqui2));
    const QRegion moneyLeft = QRegion(clipped(layout::tsoldi2));
    const QRegion button(toQRect(layout::tastoreset));
    const QRegion marker7 = QRegion(paintedRect(7));
    const QRegion marker9 = QRegion(paintedRect(9));
    const QRegion marker7Bare = marker7 - handRight;
    const QRegion marker9Bare = marker9 - handRight;
    const QRegion handRightBare =
        handRight - message - toQRect(layout::markerRect(7)) - toQRect(layout::markerRect(9)) - moneyRight;
    const QRegion moneyRightBare = moneyRight - handRight;
    const QRegion messageBare = message - handRight;
    const QRegion handRightBelowMessage = handRight - message;
    // Background that no item ever covers (hotspots paint nothing).
    QRegion background(clientRect);
    for (const layout::Rect& r :
         {layout::messaggi, layout::tastoreset, layout::tmanoqui1, layout::tmanoqui2, layout::tsoldi1, layout::tsoldi2})
        background -= toQRect(r);
    for (int n = 1; n <= 36; ++n)
        background -= toQRect(layout::markerRect(n));
    ASSERT_GT(area(background), 1000) << "too little uncovered background to watch: " << describe(background);
    ASSERT_FALSE(marker7Bare.isEmpty());
    ASSERT_FALSE(marker9Bare.isEmpty());
    ASSERT_FALSE(handRightBare.isEmpty());
    ASSERT_FALSE(moneyRightBare.isEmpty());

    Session session;
    const std::string problem = startProgram(session);
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_EQ(session.size(), clientRect.size()) << "client area of the window on the screen";
    std::printf("window client area at screen (%d, %d)\n", session.origin().x(), session.origin().y());
    // No window manager runs, so there is no frame: the client area sits where the frame would.
    EXPECT_EQ(session.origin(), QPoint(layout::framePosition.x, layout::framePosition.y))
        << "window position on the screen";

    const std::optional<QImage> startShot = settledStartScreen(session, 15s);
    ASSERT_TRUE(startShot) << "the start screen did not settle within 15 s";
    const QImage start = *startShot;
    keep(start, "1-start");

    // ---- 1. Click 7, then 9: the markers, the right-hand advice and the message.
    {
        SCOPED_TRACE("click 7 then 9");
        ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(7)));
        const auto after7 =
            session.shotWhen([&](const QImage& s) { return countDiffering(start, s, marker7Bare) > 0; }, 10s);
        ASSERT_TRUE(after7) << "marker 7 did not appear within 10 s of clicking 7";
        EXPECT_TRUE(regionUnchanged(start, *after7, handRightBare)) << "right-hand hand after one number";

        ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(9)));
        const auto round = session.shotWhen(
            [&](const QImage& s) {
                return countDiffering(start, s, marker9Bare) > 0 && countDiffering(start, s, handRightBare) > 0
                       && countDiffering(start, s, moneyRightBare) > 0 && countDiffering(*after7, s, messageBare) > 0;
            },
            10s);
        ASSERT_TRUE(round) << "the 1-18 advice did not appear within 10 s of clicking 9";
        keep(*round, "2-round");
        round->save(QStringLiteral(QUORVEXR_E2E_SCREENSHOT));

        EXPECT_TRUE(regionChanged(start, *round, marker7Bare)) << "marker 7's painted area (beside the hand)";
        EXPECT_TRUE(regionChanged(start, *round, marker9Bare)) << "marker 9's painted area (beside the hand)";
        EXPECT_TRUE(regionChanged(start, *round, handRightBare)) << "right-hand hand Tmanoqui1";
        EXPECT_TRUE(regionChanged(start, *round, moneyRightBare)) << "right-hand money Tsoldi1";
        EXPECT_TRUE(regionUnchanged(start, *round, handLeft)) << "left-hand hand Tmanoqui2";
        EXPECT_TRUE(regionUnchanged(start, *round, moneyLeft)) << "left-hand money Tsoldi2";
        EXPECT_TRUE(regionChanged(start, *round, messageBare)) << "message box (beside the hand)";
        EXPECT_TRUE(regionUnchanged(start, *round, background)) << "uncovered background";
        EXPECT_TRUE(regionUnchanged(start, *round, button)) << "RESET button";
    }

    // ---- 2. The markers wave: screenshots in a row differ in marker 7, the background stays.
    {
        SCOPED_TRACE("waving marker");
        std::vector<QImage> series;
        bool waved = false;
        const auto begin = Clock::now();
        while (series.size() < 20 && (series.size() < 4 || !waved) && Clock::now() - begin < 8s) {
            series.push_back(session.shot());
            ASSERT_FALSE(series.back().isNull());
            if (series.size() >= 2 && countDiffering(series[series.size() - 2], series.back(), marker7) > 0)
                waved = true;
        }
        const double interval = msSince(begin) / double(series.size());
        std::printf("waving: %zu screenshots, %.0f ms apart on average\n", series.size(), interval);
        EXPECT_TRUE(waved) << series.size() << " screenshots about " << interval
                           << " ms apart all show the same pixels in marker 7's painted area " << describe(marker7);
        for (size_t i = 1; i < series.size(); ++i) {
            EXPECT_TRUE(regionUnchanged(series[0], series[i], background))
                << "uncovered background, screenshot " << i << " of the series";
            EXPECT_TRUE(regionUnchanged(series[0], series[i], handRightBelowMessage - marker7 - marker9))
                << "right-hand hand (still), screenshot " << i << " of the series";
        }
    }

    // ---- 3. RESET: held, the glyph sits one pixel lower; released, the round is cleared.
    QImage afterReset;
    {
        SCOPED_TRACE("press and hold RESET, then release");
        ASSERT_TRUE(session.mouse({}, resetPoint));
        const QImage released = session.shot();
        ASSERT_FALSE(released.isNull());
        EXPECT_TRUE(regionUnchanged(start, released, button)) << "RESET under the pointer looks as at the start";

        ASSERT_TRUE(session.mouse({QStringLiteral("mousedown"), QStringLiteral("1")}));
        const auto held =
            session.shotWhen([&](const QImage& s) { return countDiffering(released, s, button) > 0; }, 10s);
        if (!held)
            session.mouse({QStringLiteral("mouseup"), QStringLiteral("1")});
        ASSERT_TRUE(held) << "the RESET button did not change within 10 s of pressing it";
        keep(*held, "3-held");

        // The rows of the button that changed hold the glyph (in either
        // position); above and below them the background shows unmoved.
        // Every one of these rows, held, must equal the row above it,
        // released. Where the glyph is transparent a smooth background shows
        // through unmoved, so a pixel may differ by a little there.
        const QRect b = button.boundingRect();
        int firstRow = -1, lastRow = -1;
        for (int y = b.top(); y <= b.bottom(); ++y)
            if (countDiffering(released, *held, QRegion(b.left(), y, b.width(), 1)) > 0) {
                firstRow = firstRow < 0 ? y : firstRow;
                lastRow = y;
            }
        ASSERT_GT(firstRow, b.top()) << "RESET held changed its top row: the glyph reaches the button's edge";
        ASSERT_GE(lastRow - firstRow, 8) << "RESET held changed only rows " << firstRow << "-" << lastRow;
        constexpr int tolerance = 8;
        long compared = 0, unshifted = 0, shifted = 0, shiftedUp = 0;
        for (int y = firstRow; y <= lastRow; ++y) {
            for (int x = b.left(); x <= b.right(); ++x) {
                ++compared;
                unshifted += differ(held->pixel(x, y), released.pixel(x, y), tolerance) ? 1 : 0;
                shifted += differ(held->pixel(x, y), released.pixel(x, y - 1), tolerance) ? 1 : 0;
                if (y < b.bottom())
                    shiftedUp += differ(held->pixel(x, y), released.pixel(x, y + 1), tolerance) ? 1 : 0;
            }
        }
        std::printf("RESET held: rows %d-%d changed; of their %ld pixels %ld differ from released, "
                    "%ld from released 1 px lower, %ld from released 1 px higher\n",
                    firstRow, lastRow, compared, unshifted, shifted, shiftedUp);
        EXPECT_LE(shifted, compared / 200)
            << "RESET held should equal RESET released moved down by 1 px (rows " << firstRow << "-" << lastRow
            << "): " << shifted << " of " << compared << " pixels differ by more than " << tolerance;
        EXPECT_LT(shifted * 4, unshifted) << "moving the released RESET down 1 px should explain the change";
        EXPECT_LT(shifted * 4, shiftedUp) << "the glyph should move down, not up";
        EXPECT_TRUE(regionChanged(start, *held, marker7Bare)) << "marker 7 while RESET is held (no reset yet)";
        EXPECT_TRUE(regionChanged(start, *held, handRightBare)) << "right-hand hand while RESET is held";

        ASSERT_TRUE(session.mouse({QStringLiteral("mouseup"), QStringLiteral("1")}));
        QImage last;
        const auto cleared = session.shotWhen(
            [&](const QImage& s) {
                return countDiffering(start, s, marker7) == 0 && countDiffering(start, s, marker9) == 0
                       && countDiffering(start, s, handRightBelowMessage) == 0
                       && countDiffering(start, s, moneyRight) == 0 && countDiffering(*held, s, message) > 0
                       && countDiffering(start, s, button) == 0;
            },
            10s, &last);
        afterReset = cleared ? *cleared : last;
        keep(afterReset, "4-reset");
        EXPECT_TRUE(cleared) << "the screen did not return to the start picture within 10 s of releasing RESET";
        EXPECT_TRUE(regionUnchanged(start, afterReset, marker7)) << "marker 7's painted area after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, marker9)) << "marker 9's painted area after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, handRightBelowMessage)) << "right-hand hand after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, moneyRight)) << "right-hand money after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, handLeft)) << "left-hand hand after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, moneyLeft)) << "left-hand money after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, button)) << "RESET button after release";
        EXPECT_TRUE(regionChanged(start, afterReset, message)) << "message box after reset (the reset message)";
        EXPECT_TRUE(regionChanged(*held, afterReset, message)) << "message box after reset (advice gone)";
        ASSERT_FALSE(afterReset.isNull());
    }

    // ---- 4. Zero: its notice at once, the reset message after the 2000 ms pause.
    // Each screenshot takes a few hundred ms on a busy machine, so the
    // timing checks use when a screenshot was asked for (the X server grabs
    // it later) and when it arrived (it was grabbed before).
    {
        SCOPED_TRACE("click 0");
        const QImage before = afterReset;
        const auto clicked = Clock::now();
        const auto since = [&](Clock::time_point t) {
            return std::chrono::duration<double, std::milli>(t - clicked).count();
        };
        ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(0)));
        const auto zero =
            session.shotWhen([&](const QImage& s) { return countDiffering(before, s, message) > 0; }, 10s);
        const double zeroAsked = since(session.lastShotBegan());
        const double zeroSeen = msSince(clicked);
        ASSERT_TRUE(zero) << "the message box did not change within 10 s of clicking 0";
        keep(*zero, "5-zero");
        std::printf("zero: notice in a screenshot asked for %.0f ms and received %.0f ms after the click\n", zeroAsked,
                    zeroSeen);
        // The pause lasts 2000 ms from when the program took the click, which
        // was after `clicked`: a screenshot asked for before then was grabbed
        // in the pause, unless it took the X server very long.
        ASSERT_LT(zeroAsked, 1500) << "the zero notice should show at once, during the pause";

        // During the pause: the notice stands still.
        const QImage during = session.shot();
        ASSERT_FALSE(during.isNull());
        const double duringAsked = since(session.lastShotBegan());
        const double duringSeen = msSince(clicked);
        std::printf("zero: screenshot during the pause asked for %.0f ms and received %.0f ms after the click\n",
                    duringAsked, duringSeen);
        if (duringSeen < 2000) {
            EXPECT_TRUE(regionUnchanged(*zero, during, message))
                << "message box " << duringSeen << " ms after clicking 0 (zero notice, during the pause)";
        } else if (countDiffering(*zero, during, message) > 0) {
            // Too slow to be sure that the X server grabbed it within the pause.
            std::printf("zero: the screenshot during the pause came too late to judge\n");
        }

        const auto reset =
            session.shotWhen([&](const QImage& s) { return countDiffering(*zero, s, message) > 0; }, 10s);
        const double resetSeen = msSince(clicked);
        ASSERT_TRUE(reset) << "the message box did not change again within 10 s of the zero notice";
        keep(*reset, "6-after-zero");
        std::printf("zero: reset message received %.0f ms after the click\n", resetSeen);
        EXPECT_GE(resetSeen, 2000) << "the zero notice should stay for the 2000 ms pause";
        EXPECT_TRUE(regionChanged(before, *reset, message))
            << "message box after the pause (a reset message with a new time stamp)";
        EXPECT_TRUE(regionUnchanged(
            start, *reset, marker7 + marker9 + handRightBelowMessage + moneyRight + handLeft + moneyLeft + button))
            << "markers, side pictures and RESET after zero";
    }

    EXPECT_TRUE(session.programRunning()) << "the program ended during the test";
    std::printf("%d screenshots\n", session.shots());
}

// Real clicks made during the pause after zero, sorted when the program handles them.
TEST(EndToEnd, ClicksMadeDuringThePauseAreSortedWhenTheProgramHandlesThem)
{
    for (auto expectation :
         {expectTwoPressesOnTwoToBeOneClick, expectASecondZeroToPauseAgain, expectTheWindowDrawnAgainDuringThePause}) {
        Session session;
        const std::string problem = startProgram(session);
        ASSERT_TRUE(problem.empty()) << problem;
        const std::optional<QImage> start = settledStartScreen(session, 15s);
        ASSERT_TRUE(start) << "the start screen did not settle within 15 s";
        ASSERT_NO_FATAL_FAILURE(expectation(session, *start, 10s));
    }
}

// The item that took the press holds the mouse: a release inside its
// rectangle but beyond the client area makes its click.
TEST(EndToEnd, AReleaseBeyondTheClientAreaClicks)
{
    struct Case {
        const char* name;
        QSize client; // the window is shrunk to this first, if not empty
        QPoint press, release;
    };
    const Case cases[] = {
        {"hotspot 0 past the right edge", {}, {575, 200}, {588, 200}},
        {"RESET past the edge of a shrunk window", {300, 200}, {298, 150}, {320, 150}},
    };
    // The part of the message box that a 300 x 200 client area shows.
    const QRegion message(toQRect(layout::messaggi) & QRect(0, 0, 300, 200));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        const std::string problem = startProgram(session);
        ASSERT_TRUE(problem.empty()) << problem;
        if (!c.client.isEmpty()) {
            ASSERT_TRUE(session
                            .xdotool({QStringLiteral("windowsize"), session.windowId(),
                                      QString::number(c.client.width()), QString::number(c.client.height())})
                            .succeeded());
            const auto deadline = Clock::now() + 10s;
            while (session.size() != c.client && Clock::now() < deadline) {
                QThread::msleep(50);
                ASSERT_EQ(session.readGeometry(), "");
            }
            ASSERT_EQ(session.size(), c.client);
        }
        const std::optional<QImage> start = settledStartScreen(session, 15s);
        ASSERT_TRUE(start) << "the screen did not settle within 15 s";
        ASSERT_FALSE(QRect(QPoint(), session.size()).contains(c.release));
        ASSERT_TRUE(session.mouse({QStringLiteral("mousedown"), QStringLiteral("1")}, c.press));
        ASSERT_TRUE(session.mouse({QStringLiteral("mouseup"), QStringLiteral("1")}, c.release));
        EXPECT_TRUE(session.shotWhen([&](const QImage& s) { return countDiffering(*start, s, message) > 0; }, 10s))
            << "no new message within 10 s of the release";
    }
}

// Qt's own options on the command line change nothing.
TEST(EndToEnd, TheProgramTakesNoCommandLine)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("-geometry"), QStringLiteral("300x200+10+10")},
                                         QStringList{QStringLiteral("-title"), QStringLiteral("hello")}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        Session session;
        // The window must be named quorvexr, as always.
        const std::string problem = startProgram(session, arguments);
        ASSERT_TRUE(problem.empty()) << problem;
        EXPECT_EQ(session.size(), clientRect.size()) << "client area of the window on the screen";
        EXPECT_EQ(session.origin(), QPoint(layout::framePosition.x, layout::framePosition.y))
            << "window position on the screen";
    }
}

// The same start under a real window manager, where the frame and the
// client area differ: the frame's corner lands at the start position.
TEST(EndToEnd, TheFrameLandsAtItsPlaceUnderAWindowManager)
{
    Session session;
    session.useWindowManager();
    QProcessEnvironment xcb;
    xcb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const std::string problem = session.start(QStringLiteral(QUORVEXR_PROGRAM), {}, xcb);
    ASSERT_TRUE(problem.empty()) << problem;
    const std::optional<Session::FrameExtents> frame = session.frameExtents(15s);
    ASSERT_TRUE(frame) << "openbox set no _NET_FRAME_EXTENTS on the window within 15 s";
    std::printf("frame extents: left %d, right %d, top %d, bottom %d\n", frame->left, frame->right, frame->top,
                frame->bottom);
    EXPECT_GT(frame->top, 0) << "openbox gave the window no title bar, so the check below proves nothing";
    // The window may settle after the frame is made; read its place once it has.
    const QPoint start(layout::framePosition.x, layout::framePosition.y);
    const auto deadline = Clock::now() + 5s;
    QPoint corner;
    do {
        const std::string geometry = session.readGeometry();
        ASSERT_TRUE(geometry.empty()) << geometry;
        corner = session.origin() - QPoint(frame->left, frame->top);
    } while (corner != start && Clock::now() < deadline && (QThread::msleep(100), true));
    EXPECT_EQ(corner, start) << "the outer frame's top-left corner on the screen (client area at "
                             << session.origin().x() << ", " << session.origin().y() << ")";
    EXPECT_EQ(session.size(), clientRect.size()) << "client area of the window on the screen";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
