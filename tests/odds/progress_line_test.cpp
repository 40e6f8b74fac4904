// SPDX-License-Identifier: MIT
// The progress of a run on a terminal, stopped by Ctrl-C: the line ends,
// and says how far the run came, so that the shell's prompt starts on a
// clean line.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "progress_line.h"

namespace quorvexr::odds {
namespace {

TEST(ProgressLine, StoppedItEndsTheLineWithHowFarTheRunCame)
{
    std::ostringstream terminal;
    {
        // Begun a second ago, so that the line shows at once.
        ProgressLine line(terminal, 1000, true, ProgressLine::Clock::now() - std::chrono::seconds(1));
        line.update(205);
        ASSERT_NE(terminal.str(), "") << "no progress was shown";
        line.stop();
    }
    const std::string shown = terminal.str();
    ASSERT_EQ(shown.back(), '\n') << shown;
    // What a terminal shows: the last text after a carriage return, which
    // covers the progress and the terminal's "^C" after it.
    const std::size_t progressWidth = shown.find('\r', 1) - 1;
    const std::string last = shown.substr(shown.rfind('\r') + 1, shown.size() - shown.rfind('\r') - 2);
    EXPECT_EQ(last.substr(0, last.find_last_not_of(' ') + 1), "stopped at 20.5 % of the spins") << shown;
    EXPECT_GE(last.size(), progressWidth + 2) << "the terminal's ^C stays in sight";
}

} // namespace
} // namespace quorvexr::odds
