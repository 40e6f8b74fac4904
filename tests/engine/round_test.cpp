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

class Recorder : public EffectSink {
public:
    void apply(const Effect& effect) override { effects.push_back(effect); }
    std::vector<Effect> effects;
};

WallTime fixedClock() { return {21, 7, 45}; }

Effect stamped(const char* text) { return SetMessage{std::string("Time: 21:07:45") + text}; }

// A click, as fed to the round.
struct Op {
    enum Kind { Number, Instant, Zero, Reset } kind;
    int n = 0;
};
Op N(int n) { return {Op::Number, n}; }
Op I(int n) { return {Op::Instant, n}; }
const Op Z{Op::Zero};
const Op R{Op::Reset};

void run(Round& round, const Op& op)
{
    switch (op.kind) {
    case Op::Number: round.number(op.n); break;
    case Op::Instant: round.instant(op.n); break;
    case Op::Zero: round.zero(); break;
    case Op::Reset: round.reset(); break;
    }
}

const Effect showT1 = ShowPicture{SidePicture::Tmanoqui1};
const Effect showS1 = ShowPicture{SidePicture::Tsoldi1};
const Effect showT2 = ShowPicture{SidePicture::Tmanoqui2};
const Effect showS2 = ShowPicture{SidePicture::Tsoldi2};
const Effect hideT1 = HidePicture{SidePicture::Tmanoqui1};
const Effect hideS1 = HidePicture{SidePicture::Tsoldi1};
const Effect hideT2 = HidePicture{SidePicture::Tmanoqui2};
const Effect hideS2 = HidePicture{SidePicture::Tsoldi2};

std::vector<Effect> resetEffects()
{
    return {hideT1, hideS1, hideT2, hideS2, HideAllMarkers{}, stamped(messages::reset)};
}
std::vector<Effect> highAdvice() { return {showT2, showS2, hideT1, hideS1, stamped(messages::betHigh)}; }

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
    EXPECT_THAT(recorder.effects, testing::ElementsAreArray(s.effects));
    EXPECT_EQ(round.state(), s.final);
}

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
    {"NumbersOfTheWrongClassAreIgnored", {N(0), N(37), N(25), N(-3), I(7), I(0), I(-25), I(37)}, {}, {0, 0, 0, 0}},
    {"WrongClassIgnoredMidRound", {N(9), N(36), I(9)}, {ShowMarker{9}}, {9, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, RoundSequences, testing::ValuesIn(sequences), caseName);

// A sink that wants no messages sees every other effect of the table, in the
// same order and with the same final state, and the clock is never read.
TEST(Round, SinkWithoutMessagesGetsEverythingElseAndNoClockCall)
{
    class Silent : public Recorder {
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
        std::vector<Effect> expected;
        std::copy_if(s.effects.begin(), s.effects.end(), std::back_inserter(expected),
                     [](const Effect& e) { return !std::holds_alternative<SetMessage>(e); });
        EXPECT_EQ(silent.effects, expected) << s.name;
        EXPECT_EQ(round.state(), s.final) << s.name;
        EXPECT_EQ(clockCalls, 0) << s.name;
    }
}

TEST(Round, MessagesUseTheCurrentTimeSettings)
{
    Recorder recorder;
    Round round(recorder, [] { return WallTime{9, 5, 3}; });
    round.reset();
    round.setTimeSettings({true, "."});
    round.reset();
    ASSERT_EQ(recorder.effects.size(), 12u);
    EXPECT_EQ(recorder.effects[5], Effect(SetMessage{"Time: 9:05:03 Quorvex Has Been Resetted!"}));
    EXPECT_EQ(recorder.effects[11], Effect(SetMessage{"Time: 09.05.03 Quorvex Has Been Resetted!"}));
}

TEST(Round, StampsEachMessageWhenItIsSet)
{
    Recorder recorder;
    int calls = 0;
    Round round(recorder, [&] {
        ++calls;
        return WallTime{10, 0, calls};
    });
    round.number(1);
    round.number(3);
    round.reset();
    EXPECT_EQ(recorder.effects[4], Effect(SetMessage{"Time: 10:00:01 Please Bet For 5 Shots...From 1 To 18!!!"}));
    EXPECT_EQ(recorder.effects.back(), Effect(SetMessage{"Time: 10:00:02 Quorvex Has Been Resetted!"}));
}

// enter() must pick the same operation a reader of the number's class would,
// both in a fresh round and with a first number and a lock in place.
TEST(Round, EnterRoutesEachNumberByItsClass)
{
    for (const std::vector<Op>& before : {std::vector<Op>{}, {N(7)}, {N(7), N(9)}}) {
        for (int n = -1; n <= 37; ++n) {
            Recorder byEnter, byClass;
            Round entered(byEnter, fixedClock), classified(byClass, fixedClock);
            for (const Op& op : before) {
                run(entered, op);
                run(classified, op);
            }
            entered.enter(n);
            if (n == 0)
                classified.zero();
            else if (n == 25 || n == 27 || n == 30 || n == 32 || n == 34 || n == 36)
                classified.instant(n);
            else if (n >= 1 && n <= 36)
                classified.number(n);
            EXPECT_EQ(byEnter.effects, byClass.effects) << "number " << n << " after " << before.size();
            EXPECT_EQ(entered.state(), classified.state()) << "number " << n << " after " << before.size();
        }
    }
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
    EXPECT_TRUE(text.starts_with("Time: ")) << text;
    EXPECT_TRUE(text.ends_with(" Quorvex Has Been Resetted!")) << text;
}

} // namespace
} // namespace quorvexr
