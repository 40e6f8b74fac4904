// SPDX-License-Identifier: MIT
#include "round_model.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "messages.h"

namespace quorvexr::model {

namespace {

// The engine's own texts: the model checks which text comes when, and the
// engine's test (tests/engine/round_test.cpp) checks each text word for word.
const char* const resetText = messages::reset;
const char* const lowText = messages::betLow;
const char* const highText = messages::betHigh;
const char* const spinText = messages::spinAgain;
const char* const zeroText = messages::zero;

// The size must match the list: with too few entries the array is filled up with 0, and
// isOrdinary(0) would become true.
constexpr std::array<int, 30> ordinaryNumbers{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                              16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 28, 29, 31, 33, 35};
constexpr std::array<int, 6> instantNumbers{25, 27, 30, 32, 34, 36};

// Holds for 0 to 99: 7 gives "07", 45 gives "45". From 100 on, the first character is no longer a
// digit.
std::string twoDigits(int v) { return std::string(1, char('0' + v / 10)) + char('0' + v % 10); }

} // namespace

bool isOrdinary(int n) { return std::find(ordinaryNumbers.begin(), ordinaryNumbers.end(), n) != ordinaryNumbers.end(); }

bool isInstant(int n) { return std::find(instantNumbers.begin(), instantNumbers.end(), n) != instantNumbers.end(); }

// Expects two numbers from 1 to 36. The sum is then at most 72, so a single subtraction brings it
// back into range: 35 + 35 = 70 becomes 34.
PairResult analysePair(int a, int b)
{
    int sum = a + b;
    if (sum > 36)
        sum -= 36;
    const bool aOdd = a % 2 == 1;
    const bool bOdd = b % 2 == 1;
    bool bets;
    if (aOdd != bOdd)
        bets = false; // one odd, one even
    else if (!aOdd)
        bets = (a == 2 && b == 2); // both even: only (2, 2) bets
    else
        bets = true; // both odd
    if (!bets)
        return {sum, ModelAdvice::SpinAgain};
    // High or low is decided on the wrapped sum: 19 + 19 = 38 counts as 2 and is low.
    return {sum, sum <= 18 ? ModelAdvice::BetLow : ModelAdvice::BetHigh};
}

std::string stamped(const WallTime& now, const StampSettings& stamp, const char* text)
{
    std::string hour = stamp.leadingZero ? twoDigits(now.hour) : std::to_string(now.hour);
    return "Time: " + hour + stamp.separator + twoDigits(now.minute) + stamp.separator + twoDigits(now.second) + text;
}

void RoundModel::enter(int n, const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out)
{
    // A number in none of the classes falls through: no effect is appended and the state stays as
    // it was.
    if (n == 0)
        zero(now, stamp, out);
    else if (isInstant(n))
        instant(n, now, stamp, out);
    else if (isOrdinary(n))
        number(n, now, stamp, out);
}

void RoundModel::number(int n, const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out)
{
    // Once `test` is 1 the round has its advice, and further numbers get no marker, though they
    // are still stored below.
    if (test == 0)
        out.push_back(ShowMarker{n});
    // 0 marks an empty slot, which works because no ordinary number is 0. Later numbers keep
    // overwriting numero2, even after the advice: 1, 3, 5 leaves 1 and 5, with risultato still 4
    // from the first pair.
    if (numero1 == 0)
        numero1 = n;
    else
        numero2 = n;
    if (numero1 == 0 || numero2 == 0)
        return;
    // analyse-and-advise()
    if (test == 1)
        return;
    const PairResult r = analysePair(numero1, numero2);
    risultato = r.sum;
    switch (r.advice) {
    case ModelAdvice::SpinAgain:
        out.push_back(HidePicture{SidePicture::Tmanoqui2});
        out.push_back(HidePicture{SidePicture::Tsoldi2});
        out.push_back(HidePicture{SidePicture::Tmanoqui1});
        out.push_back(HidePicture{SidePicture::Tsoldi1});
        out.push_back(SetMessage{stamped(now, stamp, spinText)});
        break;
    case ModelAdvice::BetLow:
        // Nothing needs hiding here: pictures are shown only by steps that set `test` to 1, and
        // only reset, which hides all four, sets it back to 0.
        out.push_back(ShowPicture{SidePicture::Tmanoqui1});
        out.push_back(ShowPicture{SidePicture::Tsoldi1});
        out.push_back(SetMessage{stamped(now, stamp, lowText)});
        break;
    case ModelAdvice::BetHigh:
        out.push_back(ShowPicture{SidePicture::Tmanoqui2});
        out.push_back(ShowPicture{SidePicture::Tsoldi2});
        out.push_back(SetMessage{stamped(now, stamp, highText)});
        break;
    }
    // Spin again ends here too, so after any advice a new pair is analysed only after a reset.
    test = 1;
}

// Works in any state, even after an advice, so it also hides the low pictures that may be showing.
// The stored numbers and risultato are left alone.
void RoundModel::instant(int n, const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out)
{
    if (test == 0)
        out.push_back(ShowMarker{n});
    out.push_back(ShowPicture{SidePicture::Tmanoqui2});
    out.push_back(ShowPicture{SidePicture::Tsoldi2});
    out.push_back(HidePicture{SidePicture::Tmanoqui1});
    out.push_back(HidePicture{SidePicture::Tsoldi1});
    out.push_back(SetMessage{stamped(now, stamp, highText)});
    test = 1;
}

void RoundModel::zero(const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out)
{
    // After an advice a zero does nothing at all, not even show its message, so only reset() opens
    // a new round.
    if (test == 1)
        return;
    out.push_back(SetMessage{zeroText});
    // The pause is only recorded, not waited for; the reset steps follow directly in the same
    // vector, stamped with the same `now`.
    out.push_back(Pause{std::chrono::milliseconds(2000)});
    reset(now, stamp, out);
}

void RoundModel::reset(const WallTime& now, const StampSettings& stamp, std::vector<Effect>& out)
{
    // Runs whatever the state, and the hides below are appended even if nothing is showing, so the
    // sequence is the same every time apart from the stamp.
    test = risultato = numero1 = numero2 = 0;
    out.push_back(HidePicture{SidePicture::Tmanoqui1});
    out.push_back(HidePicture{SidePicture::Tsoldi1});
    out.push_back(HidePicture{SidePicture::Tmanoqui2});
    out.push_back(HidePicture{SidePicture::Tsoldi2});
    // Reset hides dollaro1 ... dollaro36 one by one; the engine says that as
    // one effect.
    out.push_back(HideAllMarkers{});
    out.push_back(SetMessage{stamped(now, stamp, resetText)});
}

} // namespace quorvexr::model
