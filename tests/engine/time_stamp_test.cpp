// SPDX-License-Identifier: MIT
#include "time_stamp.h"

#include <gtest/gtest.h>

namespace quorvexr {
namespace {

// Checks formatTimeStamp against a table of times, settings and expected texts, one test per row.
struct StampCase {
    WallTime time;
    TimeSettings settings;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing row by its expected text,
// not raw bytes.
void PrintTo(const StampCase& c, std::ostream* out) { *out << c.expected; }

class TimeStamps : public testing::TestWithParam<StampCase> { };

TEST_P(TimeStamps, Format)
{
    const StampCase c = GetParam();
    EXPECT_EQ(formatTimeStamp(c.time, c.settings), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeStamps,
    testing::Values(StampCase{{9, 5, 3}, {}, "9:05:03"}, StampCase{{9, 5, 3}, {true, ":"}, "09:05:03"},
                    StampCase{{9, 5, 3}, {false, "."}, "9.05.03"}, StampCase{{9, 5, 3}, {true, "."}, "09.05.03"},
                    StampCase{{0, 0, 0}, {}, "0:00:00"}, StampCase{{0, 0, 0}, {true, ":"}, "00:00:00"},
                    StampCase{{12, 0, 0}, {}, "12:00:00"}, StampCase{{23, 59, 59}, {}, "23:59:59"},
                    StampCase{{21, 7, 45}, {true, ":"}, "21:07:45"}));

// Rows above with empty braces rest on these defaults.
TEST(TimeSettings, DefaultIsNoLeadingZeroAndAColon) { EXPECT_EQ(TimeSettings{}, (TimeSettings{false, ":"})); }

} // namespace
} // namespace quorvexr
