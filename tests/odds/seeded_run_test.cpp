// SPDX-License-Identifier: MIT
// Long generated runs: they land where the exact odds say, and a seed fixes
// every byte of the report.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>

#include "odds_runner.h"

namespace quorvexr::odds {
namespace {

// Drives long generated runs through runOdds and compares them with exact odds, with a rerun of
// the same seed, and with a replay of their exported spins. Fixed seeds make the statistical
// checks repeatable: they pass or fail the same way on each run. The replay tests write to a
// temporary directory and feed the exported file back as a log, expecting identical CSV.
TEST(SeededRun, TenMillionSpinsLandInsideTheRangeOfTheExactExpectation)
{
    for (const char* wheel : {"european", "american"}) {
        const OddsRun run =
            runOdds({"--spins", "10000000", "--seed", "20240611", "--wheel", wheel, "--format", "json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const QJsonObject report = run.json();
        EXPECT_EQ(at(report, {"run", "spins"}).toInteger(), 10'000'000);
        for (const char* series : {"advisor", "flat_low"}) {
            const double net = at(report, {series, "net"}).toDouble();
            // The bounds are checked against net here and the report's own inside_range95 flag
            // after them, so the numbers and the flag have to agree.
            EXPECT_GE(net, at(report, {series, "range95_low"}).toDouble()) << wheel << ' ' << series;
            EXPECT_LE(net, at(report, {series, "range95_high"}).toDouble()) << wheel << ' ' << series;
            EXPECT_TRUE(at(report, {series, "inside_range95"}).toBool()) << wheel << ' ' << series;
        }
        // The outcome shares over about 1.4 million rounds are within 0.3 % of their probabilities.
        for (const char* outcome : {"BetLow", "BetHigh", "SpinAgain", "ZeroReset"}) {
            EXPECT_NEAR(at(report, {"outcomes", outcome, "share"}).toDouble(),
                        at(report, {"outcomes", outcome, "probability", "decimal"}).toDouble(), 0.003)
                << wheel << ' ' << outcome;
        }
        // The spins per round, and so the bets, follow the exact expectation too.
        const double roundsPerSpin = at(report, {"run", "rounds"}).toDouble() / 1e7;
        const QJsonObject exact = runOdds({"--exact", "--wheel", wheel, "--format", "json"}).json();
        // Rounds per spin is inverted to spins per round, the unit of the exact report: 10 million
        // spins over about 1.4 million rounds is near 7.
        EXPECT_NEAR(1 / roundsPerSpin, at(exact, {"per_round", "spins", "decimal"}).toDouble(), 0.01) << wheel;
    }
}

TEST(SeededRun, TheSameSeedGivesTheSameBytes)
{
    const std::vector<std::string> args{"--spins", "300000", "--seed", "99", "--format", "csv"};
    const OddsRun first = runOdds(args);
    const OddsRun second = runOdds(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    for (const char* format : {"text", "json"}) {
        EXPECT_EQ(runOdds({"--spins", "300000", "--seed", "99", "--format", format}).out,
                  runOdds({"--spins", "300000", "--seed", "99", "--format", format}).out);
    }
    // Without this a generator that ignored its seed would pass the comparisons above.
    EXPECT_NE(first.out, runOdds({"--spins", "300000", "--seed", "100", "--format", "csv"}).out);
}

TEST(SeededRun, ExportedSpinsReplayAsTheSameRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath(QStringLiteral("spins.txt")).toStdString();
    const OddsRun generated =
        runOdds({"--spins", "5003", "--seed", "5", "--wheel", "american", "--format", "csv", "--export", path});
    ASSERT_EQ(generated.status, 0) << generated.err;
    const OddsRun replayed = runOdds({"--log", path, "--wheel", "american", "--format", "csv"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(generated.out, replayed.out);
    // The CSV has rows for rounds, so spins left over after the last outcome would not show there;
    // this count includes them.
    EXPECT_EQ(at(runOdds({"--log", path, "--wheel", "american", "--format", "json"}).json(), {"run", "spins"}).toInt(),
              5003);
}

#ifndef _WIN32 // where a file's name may hold a line break
// The export's header names the log on one comment line, whatever the name holds.
TEST(SeededRun, AnExportOfALogWhoseNameBreaksTheLineReplaysAsTheSameRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // If the name's line break reached the header as it is, the rest, 7 7.txt, would fall outside
    // the comment and be read as log entries.
    const std::string log = QFile::encodeName(dir.path()).toStdString() + "/spins\n7 7.txt";
    const std::string exported = QFile::encodeName(dir.path()).toStdString() + "/exported.txt";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // runOdds reads it.
    std::ofstream(log) << "1 2 3 27 19 20 5 0\n";
    const OddsRun played = runOdds({"--log", log, "--format", "csv", "--export", exported});
    ASSERT_EQ(played.status, 0) << played.err;
    const OddsRun replayed = runOdds({"--log", exported, "--format", "csv"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(played.out, replayed.out);
}
#endif

} // namespace
} // namespace quorvexr::odds
