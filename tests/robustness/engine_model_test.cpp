// SPDX-License-Identifier: MIT
// Model-based test of the advice engine: a million random operations, fed to
// the engine and to the plain model of round_model.h alike; after every one
// the state and the effect sequence must be the same.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "round.h"
#include "round_model.h"
#include "seed.h"

namespace quorvexr {
namespace {

// Keeps the engine's effects in the order they arrive, so that the sequence of one operation can
// be compared as a whole with the vector the model fills. It never empties itself: the test clears
// it before each operation.
class Recorder : public EffectSink {
public:
    void apply(const Effect& effect) override { effects.push_back(effect); }
    std::vector<Effect> effects;
};

std::string describe(const std::vector<Effect>& effects)
{
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < effects.size(); ++i)
        out << (i ? ", " : "") << effects[i];
    out << "]";
    return out.str();
}

std::string describe(const RoundState& s)
{
    std::ostringstream out;
    out << "{numero1 " << s.numero1 << ", numero2 " << s.numero2 << ", risultato " << s.risultato << ", test " << s.test
        << "}";
    return out.str();
}

// Draws every random choice from one generator, so the seed fixes the whole run. Adding, dropping
// or moving a draw changes every operation after it, and an old seed then no longer repeats its
// run.
class Driver {
public:
    explicit Driver(std::uint64_t seed)
        : rng_(seed)
    {
    }

    // Both ends are included, so callers pass the last index of a table, not its length. The
    // standard leaves the distribution's algorithm open, so a seed may give another run with
    // another standard library.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // A number to enter: mostly one of the class asked for, sometimes one of
    // another class or outside the layout.
    int numberFor(bool wantInstant)
    {
        // The two lists together hold 1 to 36 once each, 30 and 6 entries. The bounds 29 and 5 in
        // the picks below depend on those lengths.
        static const int ordinary[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                       16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 28, 29, 31, 33, 35};
        static const int instant[] = {25, 27, 30, 32, 34, 36};
        // The values at the ends of the int range can show up arithmetic done on a number before
        // its range is checked.
        static const int invalid[] = {-1, 37, 38, -36, 100, 1000, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1};
        const int roll = pick(0, 99);
        // Of 100 rolls, 75 give the class asked for, 10 the other class, 5 zero, 5 an invalid
        // number and 5 anything from -50 to 90, which may again fall in a class. With wantInstant
        // set, a roll of 80 gives an ordinary number.
        if (roll < 75)
            return wantInstant ? instant[pick(0, 5)] : ordinary[pick(0, 29)];
        if (roll < 85)
            return wantInstant ? ordinary[pick(0, 29)] : instant[pick(0, 5)];
        if (roll < 90)
            return 0;
        if (roll < 95)
            return invalid[pick(0, 9)];
        return pick(-50, 90);
    }

    // The braces matter: they fix the order of the three draws from left to right. As plain
    // function arguments the order would be up to the compiler, and a seed could give different
    // times.
    WallTime time() { return {pick(0, 23), pick(0, 59), pick(0, 59)}; }

    TimeSettings settings()
    {
        // The entries differ in length, up to three bytes, so a stamp built for a single char
        // would not match the model's.
        static const char* const separators[] = {":", ".", "-", " ", "h", "", "::", "\xE2\x80\xAF", "\xD9\xAB"};
        return {pick(0, 1) == 1, separators[pick(0, 8)]};
    }

    std::mt19937_64 rng_;
};

TEST(EngineModel, AMillionRandomOperationsMatchTheModel)
{
    const std::uint64_t seed = robustness::testSeed("EngineModel");
    const long operations = robustness::envCount("QUORVEXR_MODEL_OPS", 1000000);
    Driver driver(seed);

    WallTime now{21, 7, 45};
    TimeSettings settings = driver.settings();
    Recorder recorder;
    // The engine reads the clock through a reference to `now`, which must therefore outlive it.
    // The loop sets `now` once per operation and hands the model the same value, so both stamp the
    // same time.
    Round round(
        recorder, [&now] { return now; }, settings);
    model::RoundModel model;
    std::vector<Effect> expected;
    std::deque<std::string> history; // the last operations, for the failure report
    // Counts the branches taken, not the classes entered: a 0 or an invalid number drawn by
    // numberFor counts under the branch that asked for it.
    long counts[5] = {};

    for (long i = 0; i < operations; ++i) {
        now = driver.time();
        // The model keeps no settings of its own, so they are passed along afresh each time; a
        // change made by one operation reaches the model with the next.
        const model::StampSettings stamp{settings.leadingZeroHour, settings.separator};
        recorder.effects.clear();
        expected.clear();
        std::string op;
        const int roll = driver.pick(0, 99);
        // The bounds give 55 percent ordinary requests, 15 instant, 15 zero, 14 reset and 1 new
        // settings.
        if (roll < 55) {
            const int n = driver.numberFor(false);
            op = "enter(" + std::to_string(n) + ")";
            round.enter(n);
            model.enter(n, now, stamp, expected);
            ++counts[0];
        } else if (roll < 70) {
            const int n = driver.numberFor(true);
            op = "enter(" + std::to_string(n) + ")";
            round.enter(n);
            model.enter(n, now, stamp, expected);
            ++counts[1];
        } else if (roll < 85) {
            op = "enter(0)";
            round.enter(0);
            model.enter(0, now, stamp, expected);
            ++counts[2];
        } else if (roll < 99) {
            op = "reset()";
            round.reset();
            model.reset(now, stamp, expected);
            ++counts[3];
        } else {
            // The model is not called here and `expected` stays empty, so the engine must change
            // its settings without sending an effect or touching the state.
            settings = driver.settings();
            op = "setTimeSettings(" + std::string(settings.leadingZeroHour ? "zero" : "no zero") + ", \""
                 + settings.separator + "\")";
            round.setTimeSettings(settings);
            ++counts[4];
        }
        // Must come before the comparison: the model appends the pause and the reset after it in
        // one go, so whatever the engine sends at the end of a pause has to be recorded by then.
        round.endPause(); // a pause's time passes before the next operation, and the window ends it
        history.push_back(std::to_string(i) + ": " + op + " at " + std::to_string(now.hour) + ":"
                          + std::to_string(now.minute) + ":" + std::to_string(now.second) + " -> "
                          + describe(model.state()));
        // Twelve entries remain, the failing operation among them, since it is pushed before the
        // check.
        if (history.size() > 12)
            history.pop_front();

        if (round.state() != model.state() || recorder.effects != expected) {
            std::string trail;
            for (const std::string& h : history)
                trail += "  " + h + "\n";
            // FAIL leaves the test at once, so the report shows the first difference and not those
            // that follow from it.
            FAIL() << "seed " << seed << ", operation " << i << ": " << op << "\n"
                   << "engine state " << describe(round.state()) << ", model state " << describe(model.state()) << "\n"
                   << "engine effects " << describe(recorder.effects) << "\n"
                   << "model effects  " << describe(expected) << "\n"
                   << "last operations (model state after each):\n"
                   << trail << "repeat with QUORVEXR_SEED=" << seed;
        }
    }
    std::printf("EngineModel: %ld operations: %ld number, %ld instant, %ld zero, %ld reset, %ld settings\n", operations,
                counts[0], counts[1], counts[2], counts[3], counts[4]);
}

// The model itself against pairs worked out by hand, so that a mistake in it
// cannot hide behind the same mistake in the engine.
TEST(EngineModel, ModelGivesTheWorkedPairs)
{
    struct Row {
        int a, b, sum;
        model::ModelAdvice advice;
    };
    using A = model::ModelAdvice;
    // The rows sit at the edges of the rule: 1 + 35 = 36 is not wrapped and is high, 3 + 35 = 38
    // wraps to 2 and is low, 1 + 17 = 18 is still low, and 2, 2 is the one even pair that bets.
    const Row rows[] = {
        {1, 3, 4, A::BetLow},    {1, 17, 18, A::BetLow},  {3, 17, 20, A::BetHigh},   {1, 35, 36, A::BetHigh},
        {3, 35, 2, A::BetLow},   {19, 19, 2, A::BetLow},  {35, 35, 34, A::BetHigh},  {2, 2, 4, A::BetLow},
        {4, 4, 8, A::SpinAgain}, {2, 5, 7, A::SpinAgain}, {9, 24, 33, A::SpinAgain}, {2, 4, 6, A::SpinAgain},
        {4, 2, 6, A::SpinAgain}, {9, 9, 18, A::BetLow},   {11, 11, 22, A::BetHigh},  {19, 17, 36, A::BetHigh},
    };
    for (const Row& r : rows) {
        // The order of the two numbers must not matter, so each pair is tried both ways round.
        for (auto [x, y] : {std::pair{r.a, r.b}, std::pair{r.b, r.a}}) {
            const model::PairResult got = model::analysePair(x, y);
            EXPECT_EQ(got.sum, r.sum) << x << ", " << y;
            EXPECT_EQ(int(got.advice), int(r.advice)) << x << ", " << y;
        }
    }
    int ordinary = 0, instant = 0;
    // Runs past both ends of 0-36, so that a list reaching too far shows up in the totals; each
    // bool adds 0 or 1.
    for (int n = -5; n <= 40; ++n) {
        ordinary += model::isOrdinary(n);
        instant += model::isInstant(n);
        EXPECT_FALSE(model::isOrdinary(n) && model::isInstant(n)) << n;
    }
    EXPECT_EQ(ordinary, 30);
    EXPECT_EQ(instant, 6);
    // Only the hour depends on the flag; minutes and seconds have two digits either way.
    EXPECT_EQ(model::stamped({9, 5, 3}, {false, ":"}, " x"), "Time: 9:05:03 x");
    EXPECT_EQ(model::stamped({9, 5, 3}, {true, "."}, " x"), "Time: 09.05.03 x");
    EXPECT_EQ(model::stamped({0, 0, 0}, {false, ":"}, ""), "Time: 0:00:00");
}

} // namespace
} // namespace quorvexr
