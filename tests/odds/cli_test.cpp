// SPDX-License-Identifier: MIT
// What a user sees when the command line or the log is wrong, and the
// built program as a whole.
#include <gtest/gtest.h>

#include <QProcess>

#include <string>
#include <vector>

#include "case_names.h"
#include "odds_runner.h"

namespace quorvexr::odds {
namespace {

using quorvexr::PrintTo; // prints a table case by its name

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* input;   // standard input, for --log -
    const char* message; // the whole of standard error, less its line end
};

class BadInput : public testing::TestWithParam<BadCase> { };

TEST_P(BadInput, StopsWithOneLineAndStatusTwoAndNoReport)
{
    const BadCase& c = GetParam();
    const OddsRun run = runOdds(c.args, c.input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string(c.message) + "\n");
    EXPECT_EQ(run.out, "");
}

const BadCase badLogs[] = {
    {"NotANumber", {"--log", "-"}, "1 2 3\n4 five 6\n", "-:2:3: 'five' is not a number"},
    {"OutOfRange",
     {"--log", "-", "--format", "csv"},
     "# start\n 12,37\n",
     "-:2:5: '37' is not a number of the wheel (0-36)"},
    {"OutOfRangeAmerican",
     {"--log", "-", "--wheel", "american"},
     "00 99",
     "-:1:4: '99' is not a number of the wheel (0-36 or 00)"},
    {"DoubleZeroOnTheEuropeanWheel",
     {"--log", "-"},
     "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n00\n",
     "-:2:1: 00 is not on the european wheel (--wheel american has it)"},
    {"LeadingZero", {"--log", "-"}, "07", "-:1:1: '07' is not a number of the wheel (0-36)"},
    {"Negative", {"--log", "-"}, "3 -1", "-:1:3: '-1' is not a number"},
    {"BadTokenAfterManyGoodOnes",
     {"--log", "-", "--format", "json"},
     "1 2 3 27 19 19 19 19 19\n#x\n\t 4;",
     "-:3:3: '4;' is not a number"},
    {"Empty", {"--log", "-"}, "# nothing here\n\n", "-: holds no spins"},
    {"MissingFile", {"--log", "/nonexistent/spins.txt"}, "", "quorvexr-odds: cannot read /nonexistent/spins.txt"},
};
INSTANTIATE_TEST_SUITE_P(Logs, BadInput, testing::ValuesIn(badLogs), caseName);

const BadCase badOptions[] = {
    {"UnknownFlag", {"--spinz", "5"}, "", "quorvexr-odds: unknown option '--spinz' (see --help)"},
    {"StrayArgument", {"spins"}, "", "quorvexr-odds: unexpected argument 'spins' (see --help)"},
    {"NegativeSpins",
     {"--spins", "-5"},
     "",
     "quorvexr-odds: --spins takes a whole number from 1 to 1000000000000, not '-5'"},
    {"AbsurdSpins",
     {"--spins=99999999999999"},
     "",
     "quorvexr-odds: --spins takes a whole number from 1 to 1000000000000, not '99999999999999'"},
    {"ZeroBetSpins",
     {"--bet-spins", "0"},
     "",
     "quorvexr-odds: --bet-spins takes a whole number from 1 to 1000, not '0'"},
    {"NegativeWarmup", {"--warmup", "-1"}, "", "quorvexr-odds: --warmup takes a whole number from 0 to 1000, not '-1'"},
    {"StakeWithThreeDecimals",
     {"--stake", "0.125"},
     "",
     "quorvexr-odds: --stake takes an amount above 0 and up to 1000000 with at most two decimals, not '0.125'"},
    {"ZeroStake",
     {"--stake", "0"},
     "",
     "quorvexr-odds: --stake takes an amount above 0 and up to 1000000 with at most two decimals, not '0'"},
    {"MissingValue", {"--seed"}, "", "quorvexr-odds: --seed needs a value: --seed K"},
    {"UnknownWheel", {"--wheel", "french"}, "", "quorvexr-odds: --wheel takes european or american, not 'french'"},
    {"LaPartageOnTheAmericanWheel",
     {"--wheel", "american", "--la-partage"},
     "",
     "quorvexr-odds: --la-partage is played on the european wheel only"},
    {"ExactWithSpins", {"--exact", "--spins", "10"}, "", "quorvexr-odds: --exact and --spins cannot be used together"},
    {"ExactAsCsv",
     {"--exact", "--format", "csv"},
     "",
     "quorvexr-odds: --format csv lists the rounds of a run; --exact has none (use text or json)"},
    {"LogWithSeed", {"--log", "-", "--seed", "3"}, "1", "quorvexr-odds: --log and --seed cannot be used together"},
    {"ChartNotPng", {"--chart", "out.jpg"}, "", "quorvexr-odds: --chart writes a .png file, not 'out.jpg'"},
    {"ChartSizeWithoutChart", {"--chart-size", "800x400"}, "", "quorvexr-odds: --chart-size needs --chart"},
    {"ChartTooNarrow",
     {"--chart", "a.png", "--chart-size", "100x400"},
     "",
     "quorvexr-odds: --chart-size takes a width from 300 to 8000, not '100'"},
    {"ChartWithoutWidth",
     {"--chart", "a.png", "--chart-size", "x400"},
     "",
     "quorvexr-odds: --chart-size takes a width from 300 to 8000, not ''"},
    {"ChartTooLow",
     {"--chart", "a.png", "--chart-size", "1200x100"},
     "",
     "quorvexr-odds: --chart-size takes a height from 200 to 8000, not '100'"},
    {"ChartWithoutHeight",
     {"--chart", "a.png", "--chart-size", "1200x"},
     "",
     "quorvexr-odds: --chart-size takes a height from 200 to 8000, not ''"},
    {"FlagWithValue", {"--exact=yes"}, "", "quorvexr-odds: --exact takes no value"},
    {"Twice", {"--spins", "5", "--spins", "6"}, "", "quorvexr-odds: --spins is given twice"},
    {"BadFormat", {"--format", "xml"}, "", "quorvexr-odds: --format takes text, json or csv, not 'xml'"},
};
INSTANTIATE_TEST_SUITE_P(Options, BadInput, testing::ValuesIn(badOptions), caseName);

TEST(Cli, HelpListsEveryOption)
{
    const OddsRun run = runOdds({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--spins", "--seed", "--log", "--export", "--exact", "--wheel", "--warmup", "--bet-spins", "--stake",
          "--la-partage", "--format", "--chart", "--chart-size", "--version"})
        EXPECT_NE(run.out.find(std::string("  ") + option + ' '), std::string::npos) << option;
}

// Each numeric option's line of the help gives its range, as its error message does.
TEST(Cli, HelpGivesTheRangeOfEveryNumericOption)
{
    const OddsRun run = runOdds({"--help"});
    const std::pair<const char*, const char*> ranges[] = {
        {"--spins", "1 to 10^12"},
        {"--seed", "0 to 2^64-1"},
        {"--warmup", "0 to 1000"},
        {"--bet-spins", "1 to 1000"},
        {"--stake", "above 0 and up to 1000000 with at most two decimals"},
        {"--chart-size", "width 300 to 8000 and height 200 to 8000"},
    };
    for (const auto& [option, range] : ranges) {
        const std::size_t at = run.out.find(std::string("  ") + option + ' ');
        ASSERT_NE(at, std::string::npos) << option;
        const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
        EXPECT_NE(line.find(range), std::string::npos) << line;
    }
}

struct ProgramRun {
    int status;
    QByteArray out;
    QByteArray err;
};

ProgramRun runProgram(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(QUORVEXR_ODDS_PROGRAM), args);
    EXPECT_TRUE(process.waitForFinished(60'000));
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(Program, PrintsItsVersion)
{
    const ProgramRun run = runProgram({QStringLiteral("--version")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "quorvexr-odds 1.0.0\n");
    EXPECT_EQ(run.err, "");
}

TEST(Program, BadOptionFailsWithStatusTwoAndNothingOnStandardOutput)
{
    const ProgramRun run = runProgram({QStringLiteral("--spins"), QStringLiteral("lots")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quorvexr-odds: --spins takes a whole number from 1 to 1000000000000, not 'lots'\n");
}

// Standard error is a pipe here, so a run of a few seconds shows no progress line.
TEST(Program, ALongRunToAPipeWritesOnlyItsReport)
{
    const ProgramRun run = runProgram(
        {QStringLiteral("--spins"), QStringLiteral("50000000"), QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.startsWith("{\n") && run.out.endsWith("}\n"));
}

} // namespace
} // namespace quorvexr::odds
