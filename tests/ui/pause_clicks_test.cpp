// SPDX-License-Identifier: MIT
// Clicks made during the pause after zero, and when the window handles them.
#include "window_fixture.h"

#include "messages.h"

namespace quorvexr {
namespace {

using namespace std::chrono_literals;

using testing_support::hotspotCentre;
using testing_support::WindowTest;

// Clicks made during the pause after zero reach the window once it is over,
// one right after the other, in the order they were made, by the mouse and
// by a screen reader's press action alike; the mouse's are sorted into
// double-clicks by the time they are handled.
struct QueuedCase {
    const char* name;
    std::vector<testing_support::QueuedClick> duringPause;
    size_t pauses;
    int resets;
    RoundState state;
};

class ClicksDuringThePause : public WindowTest, public ::testing::WithParamInterface<QueuedCase> { };

TEST_P(ClicksDuringThePause, AreSortedWhenTheyAreHandled)
{
    clicksDuringPause = GetParam().duringPause;
    click(hotspotCentre(0));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(pauses.size(), GetParam().pauses);
    EXPECT_EQ(resets(), GetParam().resets);
    EXPECT_EQ(window.round().state(), GetParam().state);
    for (const QString& message : messagesDuringPause)
        EXPECT_EQ(message, QString::fromUtf8(messages::zero));
}

INSTANTIATE_TEST_SUITE_P(Table, ClicksDuringThePause,
                         ::testing::Values(
                             // Made a second apart, handled together: a double-click, one 2 and no advice.
                             QueuedCase{"TwoOnTwoASecondApartAreOneClick",
                                        {{500ms, hotspotCentre(2)}, {1500ms, hotspotCentre(2)}},
                                        1,
                                        1,
                                        {2, 0, 0, 0}},
                             // Made 300 ms after the first, handled 2 s after it: a first press, a second zero.
                             QueuedCase{"ZeroAgainSoonAfterZeroPausesAgain", {{300ms, hotspotCentre(0)}}, 2, 2, {}},
                             QueuedCase{"TwoOnTheResetButtonAreOneReset",
                                        {{500ms, layout::centre(layout::tastoreset)},
                                         {1500ms, layout::centre(layout::tastoreset)}},
                                        1,
                                        2,
                                        {}},
                             // 1 is entered, then the screen reader's reset clears it.
                             QueuedCase{"OneThenResetByAction",
                                        {{300ms, hotspotCentre(1)}, {800ms, layout::centre(layout::tastoreset), true}},
                                        1,
                                        2,
                                        {}},
                             QueuedCase{"ResetByActionThenOne",
                                        {{300ms, layout::centre(layout::tastoreset), true}, {800ms, hotspotCentre(1)}},
                                        1,
                                        2,
                                        {1, 0, 0, 0}},
                             // The mouse's two presses on 5 stay a double-click around the screen
                             // reader's press of 1: 5 and 1 are entered, and the advice is stamped.
                             QueuedCase{"OneByActionBetweenTwoClicksOnFive",
                                        {{300ms, hotspotCentre(5)},
                                         {800ms, hotspotCentre(1), true},
                                         {1300ms, hotspotCentre(5)}},
                                        1,
                                        2,
                                        {5, 1, 6, 1}},
                             // The zero handled after the pause pauses again and stops there: 7
                             // stays held through the second pause, and only then is entered.
                             QueuedCase{"SevenAfterASecondZeroWaitsForTheSecondPause",
                                        {{300ms, hotspotCentre(0)}, {600ms, hotspotCentre(7)}},
                                        2,
                                        2,
                                        {7, 0, 0, 0}},
                             QueuedCase{"SevenByActionAfterAZeroByActionWaitsForTheSecondPause",
                                        {{300ms, hotspotCentre(0), true}, {600ms, hotspotCentre(7), true}},
                                        2,
                                        2,
                                        {7, 0, 0, 0}},
                             // 9 is entered, the second zero clears it; 7 and 9 wait through the
                             // second pause and then give their advice (the third stamped message).
                             QueuedCase{"TwoNumbersThroughASecondPauseGiveTheirAdvice",
                                        {{300ms, hotspotCentre(9)},
                                         {500ms, hotspotCentre(0), true},
                                         {700ms, hotspotCentre(7)},
                                         {900ms, hotspotCentre(9)}},
                                        2,
                                        3,
                                        {7, 9, 16, 1}}),
                         caseName);

// A mouse press made during the pause is handled after it; the item it
// takes holds the mouse until the release that comes after the pause.
struct PressAcrossCase {
    const char* name;
    QPoint releaseAt;
    RoundState state;
};

class PressedDuringThePause : public WindowTest, public ::testing::WithParamInterface<PressAcrossCase> { };

TEST_P(PressedDuringThePause, AndReleasedAfterItClicksWhereItWasPressed)
{
    clicksDuringPause = {{500ms, hotspotCentre(7), false, false}};
    click(hotspotCentre(0));
    ASSERT_FALSE(window.isPaused());
    EXPECT_EQ(window.round().state(), RoundState{});
    passTime(300ms);
    moveTo(GetParam().releaseAt);
    release(GetParam().releaseAt);
    EXPECT_EQ(window.round().state(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Table, PressedDuringThePause,
                         ::testing::Values(PressAcrossCase{"ReleasedOnTheSameNumber", hotspotCentre(7), {7, 0, 0, 0}},
                                           PressAcrossCase{"ReleasedOnAnotherNumber", hotspotCentre(8), {}}),
                         caseName);

} // namespace
} // namespace quorvexr
