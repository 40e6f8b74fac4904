// SPDX-License-Identifier: MIT
// The money markers' clock sleeps while no marker is shown; whenever one is
// shown, the counters stand where a clock running all along would have left
// them, and the timer fires on the same beat.
#include "window_fixture.h"

#include <QThread>

#include <algorithm>
#include <random>

namespace quorvexr {
namespace {

using namespace std::chrono_literals;
using TimePoint = MarkerClock::TimePoint;

constexpr std::chrono::milliseconds beat = MoneyMarker::frameInterval;
constexpr int resetButton = -1;

struct Block {
    TimePoint from, to;
};

// The frame counter at `t` of a clock that runs from `origin` on: it steps on
// every beat, except that all the beats inside one pause after zero give a
// single step.
int runningClockFrame(TimePoint origin, TimePoint t, const std::vector<Block>& blocks)
{
    std::int64_t steps = 0;
    std::vector<bool> stepped(blocks.size());
    for (TimePoint b = origin + beat; b <= t; b += beat) {
        const auto in =
            std::find_if(blocks.begin(), blocks.end(), [b](const Block& p) { return p.from < b && b <= p.to; });
        if (in == blocks.end()) {
            ++steps;
        } else if (const size_t i = size_t(in - blocks.begin()); !stepped[i]) {
            stepped[i] = true;
            ++steps;
        }
    }
    return int(steps % MoneyMarker::frameCount) + 1;
}

class MarkerClockTest : public testing_support::WindowTest {
protected:
    // A click on a number, or on the reset button; a pause it causes is recorded.
    void clickItem(int item)
    {
        const TimePoint before = monotonic;
        const bool wasRunning = window.markerClock().isRunning();
        if (item == resetButton)
            click(window.resetButton().rect().center());
        else
            clickNumber(item);
        if (monotonic != before)
            blocks.push_back({before, monotonic});
        // A clock woken now waits from now for the next beat of the grid.
        const MarkerClock& clock = window.markerClock();
        if (!wasRunning && clock.isRunning()) {
            EXPECT_EQ(clock.timer().intervalAsDuration(),
                      std::chrono::ceil<std::chrono::milliseconds>(clock.nextBeat() - monotonic));
        }
    }

    int expectedFrame() const { return runningClockFrame(origin, monotonic, blocks); }

    // Every shown marker shows the running clock's frame, and the timer runs
    // exactly while one is shown, waiting for the next beat of the grid.
    void expectRunningClock()
    {
        bool anyShown = false;
        for (int n = 1; n <= 36; ++n)
            if (window.marker(n).isShown()) {
                anyShown = true;
                EXPECT_EQ(window.marker(n).frame(), expectedFrame()) << "marker " << n;
            }
        const MarkerClock& clock = window.markerClock();
        ASSERT_EQ(clock.isRunning(), anyShown);
        ASSERT_EQ(clock.timer().isActive(), anyShown);
        if (anyShown) {
            EXPECT_GT(clock.nextBeat(), monotonic);
            EXPECT_LE(clock.nextBeat(), monotonic + beat);
            EXPECT_EQ((clock.nextBeat() - origin) % beat, 0ns) << "off the beat";
        }
    }

    const TimePoint origin = monotonic; // the window's creation
    std::vector<Block> blocks;
};

// Waits, then clicks a number (0 pauses while no advice shows) or the reset button.
struct Step {
    std::chrono::milliseconds wait;
    int click;
};

struct CounterCase {
    const char* name;
    std::vector<Step> steps;
    int frame; // of the marker clicked last
};

class Counters : public MarkerClockTest, public ::testing::WithParamInterface<CounterCase> { };

TEST_P(Counters, AreWhatARunningClockLeaves)
{
    const CounterCase& c = GetParam();
    for (const Step& step : c.steps) {
        passTime(step.wait);
        clickItem(step.click);
        expectRunningClock();
    }
    EXPECT_EQ(window.marker(c.steps.back().click).frame(), c.frame);
}

const CounterCase counterCases[] = {
    {"ShownThreeBeatsAfterCreation", {{205ms, 7}}, 4},
    {"ShownJustBeforeTheEighthBeat", {{519ms, 7}}, 8},
    {"ShownOnTheEighthBeat", {{520ms, 7}}, 1},
    // Beats 2 to 32 fall in the pause and give one step; beat 33 comes at 2145 ms.
    {"AfterAPauseWithNoMarker", {{100ms, 0}, {50ms, 7}}, 4},
    {"AfterAPauseWithAMarkerShown", {{10ms, 7}, {100ms, 0}, {40ms, 8}}, 4},
    {"AfterTwoPausesInARow", {{0ms, 0}, {0ms, 0}, {0ms, 7}}, 3},
    // Three beats while shown, then 18 in all when shown again at 1200 ms.
    {"ShownAgainAfterReset", {{0ms, 7}, {200ms, resetButton}, {1000ms, 7}}, 3},
    {"ShownAfterALongIdleStretch", {{3600s, 7}}, int(3600000 / 65 % 8) + 1},
};

INSTANTIATE_TEST_SUITE_P(Table, Counters, ::testing::ValuesIn(counterCases), caseName);

TEST_F(MarkerClockTest, MatchesARunningClockAtArbitraryMoments)
{
    std::mt19937_64 rng(13);
    auto chance = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        // Idle stretches from nothing to several waves, in microseconds.
        passTime(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000000)(rng)));
        if (chance(0.15))
            clickItem(resetButton);
        else if (chance(0.2))
            clickItem(0);
        else
            clickItem(std::uniform_int_distribution<int>(1, 36)(rng));
        expectRunningClock();
    }
    EXPECT_GT(blocks.size(), 10u);
}

TEST_F(MarkerClockTest, ItsTimerStepsTheShownMarkers)
{
    passTime(1234ms);
    clickNumber(7);
    const int shown = window.marker(7).frame();
    // The beat comes on the clock; the timer, firing in real time, finds it.
    monotonic = window.markerClock().nextBeat();
    for (int waited = 0; window.marker(7).frame() == shown && waited < 2000; waited += 5) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(window.marker(7).frame(), shown % 8 + 1);
    EXPECT_EQ(window.markerClock().timer().timerType(), Qt::PreciseTimer);
}

} // namespace
} // namespace quorvexr
