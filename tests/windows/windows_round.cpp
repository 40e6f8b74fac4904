// SPDX-License-Identifier: MIT
#include "windows_round.h"

#include <gtest/gtest.h>

#include <chrono>

#include "layout_table.h"
#include "screen_regions.h"

namespace quorvexr::e2e {

using namespace std::chrono_literals;

RoundRegions roundRegions()
{
    // Number 0 is left out; the markers of 1 to 36 are gathered so that a number being marked
    // can't pass for a change in the hand or the money.
    QRegion markers;
    for (int n = 1; n <= 36; ++n)
        markers += paintedRect(n);
    RoundRegions r;
    // Pixels shared by this hand and its money are cut here but kept in moneyRight, so they count
    // for the money alone.
    r.handRight = QRegion(clipped(layout::tmanoqui1)) - toQRect(layout::messaggi) - markers - toQRect(layout::tsoldi1);
    r.moneyRight = QRegion(clipped(layout::tsoldi1)) - markers;
    // The operators group from left to right, so the markers and the message are cut from the hand
    // and money joined, not from the money alone.
    r.leftSide = QRegion(clipped(layout::tmanoqui2)) + clipped(layout::tsoldi2) - markers - toQRect(layout::messaggi);
    r.message = QRegion(toQRect(layout::messaggi)) - toQRect(layout::tmanoqui1) - toQRect(layout::tmanoqui2);
    r.marker7 = QRegion(paintedRect(7)) - toQRect(layout::tmanoqui1);
    return r;
}

void placeClientArea(Session& session, const std::map<std::string, QRect>& rects)
{
    const auto visible = rects.find("visible"), client = rects.find("client");
    // Both iterators must be valid before they are read below; a failure returns from this
    // function only, with the session's origin unchanged.
    ASSERT_TRUE(visible != rects.end() && client != rects.end()) << "wintool reported no visible frame or client area";
    EXPECT_EQ(visible->second.topLeft(), QPoint(layout::framePosition.x, layout::framePosition.y))
        << "visible frame's corner";
    EXPECT_EQ(client->second.size(), clientRect.size()) << "client area";
    // Clicks follow the reported corner even when the checks above fail, since those don't return.
    session.setClientOrigin(client->second.topLeft());
}

std::optional<QImage> playSevenThenNine(Session& session, const QImage& start, const RoundRegions& regions)
{
    // ASSERT macros return no value, so they can't be used here: each fatal case adds a failure
    // and returns nothing.
    if (const auto clicked = session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(7)); !clicked) {
        ADD_FAILURE() << clicked.message();
        return std::nullopt;
    }
    // Seeing the marker shows that the first click was handled before the second is sent.
    if (!session.shotWhen([&](const QImage& s) { return countDiffering(start, s, regions.marker7) > 0; }, 20s)) {
        ADD_FAILURE() << "marker 7 did not appear within 20 s of clicking 7";
        return std::nullopt;
    }
    if (const auto clicked = session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(9)); !clicked) {
        ADD_FAILURE() << clicked.message();
        return std::nullopt;
    }
    // A program that crashed shows nothing more: no need to wait for it.
    const auto advice = session.shotWhen(
        [&](const QImage& s) { return !session.programRunning() || countDiffering(start, s, regions.moneyRight) > 0; },
        20s);
    // An image here doesn't yet prove the advice came: the wait also ends when the program stops.
    if (!advice) {
        ADD_FAILURE() << "the right-hand money did not appear within 20 s of clicking 9";
        return std::nullopt;
    }
    // A window that went away changes every region, the left-hand side too.
    const ::testing::AssertionResult leftAsItWas = regionUnchanged(start, *advice, regions.leftSide);
    if (!session.programRunning() || !leftAsItWas) {
        ADD_FAILURE() << "after 9 the program ended or the left-hand side changed too (" << leftAsItWas.message()
                      << "): did it crash? (its messages are above)";
        return std::nullopt;
    }
    // These two only record a failure, so the caller still gets the image; the money needs no
    // check, as the wait saw it change.
    EXPECT_TRUE(regionChanged(start, *advice, regions.handRight)) << "the right-hand hand";
    EXPECT_TRUE(regionChanged(start, *advice, regions.message)) << "the advice message";
    return advice;
}

} // namespace quorvexr::e2e
