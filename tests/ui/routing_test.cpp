// SPDX-License-Identifier: MIT
// Which item takes a click, and what the click does.
#include "window_fixture.h"

#include <string>

#include "messages.h"
#include "stamped_message.h"

namespace quorvexr {
namespace {

using namespace std::chrono_literals;

using testing_support::hotspotCentre;
using testing_support::WindowTest;

// What a click should make the round do.
enum class Op { Nothing, Number, Zero, Reset };

// One row of the table: a click at `point`, after the numbers in `before`, is checked twice, for
// the name of the item found there and for the call that reaches the round.
struct HitCase {
    const char* name;
    std::vector<int> before; // numbers clicked first
    QPoint point;
    const char* item; // the item found there
    Op op;
    // Read only with Op::Number; the other rows leave it at 0.
    int number = 0;
};

class Routing : public WindowTest, public ::testing::WithParamInterface<HitCase> { };

// Gives the reference round somewhere to send its effects without a second window: the text of the
// latest SetMessage is kept and every other effect is dropped.
class NullSink : public EffectSink {
public:
    void apply(const Effect& effect) override
    {
        if (const auto* m = std::get_if<SetMessage>(&effect))
            message = m->text;
    }
    // Stays empty until the round sends its first message, which the test takes to mean that the
    // start text is still showing.
    std::string message;
};

// Runs a second Round beside the window, feeds both the same input and expects equal state and
// message at the end. The table therefore names only the call a click makes, and the round's own
// rules supply the result.
TEST_P(Routing, TheTopmostShownItemTakesTheClick)
{
    const HitCase& c = GetParam();
    NullSink sink;
    // The clock is fixed, so a message stamped with the time matches only if the window's round
    // reads 21:07:45 too.
    Round expected(sink, [] { return WallTime{21, 7, 45}; });
    for (int n : c.before) {
        clickNumber(n);
        expected.enter(n);
    }
    // Looked up before the click, since the click itself can show or hide items. With 16 entered
    // first, (300, 183) lies inside the reset button, yet the marker of 16 is the item found.
    EXPECT_EQ(window.itemAt(c.point).name().toStdString(), c.item);

    click(c.point);
    // Op::Nothing enters nothing in the reference round, so the click must leave the window's
    // state and message as the numbers in `before` made them.
    switch (c.op) {
    case Op::Nothing: break;
    case Op::Number: expected.enter(c.number); break;
    case Op::Zero: expected.enter(0); break;
    case Op::Reset: expected.reset(); break;
    }
    expected.endPause(); // as the window's pause ends
    EXPECT_EQ(window.round().state(), expected.state());
    // The reference round reports only changes of the message, so until one arrives the window
    // must still show its start text.
    const std::string message = sink.message.empty() ? std::string(messages::start) : sink.message;
    EXPECT_EQ(window.message().toStdString(), message);
}

// The op is the call expected, not its outcome: the zero after an advice is still Op::Zero, and
// the reference round decides what comes of it. Several points sit on borders: (328, 190) goes to
// 16 while (329, 186), one column to the right, goes to 13.
const HitCase hitCases[] = {
    // Hotspots that share a one-pixel column: the later one takes it.
    {"Column328Enters16", {}, {328, 190}, "button16", Op::Number, 16},
    {"Column288Enters20", {}, {288, 230}, "button20", Op::Number, 20},
    {"Column208Enters25", {}, {208, 200}, "button25", Op::Number, 25},
    {"Column160Enters30", {}, {160, 260}, "button30", Op::Number, 30},
    {"Right13", {}, {329, 186}, "button13", Op::Number, 13},
    // Hotspot 13 covers the reset button's two bottom rows.
    {"Hotspot13OverResetBottomRow", {}, {340, 185}, "button13", Op::Number, 13},
    {"Hotspot13OverResetRow184", {}, {367, 184}, "button13", Op::Number, 13},
    {"ResetJustLeftOfHotspot13", {}, {327, 185}, "Tastoreset", Op::Reset},
    {"ResetTopLeftCorner", {}, {296, 120}, "Tastoreset", Op::Reset},
    {"ResetBottomRightCorner", {}, {375, 185}, "Tastoreset", Op::Reset},
    // Shown markers lie above the reset button's lower edge and do nothing.
    {"Marker16OverReset", {16}, {300, 183}, "dollaro16", Op::Nothing},
    {"Marker13OverReset", {13}, {370, 185}, "dollaro13", Op::Nothing},
    {"Marker10OverReset", {10}, {370, 184}, "dollaro10", Op::Nothing},
    {"Marker13OverMarker10", {13, 10}, {370, 184}, "dollaro13", Op::Nothing},
    {"Marker1OutsideHotspots", {1}, {531, 190}, "dollaro1", Op::Nothing},
    // A shown hand never blocks a number.
    {"LowHandOverHotspot3", {7, 9}, hotspotCentre(3), "button3", Op::Number, 3},
    {"LowHandOverHotspot1", {7, 9}, hotspotCentre(1), "button1", Op::Number, 1},
    {"HighHandOverHotspot36", {25}, hotspotCentre(36), "button36", Op::Number, 36},
    {"HighHandOverHotspot31", {27}, hotspotCentre(31), "button31", Op::Number, 31},
    {"LowHandItself", {7, 9}, {570, 130}, "Tmanoqui1", Op::Nothing},
    {"LowMoney", {7, 9}, {500, 330}, "Tsoldi1", Op::Nothing},
    {"HighMoney", {25}, {50, 340}, "Tsoldi2", Op::Nothing},
    // Hotspot 0 reaches past the client area; its visible part takes clicks.
    {"ZeroAtTheRightEdge", {}, {582, 200}, "button0", Op::Zero},
    {"ZeroAfterAnAdviceDoesNothing", {7, 9}, hotspotCentre(0), "button0", Op::Zero},
    {"MessageBox", {}, {400, 50}, "messaggi", Op::Nothing},
    {"Background", {}, {20, 20}, "sfondo", Op::Nothing},
    {"BackgroundBottomLeft", {}, {2, 340}, "sfondo", Op::Nothing},
};

INSTANTIATE_TEST_SUITE_P(Table, Routing, ::testing::ValuesIn(hitCases), caseName);

// The pause is over by the time click() returns, so the notice has to be read from what was
// recorded while the pause ran; the window's own message is by then the stamped reset.
TEST_F(WindowTest, ZeroShowsItsNoticeDuringThePauseThenResets)
{
    click(hotspotCentre(0));
    EXPECT_EQ(pauses, (std::vector{std::chrono::milliseconds(2000)}));
    EXPECT_EQ(messagesDuringPause, (std::vector{QString::fromUtf8(messages::zero)}));
    EXPECT_EQ(window.message(), testing_support::stampedReset());
}

// The press gives the mouse to 7, so the release falls outside the item that holds it, and 8 never
// had a press of its own. Neither number is entered and neither marker appears.
TEST_F(WindowTest, PressOnOneHotspotAndReleaseOnAnotherEntersNothing)
{
    press(hotspotCentre(7));
    passTime(50ms);
    moveTo(hotspotCentre(8));
    release(hotspotCentre(8));
    EXPECT_EQ(window.round().state(), RoundState{});
    EXPECT_FALSE(window.marker(7).isShown());
    EXPECT_FALSE(window.marker(8).isShown());
}

// Leaving the rectangle does not end the hold; what counts is that the release lands inside it
// again.
TEST_F(WindowTest, DragOffAndBackOntoTheSameHotspotClicks)
{
    press(hotspotCentre(7));
    moveTo({10, 10});
    moveTo(hotspotCentre(7));
    release(hotspotCentre(7));
    EXPECT_EQ(window.round().state().numero1, 7);
}

// Windows turns a tap on a touch screen into a left press and release
// marked as made by the system, after a short touch or a long hold alike
// (press-and-hold is off for the window): either enters the number.
TEST_F(WindowTest, ATapIsAClickHoweverLongTheFingerStays)
{
    for (auto [number, held] : {std::pair{7, 80}, std::pair{9, 2500}}) {
        // Five seconds go by before each tap, so the second one stands well apart from the first.
        passTime(std::chrono::seconds(5));
        const QPoint at = hotspotCentre(number);
        // Qt's `buttons` is the state after the event: the left button is down in the press and no
        // longer listed in the release.
        for (auto [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                     std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
            QMouseEvent tap(type, at, at, window.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier,
                            Qt::MouseEventSynthesizedBySystem);
            QCoreApplication::sendEvent(&window, &tap);
            // After the press this is how long the finger stays, 80 ms or 2.5 s; the same time
            // passes again after the release.
            passTime(std::chrono::milliseconds(held));
        }
    }
    EXPECT_EQ(window.round().state().numero1, 7);
    EXPECT_EQ(window.round().state().numero2, 9);
}

// Tries a number, zero and the reset button with each of the two buttons. An empty round rules out
// the number, an empty list of pauses the zero, and the untouched start text a reset, which would
// have put its stamped message there.
TEST_F(WindowTest, RightAndMiddleButtonsCallNothing)
{
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        click(hotspotCentre(7), button);
        click(hotspotCentre(0), button);
        click(window.resetButton().rect().center(), button);
    }
    EXPECT_EQ(window.round().state(), RoundState{});
    EXPECT_EQ(window.message(), QString::fromLatin1(messages::start));
    EXPECT_TRUE(pauses.empty());
}

// A left press takes the item under it and holds the mouse whatever other
// button is down; the other buttons' releases never end that hold.
struct Step {
    enum { Press, Release } what;
    Qt::MouseButton button;
    int number; // the hotspot it happens on
};

// The steps run in order in one window, and the result is read from the first number of the round,
// which is 0 while none is entered.
struct OtherButtonCase {
    const char* name;
    std::vector<Step> steps;
    int entered; // the number entered, 0 for none
};

class WithAnotherButton : public WindowTest, public ::testing::WithParamInterface<OtherButtonCase> { };

TEST_P(WithAnotherButton, TheLeftPressHoldsTheMouse)
{
    for (const Step& step : GetParam().steps) {
        // The pointer is moved to the hotspot before the button changes, so a step on another
        // number also drags across the window with whatever buttons are still down.
        const QPoint at = hotspotCentre(step.number);
        moveTo(at);
        if (step.what == Step::Press)
            press(at, step.button);
        else
            release(at, step.button);
        passTime(20ms);
    }
    EXPECT_EQ(window.round().state().numero1, GetParam().entered);
}

constexpr auto L = Qt::LeftButton;
constexpr auto R = Qt::RightButton;
constexpr auto M = Qt::MiddleButton;
// In RightHeldLeftReleasedOnTheRightsItem the right button goes down on 7 and the left on 9, so 9
// holds the mouse; the left release on 7 misses it, the right release does not count, and the
// result is 0.
const OtherButtonCase otherButtonCases[] = {
    {"RightHeldThenLeftClick", {{Step::Press, R, 7}, {Step::Press, L, 9}, {Step::Release, L, 9}, {Step::Release, R, 9}}, 9},
    {"MiddleHeldThenLeftClick", {{Step::Press, M, 7}, {Step::Press, L, 9}, {Step::Release, L, 9}, {Step::Release, M, 9}}, 9},
    {"RightLetGoBeforeTheLeft", {{Step::Press, R, 7}, {Step::Press, L, 9}, {Step::Release, R, 9}, {Step::Release, L, 9}}, 9},
    {"RightHeldLeftReleasedOnTheRightsItem",
     {{Step::Press, R, 7}, {Step::Press, L, 9}, {Step::Release, L, 7}, {Step::Release, R, 7}},
     0},
    {"LeftHeldRightPressedAndReleasedElsewhere",
     {{Step::Press, L, 7}, {Step::Press, R, 9}, {Step::Release, R, 9}, {Step::Release, L, 7}},
     7},
    {"LeftHeldMiddlePressedAndReleasedElsewhere",
     {{Step::Press, L, 7}, {Step::Press, M, 9}, {Step::Release, M, 9}, {Step::Release, L, 7}},
     7},
    {"LeftHeldRightReleasedThenLeftReleasedElsewhere",
     {{Step::Press, L, 7}, {Step::Press, R, 9}, {Step::Release, R, 9}, {Step::Release, L, 9}},
     0},
};

INSTANTIATE_TEST_SUITE_P(Table, WithAnotherButton, ::testing::ValuesIn(otherButtonCases), caseName);

// The item holds the mouse from the press on, so a release counts anywhere in
// its rectangle, also beyond the client area.
struct ReleaseCase {
    const char* name;
    // The window is resized to this before the press, and `releaseAt` must lie outside it.
    QSize client;
    QPoint pressAt;
    QPoint releaseAt;
    Op op;
};

class ReleasesBeyondTheClientArea : public WindowTest, public ::testing::WithParamInterface<ReleaseCase> { };

TEST_P(ReleasesBeyondTheClientArea, CountInsideTheWholeRectangle)
{
    const ReleaseCase& c = GetParam();
    window.resize(c.client);
    // Guards the table: a release inside the client area would pass without testing what the case
    // is for.
    ASSERT_FALSE(window.rect().contains(c.releaseAt));
    press(c.pressAt);
    release(c.releaseAt);
    // The two counts together tell the outcomes apart: zero gives one pause and the one reset that
    // follows it, the reset button one reset and no pause, and a missed release neither.
    EXPECT_EQ(pauses.size(), c.op == Op::Zero ? 1u : 0u);
    EXPECT_EQ(resets(), c.op == Op::Nothing ? 0 : 1);
}

const QSize startSize(layout::clientWidth, layout::clientHeight);
// The pairs mark where a rectangle ends: a release in column 592 still counts for zero and one in
// 593 does not. The reset button's last column is 375, so in a window 300 wide a release at 320
// resets and one at 376 does nothing.
const ReleaseCase releaseCases[] = {
    {"ZeroJustBeyondTheEdge", startSize, {575, 200}, {583, 200}, Op::Zero},
    {"ZeroFurtherBeyond", startSize, {575, 200}, {588, 200}, Op::Zero},
    {"ZeroOnItsLastColumn", startSize, {575, 200}, {592, 200}, Op::Zero},
    {"ZeroPastItsRectangle", startSize, {575, 200}, {593, 200}, Op::Nothing},
    {"ResetInAShrunkWindow", {300, 200}, {298, 150}, {320, 150}, Op::Reset},
    {"ResetBelowAShrunkWindow", {300, 150}, {298, 140}, {298, 180}, Op::Reset},
    {"ResetPastItsRectangle", {300, 200}, {298, 150}, {376, 150}, Op::Nothing},
};

INSTANTIATE_TEST_SUITE_P(Table, ReleasesBeyondTheClientArea, ::testing::ValuesIn(releaseCases), caseName);

// The key events are sent straight to the window, so they arrive whatever has the keyboard focus;
// the focus policy is checked separately, as it keeps the window from taking the focus by Tab or
// click.
TEST_F(WindowTest, KeysNeverActOnTheWindow)
{
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &down);
        QCoreApplication::sendEvent(&window, &up);
    }
    EXPECT_EQ(resets(), 0);
    EXPECT_EQ(window.focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace quorvexr
