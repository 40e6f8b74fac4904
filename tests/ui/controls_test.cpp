// SPDX-License-Identifier: MIT
// The reset button's states and clicks.
#include "window_fixture.h"

#include "stamped_message.h"

namespace quorvexr {
namespace {

using namespace std::chrono_literals;

using testing_support::WindowTest;
using State = ResetButton::State;

// A press, optionally a move, and a release; where each happens.
struct ButtonCase {
    const char* name;
    QPoint pressAt;
    std::vector<QPoint> movesWhileHeld;
    QPoint releaseAt;
    Qt::MouseButton button;
    // The state after the last move and just before the release; with no moves, the state the
    // press itself leaves.
    State whileHeld;
    int resets;
};

class ResetButtonPresses : public WindowTest, public ::testing::WithParamInterface<ButtonCase> { };

TEST_P(ResetButtonPresses, ResetOnlyOnAReleaseInsideAfterALeftPressOnIt)
{
    const ButtonCase& c = GetParam();
    // The pointer arrives before the press, so a right or middle press, which leaves the state
    // alone, finds the button in Hover.
    moveTo(c.pressAt);
    press(c.pressAt, c.button);
    for (QPoint p : c.movesWhileHeld)
        moveTo(p);
    // Once pressed, the button stays Pressed while the pointer is dragged off it: ReleaseOutside
    // expects Pressed at (200, 150).
    EXPECT_EQ(window.resetButton().state(), c.whileHeld);
    // A pressed button draws its glyph one pixel lower, at y 5 instead of 4; the release must
    // bring it back wherever it happens.
    EXPECT_EQ(window.resetButton().glyphPosition(), c.whileHeld == State::Pressed ? QPoint(5, 5) : QPoint(5, 4));
    release(c.releaseAt, c.button);
    EXPECT_EQ(resets(), c.resets);
    EXPECT_EQ(window.resetButton().glyphPosition(), QPoint(5, 4));
    // Hover goes by the topmost item, a reset by the button's own area. A release at (340, 185)
    // therefore resets, yet ends in Normal, because hotspot 13 lies on top there.
    const bool over = &window.itemAt(c.releaseAt) == &window.resetButton();
    EXPECT_EQ(window.resetButton().state(), over ? State::Hover : State::Normal);
}

const QPoint onButton{336, 150};
const QPoint offButton{200, 150};

// The corner rows take x from 296 to 375 and y from 120 to 185, both ends included: 80 by 66
// pixels. The two hotspot 13 rows use one point, which counts for a release but not for a press,
// since the press goes to the hotspot.
const ButtonCase buttonCases[] = {
    {"Click", onButton, {}, onButton, Qt::LeftButton, State::Pressed, 1},
    {"ReleaseOutside", onButton, {offButton}, offButton, Qt::LeftButton, State::Pressed, 0},
    {"OutAndBackIn", onButton, {offButton, onButton}, onButton, Qt::LeftButton, State::Pressed, 1},
    {"PressOutsideReleaseInside", offButton, {onButton}, onButton, Qt::LeftButton, State::Normal, 0},
    {"TopLeftCorner", {296, 120}, {}, {296, 120}, Qt::LeftButton, State::Pressed, 1},
    {"BottomRightCorner", {375, 185}, {}, {375, 185}, Qt::LeftButton, State::Pressed, 1},
    {"ReleaseOnHotspot13OverTheButton", onButton, {{340, 185}}, {340, 185}, Qt::LeftButton, State::Pressed, 1},
    {"PressOnHotspot13OverTheButton", {340, 185}, {}, {340, 185}, Qt::LeftButton, State::Normal, 0},
    {"RightButton", onButton, {}, onButton, Qt::RightButton, State::Hover, 0},
    {"MiddleButton", onButton, {}, onButton, Qt::MiddleButton, State::Hover, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ResetButtonPresses, ::testing::ValuesIn(buttonCases), caseName);

TEST_F(WindowTest, AReleaseOnAMarkerOverTheButtonResetsAndEndsInHover)
{
    clickNumber(16); // its marker lies over the button's lower edge
    const QPoint onMarker{300, 183};
    // Without the marker on top at this point, the rest would be a plain click on the button and
    // prove nothing about markers.
    ASSERT_EQ(window.itemAt(onMarker).name(), QStringLiteral("dollaro16"));
    press(onButton);
    moveTo(onMarker);
    release(onMarker);
    EXPECT_EQ(resets(), 1);
    EXPECT_FALSE(window.marker(16).isShown());
    // With the marker gone the pointer is over the button itself.
    EXPECT_EQ(window.resetButton().state(), State::Hover);
}

TEST_F(WindowTest, ResetButtonHoverFollowsThePointerButLooksNormal)
{
    EXPECT_EQ(window.resetButton().state(), State::Normal);
    moveTo(onButton);
    EXPECT_EQ(window.resetButton().state(), State::Hover);
    EXPECT_EQ(window.resetButton().glyphPosition(), QPoint(5, 4));
    moveTo({340, 185}); // hotspot 13 lies over the button here
    EXPECT_EQ(window.resetButton().state(), State::Normal);
    moveTo(onButton);
    // The pointer's last place is still on the button, so only the leave event can end the hover.
    // sendEvent delivers it before returning, so the state can be checked at once.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &leave);
    EXPECT_EQ(window.resetButton().state(), State::Normal);
}

struct MultiClickCase {
    const char* name;
    int presses;
    int resets;
};

class ResetButtonMultiClicks : public WindowTest, public ::testing::WithParamInterface<MultiClickCase> { };

// A press that completes a double-click does not reset, and the press after it starts a new pair:
// of four presses the first and third count, which gives 2 resets, and of three also 2.
TEST_P(ResetButtonMultiClicks, FollowTheDoubleClickRule)
{
    for (int i = 0; i < GetParam().presses; ++i) {
        press(onButton);
        // The presses that do not reset must still show the button as pressed.
        EXPECT_EQ(window.resetButton().state(), State::Pressed) << "press " << i + 1;
        passTime(30ms);
        release(onButton);
        // With the 30 ms hold, presses start 90 ms apart, close enough to pair as double-clicks.
        passTime(60ms);
    }
    EXPECT_EQ(resets(), GetParam().resets);
}

INSTANTIATE_TEST_SUITE_P(Table, ResetButtonMultiClicks,
                         ::testing::Values(MultiClickCase{"Double", 2, 1}, MultiClickCase{"Triple", 3, 2},
                                           MultiClickCase{"Quadruple", 4, 2}),
                         caseName);

TEST_F(WindowTest, ResetWorksInEveryState)
{
    // With nothing entered yet, a reset still gives its message.
    click(onButton);
    EXPECT_EQ(window.message(), testing_support::stampedReset());
    // Each list starts from the round that the reset before it cleared, so 7 does not carry over
    // into 7, 9. Entering numbers between the resets also keeps two presses on the button from
    // pairing as a double-click.
    for (const std::vector<int>& numbers : {std::vector{7}, std::vector{7, 9}, std::vector{25}}) {
        for (int n : numbers)
            clickNumber(n);
        click(onButton);
        EXPECT_EQ(window.round().state(), RoundState{});
        // All 36 markers are checked, not only those of the numbers entered.
        for (int m = 1; m <= 36; ++m)
            EXPECT_FALSE(window.marker(m).isShown()) << m;
        for (SidePicture p :
             {SidePicture::Tmanoqui1, SidePicture::Tsoldi1, SidePicture::Tmanoqui2, SidePicture::Tsoldi2})
            EXPECT_FALSE(window.isShown(p));
    }
}

} // namespace
} // namespace quorvexr
