// SPDX-License-Identifier: MIT
#include "clicks_during_pause.h"

#include <QThread>

#include <cstdio>

#include "screen_regions.h"

namespace quorvexr::e2e {

namespace {

const QRegion message(toQRect(layout::messaggi));

// Waits until `ms` milliseconds after `t`.
void sleepUntil(Clock::time_point t, int ms)
{
    const double left = ms - msSince(t);
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
}

::testing::AssertionResult click(Session& session, std::optional<QPoint> at = std::nullopt)
{
    // Where the pointer already is, no move: a synchronous move there would wait for ever.
    return session.mouse({QStringLiteral("click"), QStringLiteral("1")}, at);
}

} // namespace

void expectTwoPressesOnTwoToBeOneClick(Session& session, const QImage& before, std::chrono::seconds wait)
{
    // The right-hand hand of the 1-18 advice, where no marker and no other item lies.
    QRegion handRight = QRegion(clipped(layout::tmanoqui1)) - message - QRegion(clipped(layout::tsoldi1));
    for (int n = 1; n <= 36; ++n)
        handRight -= toQRect(layout::markerRect(n));
    ASSERT_FALSE(handRight.isEmpty());

    const auto clicked = Clock::now();
    ASSERT_TRUE(click(session, hotspotPoint(0)));
    sleepUntil(clicked, 300);
    const double firstMade = msSince(clicked);
    ASSERT_TRUE(click(session, hotspotPoint(2)));
    sleepUntil(clicked, 1300);
    const double secondMade = msSince(clicked);
    ASSERT_TRUE(click(session));
    const double secondSent = msSince(clicked);
    std::printf("pause: presses on 2 made %.0f and %.0f ms after the click on 0 (the second sent by %.0f ms)\n",
                firstMade, secondMade, secondSent);
    // The pause began after `clicked` and lasts 2000 ms.
    ASSERT_LT(secondSent, 2000) << "the second press on 2 may have come after the pause";

    const QRegion marker2(paintedRect(2));
    const auto after = session.shotWhen([&](const QImage& s) { return countDiffering(before, s, marker2) > 0; }, wait);
    const double markerSeen = msSince(clicked);
    ASSERT_TRUE(after) << "marker 2 did not appear";
    std::printf("pause: marker 2 seen %.0f ms after the click on 0\n", markerSeen);
    EXPECT_GE(markerSeen, 2000) << "marker 2 should show only after the pause";
    // The advice would have come with the second click, right after the first.
    QThread::msleep(300);
    const QImage settled = session.shot();
    EXPECT_TRUE(regionUnchanged(before, settled, handRight))
        << "the 1-18 hand showed: the two presses on 2 made two clicks";
}

void expectTheWindowDrawnAgainDuringThePause(Session& session, const QImage& before, std::chrono::seconds wait)
{
    const auto clicked = Clock::now();
    ASSERT_TRUE(click(session, hotspotPoint(0)));
    const auto notice = session.shotWhen([&](const QImage& s) { return countDiffering(before, s, message) > 0; }, wait);
    ASSERT_TRUE(notice) << "the zero notice did not show";
    const QRegion client(QRect(QPoint(0, 0), notice->size()));
    // Unmapped and mapped again, then moved off the screen and back: each
    // leaves the window to be drawn anew, at its own place.
    const QStringList steps[] = {
        {QStringLiteral("windowunmap")},
        {QStringLiteral("windowmap")},
        {QStringLiteral("windowmove"), QStringLiteral("--relative"), QStringLiteral("-4000"), QStringLiteral("0")},
        {QStringLiteral("windowmove"), QStringLiteral("--relative"), QStringLiteral("4000"), QStringLiteral("0")},
    };
    for (const QStringList& step : steps) {
        QStringList arguments{step.front(), QStringLiteral("--sync")};
        if (step.size() > 1)
            arguments << step[1];
        arguments << session.windowId() << step.mid(2);
        const ToolResult r = session.xdotool(arguments);
        ASSERT_TRUE(r.succeeded()) << step.join(u' ').toStdString() << " failed: " << r.err.toStdString();
    }
    const double mapped = msSince(clicked);
    const auto redrawn =
        session.shotWhen([&](const QImage& s) { return countDiffering(*notice, s, client) == 0; }, wait);
    const double redrawnSeen = msSince(clicked);
    ASSERT_TRUE(redrawn) << "the window was not drawn again as it was";
    std::printf("pause: the window mapped again and moved back %.0f ms after the click on 0, drawn again with the notice by %.0f ms\n",
                mapped, redrawnSeen);
    EXPECT_LT(redrawnSeen, 2000) << "the window was drawn again only after the pause";
}

void expectASecondZeroToPauseAgain(Session& session, const QImage& before, std::chrono::seconds wait)
{
    const auto clicked = Clock::now();
    ASSERT_TRUE(click(session, hotspotPoint(0)));
    sleepUntil(clicked, 300);
    const double againMade = msSince(clicked);
    ASSERT_TRUE(click(session));
    const auto notice = session.shotWhen([&](const QImage& s) { return countDiffering(before, s, message) > 0; }, wait);
    ASSERT_TRUE(notice) << "the zero notice did not show";
    // The end of the last pause: two screenshots in a row show the same message, not the notice.
    QImage previous;
    const auto reset = session.shotWhen(
        [&](const QImage& s) {
            const bool done = !previous.isNull() && countDiffering(*notice, previous, message) > 0
                              && countDiffering(previous, s, message) == 0;
            previous = s;
            return done;
        },
        wait);
    const double resetSeen = msSince(clicked);
    ASSERT_TRUE(reset) << "the message did not settle";
    std::printf("pause: second zero made %.0f ms after the first; the last reset seen %.0f ms after it\n", againMade,
                resetSeen);
    EXPECT_GE(resetSeen, 4000) << "the second zero should bring a second pause of 2000 ms";
}

} // namespace quorvexr::e2e
