// SPDX-License-Identifier: MIT
// Bytes that are not UTF-8, read as Unicode recommends: one U+FFFD for each
// longest start of a sequence that could still have become a character
// ("maximal subparts"), in the JSON report and on a Windows console alike.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "case_names.h"
#include "console_output.h"
#include "odds_runner.h"
#include "utf8.h"

namespace quorvexr::odds {
namespace {

using quorvexr::PrintTo; // prints a table case by its name

struct BadUtf8 {
    std::string name;
    std::string bytes;
    std::u16string read; // what a reader makes of them
};

const BadUtf8 badUtf8[] = {
    {"Valid", "1\xE2\x80\x93" "18 \xF0\x9F\x98\x80", u"1\u2013" "18 \U0001F600"},
    // Overlong forms: no lead byte takes the continuation bytes that follow.
    {"OverlongTwoBytes", "a\xC0\x80" "b", u"a\uFFFD\uFFFDb"},
    {"OverlongThreeBytes", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"OverlongFourBytes", "\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"Surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"PastTheLastCodePoint", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    // A sequence cut short is one bad character, whatever cut it.
    {"CutShortByAscii", "\xE2\x82" "A", u"\uFFFDA"},
    {"CutShortByALeadByte", "\xF0\x9F\x98\xE2\x82\xAC", u"\uFFFD\u20AC"},
    {"CutShortAtTheEnd", "x\xF0\x9F\x98", u"x\uFFFD"},
    {"StrayContinuationBytes", "\x80\xBF", u"\uFFFD\uFFFD"},
    {"BytesNeverInUtf8", "\xF5\xFF\xC1", u"\uFFFD\uFFFD\uFFFD"},
    // The example of Unicode's chapter 3 (U+FFFD substitution of maximal subparts).
    {"UnicodesExample", "a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d",
     u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
};

// A console's writer that keeps what it is given in `shown`.
auto keptIn(std::u16string& shown)
{
    return [&shown](std::u16string_view text) {
        shown += text;
        return true;
    };
}

class Utf8Reading : public testing::TestWithParam<BadUtf8> {};

// What a console is given, the stream's text at its end included.
TEST_P(Utf8Reading, OnTheConsole)
{
    std::ostringstream stream;
    std::u16string shown;
    {
        const ConsoleOutput console(stream, keptIn(shown));
        stream << GetParam().bytes;
    }
    EXPECT_EQ(QString::fromStdU16String(shown), QString::fromStdU16String(GetParam().read));
    EXPECT_EQ(stream.str(), "");
}

#ifndef _WIN32 // where a file's name may hold any bytes
TEST_P(Utf8Reading, InTheJsonReport)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string folder = QFile::encodeName(scratch.path()).toStdString();
    const std::string log = folder + "/" + GetParam().bytes + ".txt";
    std::ofstream(log) << "1 2 3 27 19\n";
    const OddsRun run = runOdds({"--log", log, "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(at(run.json(), {"run", "source"}).toString(),
              QStringLiteral("log ") + QString::fromStdString(folder) + QLatin1Char('/')
                  + QString::fromStdU16String(GetParam().read) + QStringLiteral(".txt"));
}
#endif

INSTANTIATE_TEST_SUITE_P(Table, Utf8Reading, testing::ValuesIn(badUtf8), caseName);

// A character split between two writes reaches the console whole, with
// the second.
TEST(ConsoleOutput, KeepsACharacterSplitBetweenWritesUntilItIsWhole)
{
    std::ostringstream stream;
    std::u16string shown;
    const ConsoleOutput console(stream, keptIn(shown));
    stream << "1\xE2\x80" << std::flush;
    EXPECT_EQ(QString::fromStdU16String(shown), QStringLiteral("1"));
    stream << "\x93" "18" << std::flush;
    EXPECT_EQ(QString::fromStdU16String(shown), QStringLiteral("1\u2013" "18"));
}

// A message is one printable line: the characters that break a line or
// reorder the text around them are shown by their code points, and those
// beside them as they are.
TEST(Utf8, PrintableEscapesSeparatorsAndBidirectionalControls)
{
    struct Escaped {
        char32_t from, to;
    };
    for (const Escaped range : {Escaped{0x2028, 0x202E}, Escaped{0x2066, 0x2069}}) {
        for (char32_t c = range.from; c <= range.to; ++c) {
            const std::string utf8 = QString::fromUcs4(&c, 1).toStdString();
            char shown[16];
            std::snprintf(shown, sizeof shown, "a\\u%04x", static_cast<unsigned>(c));
            EXPECT_EQ(Utf8::printable("a" + utf8), shown);
        }
        for (const char32_t beside : {range.from - 1, range.to + 1}) {
            const std::string utf8 = QString::fromUcs4(&beside, 1).toStdString();
            EXPECT_EQ(Utf8::printable(utf8), utf8);
        }
    }
}

} // namespace
} // namespace quorvexr::odds
