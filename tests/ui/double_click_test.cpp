// SPDX-License-Identifier: MIT
// How presses in a burst count as clicks: the double-click rule, its time
// as the system sets it, and Qt's own double-click events.
#include "window_fixture.h"

#include <QStyleHints>

namespace quorvexr {
namespace {

using namespace std::chrono_literals;

using testing_support::hotspotCentre;
using testing_support::WindowTest;

// Presses on hotspot 5, `gapMs` apart and `dx` pixels apart.
constexpr ulong theDoubleClickTime = ~0ul; // stands for the system's double-click time
struct BurstCase {
    const char* name;
    int presses;
    ulong gapMs;
    int dx;
    int clicks; // how many times 5 is entered
};

class Bursts : public WindowTest, public ::testing::WithParamInterface<BurstCase> { };

TEST_P(Bursts, CountClicksByTheDoubleClickRule)
{
    const BurstCase& c = GetParam();
    const ulong gap =
        c.gapMs == theDoubleClickTime ? ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()) : c.gapMs;
    const QPoint start = hotspotCentre(5);
    for (int i = 0; i < c.presses; ++i) {
        const QPoint at = start + QPoint(i * c.dx, 0);
        press(at);
        passTime(20ms);
        release(at);
        passTime(std::chrono::milliseconds(gap));
    }
    // 5 is odd: one click waits for a second number, two give a 1-18 advice.
    const RoundState one{5, 0, 0, 0};
    const RoundState two{5, 5, 10, 1};
    EXPECT_EQ(window.round().state(), c.clicks == 1 ? one : two);
}

INSTANTIATE_TEST_SUITE_P(Table, Bursts,
                         ::testing::Values(BurstCase{"Single", 1, 0, 0, 1}, BurstCase{"Double", 2, 100, 0, 1},
                                           BurstCase{"Triple", 3, 100, 0, 2},
                                           BurstCase{"DoubleThreePixelsApart", 2, 100, 3, 1},
                                           BurstCase{"FourPixelsApartAreTwoClicks", 2, 100, 4, 2},
                                           BurstCase{"SlowerThanTheDoubleClickTime", 2, theDoubleClickTime, 0, 2}),
                         caseName);

// The user changes the double-click time while the program runs: the next
// presses follow the new time.
struct ChangedTimeCase {
    const char* name;
    int doubleClickMs; // set after the window was made
    ulong gapMs;
    RoundState state;
};

class DoubleClickTimeChanges : public WindowTest, public ::testing::WithParamInterface<ChangedTimeCase> {
protected:
    ~DoubleClickTimeChanges() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(original_); }

private:
    const int original_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
};

TEST_P(DoubleClickTimeChanges, CountFromTheNextPress)
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(GetParam().doubleClickMs);
    for (int i = 0; i < 2; ++i) {
        press(hotspotCentre(5));
        passTime(20ms);
        release(hotspotCentre(5));
        passTime(std::chrono::milliseconds(GetParam().gapMs));
    }
    EXPECT_EQ(window.round().state(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Table, DoubleClickTimeChanges,
                         ::testing::Values(ChangedTimeCase{"ShorterMakesTwoClicks", 100, 200, {5, 5, 10, 1}},
                                           ChangedTimeCase{"LongerMakesOneClick", 3000, 1500, {5, 0, 0, 0}}),
                         caseName);

TEST_F(WindowTest, APressElsewhereBreaksADoubleClick)
{
    press(hotspotCentre(5));
    release(hotspotCentre(5));
    passTime(60ms);
    press({20, 20});
    release({20, 20});
    passTime(60ms);
    press(hotspotCentre(5));
    release(hotspotCentre(5));
    EXPECT_EQ(window.round().state(), (RoundState{5, 5, 10, 1}));
}

struct QtDoubleClickCase {
    const char* name;
    int dx; // distance of the double-click event from the first press
    RoundState state;
};

class QtDoubleClicks : public WindowTest, public ::testing::WithParamInterface<QtDoubleClickCase> { };

// Qt reports a double-click by rules of its own; ours decides.
TEST_P(QtDoubleClicks, AreJudgedByOurRule)
{
    const QPoint at = hotspotCentre(5);
    press(at);
    release(at);
    passTime(80ms);
    const QPoint second = at + QPoint(GetParam().dx, 0);
    held |= Qt::LeftButton;
    send(QEvent::MouseButtonDblClick, second, Qt::LeftButton, held);
    release(second);
    EXPECT_EQ(window.round().state(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Table, QtDoubleClicks,
                         ::testing::Values(QtDoubleClickCase{"SamePoint", 0, {5, 0, 0, 0}},
                                           QtDoubleClickCase{"FourPixelsAway", 4, {5, 5, 10, 1}}),
                         caseName);

} // namespace
} // namespace quorvexr
