// SPDX-License-Identifier: MIT
#include "round.h"

#include "case_names.h"
#include "messages.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace quorvexr {
namespace {

// Feeds clicks to a Round and compares the effects it sends to a recording sink, in order, with
// the expected ones. A fixed clock makes the time in the messages predictable. The table of
// sequences is used twice: once with the plain recorder, and once with a sink that declines
// messages, where the same effects minus the messages are expected. The remaining tests cover the
// time settings, the moment the clock is read, each number of the layout and the real clock.
class Recorder : public EffectSink {
public:
    void apply(const Effect& effect) override { effects.push_back(effect); }
    std::vector<Effect> effects;
};

WallTime fixedClock() { return {21, 7, 45}; }

// The text follows the time directly, so the message constants bring their own leading space.
Effect stamped(const char* text) { return SetMessage{std::string("Time: 21:07:45") + text}; }

// A click, as fed to the round: a number entered, or the reset button.
// N and I enter alike; they only say in the tables which class the number is of.
struct Op {
    enum Kind { Enter, Reset } kind;
    int n = 0;
};
Op N(int n) { return {Op::Enter, n}; }
Op I(int n) { return {Op::Enter, n}; }
// Zero goes through enter like any other number; the round itself has to tell it apart.
const Op Z{Op::Enter, 0};
const Op R{Op::Reset};

// Runs the click and, as the window does once the pause's time has passed,
// ends a pause that it began.
void run(Round& round, const Op& op)
{
    if (op.kind == Op::Enter)
        round.enter(op.n);
    else
        round.reset();
    round.endPause();
}

// Typed as Effect rather than ShowPicture or HidePicture, so that they can stand beside other
// kinds of effect in the expected lists.
const Effect showT1 = ShowPicture{SidePicture::Tmanoqui1};
const Effect showS1 = ShowPicture{SidePicture::Tsoldi1};
const Effect showT2 = ShowPicture{SidePicture::Tmanoqui2};
const Effect showS2 = ShowPicture{SidePicture::Tsoldi2};
const Effect hideT1 = HidePicture{SidePicture::Tmanoqui1};
const Effect hideS1 = HidePicture{SidePicture::Tsoldi1};
const Effect hideT2 = HidePicture{SidePicture::Tmanoqui2};
const Effect hideS2 = HidePicture{SidePicture::Tsoldi2};

// A reset sends all of these whether or not anything is shown, so the list is the same for an
// empty round and a finished one. The message comes last, which tests that look at effects.back()
// rely on.
std::vector<Effect> resetEffects()
{
    return {hideT1, hideS1, hideT2, hideS2, HideAllMarkers{}, stamped(messages::reset)};
}
// What an instant number triggers: besides showing the high pictures it hides the low ones, even
// if none were shown. High advice from two ordinary numbers, as in the "HighAdvice" row, sends no
// hides.
std::vector<Effect> highAdvice() { return {showT2, showS2, hideT1, hideS1, stamped(messages::betHigh)}; }

// Joins the pieces in the order given, so that a row can mix its own effects with the shared lists
// above.
std::vector<Effect> concat(std::initializer_list<std::vector<Effect>> parts)
{
    std::vector<Effect> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Sequence {
    const char* name;
    std::vector<Op> ops;
    std::vector<Effect> effects; // everything the round asked for, in order
    RoundState final;            // numero1, numero2, risultato, test
};

class RoundSequences : public testing::TestWithParam<Sequence> { };

TEST_P(RoundSequences, AskForExactlyTheseEffectsAndEndInThisState)
{
    const Sequence& s = GetParam();
    Recorder recorder;
    Round round(recorder, fixedClock);
    for (const Op& op : s.ops)
        run(round, op);
    // Compares length and order too, so an extra, missing or swapped effect fails.
    EXPECT_THAT(recorder.effects, testing::ElementsAreArray(s.effects));
    EXPECT_EQ(round.state(), s.final);
}

// The state shows what the effects alone do not. In 7, 9, 11, 4 the advice comes from 7 + 9 = 16;
// the later clicks ask for nothing and replace only the second number, which leaves {7, 4, 16, 1}.
// An instant number gives advice without a sum, so 1 then 36 ends with numero2 and risultato still
// 0. After it the round counts as advised: a second instant number repeats the advice but shows no
// marker.
const Sequence sequences[] = {
    {"TypicalRound",
     {N(7), N(9)},
     {ShowMarker{7}, ShowMarker{9}, showT1, showS1, stamped(messages::betLow)},
     {7, 9, 16, 1}},
    {"OneNumberWaitsForTheSecond", {N(12)}, {ShowMarker{12}}, {12, 0, 0, 0}},
    {"TwoTwiceBetsLow",
     {N(2), N(2)},
     {ShowMarker{2}, ShowMarker{2}, showT1, showS1, stamped(messages::betLow)},
     {2, 2, 4, 1}},
    {"FourTwiceSpinsAgain",
     {N(4), N(4)},
     {ShowMarker{4}, ShowMarker{4}, hideT2, hideS2, hideT1, hideS1, stamped(messages::spinAgain)},
     {4, 4, 8, 1}},
    {"HighAdvice",
     {N(3), N(17)},
     {ShowMarker{3}, ShowMarker{17}, showT2, showS2, stamped(messages::betHigh)},
     {3, 17, 20, 1}},
    {"ClicksAfterAnAdviceOnlyOverwriteTheSecondNumber",
     {N(7), N(9), N(11), N(4)},
     {ShowMarker{7}, ShowMarker{9}, showT1, showS1, stamped(messages::betLow)},
     {7, 4, 16, 1}},
    {"InstantFirstThenOrdinarySetsTheFirstNumberSilently",
     {I(25), N(3), N(5)},
     concat({{ShowMarker{25}}, highAdvice()}),
     {3, 5, 0, 1}},
    {"InstantAfterALowAdviceTurnsItHigh",
     {N(7), N(9), I(30)},
     concat({{ShowMarker{7}, ShowMarker{9}, showT1, showS1, stamped(messages::betLow)}, highAdvice()}),
     {7, 9, 16, 1}},
    {"InstantAfterOneNumber", {N(1), I(36)}, concat({{ShowMarker{1}, ShowMarker{36}}, highAdvice()}), {1, 0, 0, 1}},
    {"InstantTwiceShowsOneMarker",
     {I(27), I(32)},
     concat({{ShowMarker{27}}, highAdvice(), highAdvice()}),
     {0, 0, 0, 1}},
    {"ZeroBeforeAnAdviceShowsItsNoticePausesAndResets",
     {N(5), Z},
     concat({{ShowMarker{5}, SetMessage{messages::zero}, Pause{zeroPause}}, resetEffects()}),
     {0, 0, 0, 0}},
    // Written out, like the texts of the two tests of time stamps below: the
    // engine's tests hold the player's texts word for word, and every other
    // test takes them from messages.h.
    {"ZeroInEmpty",
     {Z},
     concat({{SetMessage{"You Have Found 0 !!!!!"}, Pause{std::chrono::milliseconds(2000)}}, resetEffects()}),
     {0, 0, 0, 0}},
    {"ZeroAfterAnAdviceDoesNothing",
     {N(7), N(9), Z},
     {ShowMarker{7}, ShowMarker{9}, showT1, showS1, stamped(messages::betLow)},
     {7, 9, 16, 1}},
    {"ResetInEmptyOnlyRewritesTheMessage", {R}, resetEffects(), {0, 0, 0, 0}},
    {"ResetInOneNumber", {N(8), R}, concat({{ShowMarker{8}}, resetEffects()}), {0, 0, 0, 0}},
    {"ResetAfterAnAdviceClearsEverythingAndOpensANewRound",
     {N(7), N(9), R, N(1), N(3)},
     concat({{ShowMarker{7}, ShowMarker{9}, showT1, showS1, stamped(messages::betLow)},
             resetEffects(),
             {ShowMarker{1}, ShowMarker{3}, showT1, showS1, stamped(messages::betLow)}}),
     {1, 3, 4, 1}},
    {"NumbersOutsideTheLayoutAreIgnored", {N(37), N(-3), N(-25), N(100)}, {}, {0, 0, 0, 0}},
    {"NumbersOutsideTheLayoutAreIgnoredMidRound", {N(9), N(37), N(-1)}, {ShowMarker{9}}, {9, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, RoundSequences, testing::ValuesIn(sequences), caseName);

// A sink that wants no messages sees every other effect of the table, in the
// same order and with the same final state, and the clock is never read.
TEST(Round, SinkWithoutMessagesGetsEverythingElseAndNoClockCall)
{
    class Silent : public Recorder {
        // Being private does not matter, because the round calls it through the base class.
        bool wantsMessages() const override { return false; }
    };
    for (const Sequence& s : sequences) {
        Silent silent;
        int clockCalls = 0;
        Round round(silent, [&] {
            ++clockCalls;
            return fixedClock();
        });
        for (const Op& op : s.ops)
            run(round, op);
        // Derived from the same table by dropping just the messages; a Pause stays, so zero has to
        // wait even when its notice is not wanted.
        std::vector<Effect> expected;
        std::copy_if(s.effects.begin(), s.effects.end(), std::back_inserter(expected),
                     [](const Effect& e) { return !std::holds_alternative<SetMessage>(e); });
        // The rows run in one loop here, not as separate tests, so the name is added to tell which
        // one failed.
        EXPECT_EQ(silent.effects, expected) << s.name;
        EXPECT_EQ(round.state(), s.final) << s.name;
        EXPECT_EQ(clockCalls, 0) << s.name;
    }
}

// Every text the player reads, word for word, written out on purpose (see
// ZeroInEmpty above).
TEST(Messages, AreThePlayersTextsWordForWord)
{
    EXPECT_STREQ(messages::reset, " Quorvex Has Been Resetted!");
    EXPECT_STREQ(messages::betLow, " Please Bet For 5 Shots...From 1 To 18!!!");
    EXPECT_STREQ(messages::betHigh, " Please Bet For 5 Shots...From 19 To 36!!!");
    EXPECT_STREQ(messages::spinAgain, " Please Spin Again The Roulette Without Betting!!!");
    EXPECT_STREQ(messages::start, "Spin The Roulette 3 Times Without Betting...Then Select 2 Numbers From "
                                  "Quorvex... Bet From 0.10$ To 1$ Max To Win !");
    EXPECT_STREQ(messages::zero, "You Have Found 0 !!!!!");
    EXPECT_STREQ(messages::timePrefix, "Time: ");
}

// The texts written out on purpose (see ZeroInEmpty above).
TEST(Round, MessagesUseTheCurrentTimeSettings)
{
    Recorder recorder;
    Round round(recorder, [] { return WallTime{9, 5, 3}; });
    round.reset();
    // The first value pads the hour and the second replaces the colon: 9:05:03 becomes 09.05.03.
    // Minutes and seconds have two digits either way.
    round.setTimeSettings({true, "."});
    round.reset();
    // Each reset sends six effects, so the two messages are at 5 and 11. The assertion stops the
    // test before those indices could run past the end.
    ASSERT_EQ(recorder.effects.size(), 12u);
    EXPECT_EQ(recorder.effects[5], Effect(SetMessage{"Time: 9:05:03 Quorvex Has Been Resetted!"}));
    EXPECT_EQ(recorder.effects[11], Effect(SetMessage{"Time: 09.05.03 Quorvex Has Been Resetted!"}));
}

// The texts written out on purpose (see ZeroInEmpty above).
TEST(Round, StampsEachMessageWhenItIsSet)
{
    Recorder recorder;
    int calls = 0;
    Round round(recorder, [&] {
        ++calls;
        // The call count serves as the seconds, so each stamp tells which reading of the clock it
        // came from.
        return WallTime{10, 0, calls};
    });
    round.enter(1);
    round.enter(3);
    round.reset();
    // Two markers and two pictures come first, which puts the message at index 4. Its :01 shows
    // that the first number, which sets no message, did not read the clock.
    EXPECT_EQ(recorder.effects[4], Effect(SetMessage{"Time: 10:00:01 Please Bet For 5 Shots...From 1 To 18!!!"}));
    EXPECT_EQ(recorder.effects.back(), Effect(SetMessage{"Time: 10:00:02 Quorvex Has Been Resetted!"}));
}

// Each number of the layout, entered into a fresh round, takes the operation
// of its class: zero, an instant number, or an ordinary one.
TEST(Round, EveryNumberOfTheLayoutTakesTheOperationOfItsClass)
{
    const std::vector<int> instantNumbers{25, 27, 30, 32, 34, 36};
    for (int n = 0; n <= 36; ++n) {
        Recorder recorder;
        Round round(recorder, fixedClock);
        round.enter(n);
        round.endPause();
        std::vector<Effect> expected;
        if (n == 0)
            expected = concat({{SetMessage{messages::zero}, Pause{zeroPause}}, resetEffects()});
        else if (std::find(instantNumbers.begin(), instantNumbers.end(), n) != instantNumbers.end())
            expected = concat({{ShowMarker{n}}, highAdvice()});
        else
            expected = {ShowMarker{n}};
        EXPECT_EQ(recorder.effects, expected) << "number " << n;
    }
}

// Zero ends in a pause: the round keeps its state and takes no click until
// the pause is ended, then resets, once.
TEST(Round, ZeroPausesUntilThePauseIsEnded)
{
    Recorder recorder;
    Round round(recorder, fixedClock);
    round.enter(5);
    round.enter(0);
    EXPECT_TRUE(round.isPaused());
    EXPECT_EQ(recorder.effects, (std::vector<Effect>{ShowMarker{5}, SetMessage{messages::zero}, Pause{zeroPause}}));
    round.enter(7);
    round.reset();
    EXPECT_EQ(recorder.effects.size(), 3u) << "a click reached the round during the pause";
    EXPECT_EQ(round.state(), (RoundState{5, 0, 0, 0}));
    round.endPause();
    EXPECT_FALSE(round.isPaused());
    EXPECT_EQ(recorder.effects,
              concat({{ShowMarker{5}, SetMessage{messages::zero}, Pause{zeroPause}}, resetEffects()}));
    EXPECT_EQ(round.state(), RoundState{});
    round.endPause();
    EXPECT_EQ(recorder.effects.size(), 3 + resetEffects().size()) << "a pause ended twice reset twice";
}

TEST(Round, LocalClockGivesAPlausibleStamp)
{
    const WallTime now = localClock();
    EXPECT_GE(now.hour, 0);
    EXPECT_LE(now.hour, 23);
    EXPECT_GE(now.minute, 0);
    EXPECT_LE(now.minute, 59);
    EXPECT_GE(now.second, 0);
    EXPECT_LE(now.second, 60); // a leap second

    Recorder recorder;
    Round round(recorder);
    round.reset();
    const std::string& text = std::get<SetMessage>(recorder.effects.back()).text;
    EXPECT_TRUE(text.starts_with(messages::timePrefix)) << text;
    EXPECT_TRUE(text.ends_with(messages::reset)) << text;
}

} // namespace
} // namespace quorvexr
