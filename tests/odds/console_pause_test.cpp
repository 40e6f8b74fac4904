// SPDX-License-Identifier: MIT
// When quorvexr-odds waits for Enter before it ends: only in a console
// window of its own, as Explorer opens one for it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "case_names.h"
#include "console_pause.h"

namespace quorvexr::odds {
namespace {

using quorvexr::PrintTo; // prints a table case by its name

struct ConsoleCase {
    const char* name;
    ConsoleFacts console;
    bool waits;
};

class ConsolePause : public testing::TestWithParam<ConsoleCase> { };

TEST_P(ConsolePause, WaitsOnlyInAConsoleOfItsOwn)
{
    EXPECT_EQ(waitsBeforeClosing(GetParam().console), GetParam().waits);
}

const ConsoleCase consoleCases[] = {
    {"StartedFromExplorer", {1, true, true}, true},
    {"InACommandPrompt", {2, true, true}, false},
    {"InAPipeOfACommandPrompt", {3, true, false}, false},
    {"OutputToAFileFromACommandPrompt", {2, true, false}, false},
    // A program without a console of its own starting the tool with pipes:
    // Windows gives the tool a console nobody looks at.
    {"ReadThroughPipesByAProgram", {1, false, false}, false},
    {"OutputRedirectedInAConsoleOfItsOwn", {1, true, false}, false},
    {"InputRedirectedInAConsoleOfItsOwn", {1, false, true}, false},
    {"NoConsole", {0, false, false}, false},
};
INSTANTIATE_TEST_SUITE_P(Table, ConsolePause, testing::ValuesIn(consoleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaitForEnter, AsksThenReadsOneLine)
{
    std::istringstream in("\r\nnext line\n");
    std::ostringstream out;
    waitForEnter(in, out);
    EXPECT_EQ(out.str(), "\nPress Enter to close this window.");
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "next line");
}

} // namespace
} // namespace quorvexr::odds
