// SPDX-License-Identifier: MIT
// The chart is a PNG of the asked size with both bankrolls drawn across it,
// laid out so that nothing covers anything else at every size the tool
// takes, and the README's chart is what the command beside it draws.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bankroll_chart.h"
#include "case_names.h"
#include "chart_layout.h"
#include "image_difference.h"
#include "odds_runner.h"
#include "options.h"
#include "simulation.h"
#include "spin_generator.h"

namespace quorvexr::odds {
namespace {

using quorvexr::PrintTo; // prints a table case by its name

// The trace of a generated run, as the tool makes it for --chart.
BankrollTrace traceOf(const PlayRules& rules, std::uint64_t seed, std::uint64_t spins)
{
    BankrollTrace trace;
    Simulation simulation(rules, nullptr, &trace);
    SpinGenerator generator(seed, rules.wheel.pocketCount());
    std::vector<Pocket> buffer(static_cast<std::size_t>(spins));
    generator.fill(buffer);
    simulation.play(buffer);
    simulation.finish();
    return trace;
}

// The GUI part of Qt, which the chart's face needs, as the tool starts it.
class Gui {
public:
    Gui()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

private:
    int argc_ = 1;
    char name_[10] = "odds_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

// Runs the odds code with a chart request, loads the PNG it wrote and measures how much of the
// plot's width each bankroll's colour covers. A pixel counts as a colour when red, green and blue
// each differ by at most 12.
bool near(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 12 && std::abs(qGreen(pixel) - colour.green()) <= 12
           && std::abs(qBlue(pixel) - colour.blue()) <= 12;
}

// The share of the plot's columns in which the colour shows.
double columnsShowing(const QImage& image, const QRectF& plot, const QColor& colour)
{
    const QRect area = plot.toAlignedRect().adjusted(2, 2, -2, -2);
    int showing = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (near(image.pixel(x, y), colour)) {
                ++showing;
                break;
            }
        }
    }
    return static_cast<double>(showing) / area.width();
}

TEST(Chart, OpensAsAnImageOfTheAskedSizeWithBothSeries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath(QStringLiteral("chart.png"));
    const OddsRun run =
        runOdds({"--spins", "200000", "--seed", "3", "--chart", path.toStdString(), "--chart-size", "900x450"});
    ASSERT_EQ(run.status, 0) << run.err;

    QImage image;
    ASSERT_TRUE(image.load(path, "PNG"));
    EXPECT_EQ(image.size(), QSize(900, 450));
    const Gui gui;
    ChartFace face;
    const QRectF plot = ChartLayout::of(face, traceOf(PlayRules{}, 3, 200000), PlayRules{}, 900, 450).plot;
    EXPECT_GT(columnsShowing(image, plot, BankrollChart::advisorColour), 0.95);
    EXPECT_GT(columnsShowing(image, plot, BankrollChart::flatColour), 0.95);
}

struct ChartSize {
    std::string name;
    int width;
    int height;
    std::uint64_t spins = 1'000'000;
    std::int64_t stake = 1;
    // A made-up run that falls to its lowest at once and climbs back to
    // zero: its curves cross the bottom left of the plot.
    bool fallsAndClimbsBack = false;
};

// The smallest the tool takes, some small ones, the default, a large and a
// tall one; the long run's labels are the widest a run has, and a short
// run's band spreads over the corners of the plot.
const ChartSize chartSizes[] = {
    {"Smallest", Options::smallestChart.width, Options::smallestChart.height},
    {"SmallestWithTheWidestLabels", Options::smallestChart.width, Options::smallestChart.height, 1'000'000'000'000,
     1'000'000},
    {"Small", 480, 320},
    {"Wide", 640, 360},
    {"Default", 1200, 600},
    {"DefaultShortRun", 1200, 600, 100},
    {"DefaultFallingAtOnce", 1200, 600, 1'000'000, 1, true},
    {"LargeFallingAtOnce", 4000, 2000, 1'000'000, 1, true},
    {"Large", 4000, 2000},
    {"Tall", 500, 2400},
    {"Largest", 8000, 8000},
};

class ChartSizes : public testing::TestWithParam<ChartSize> {};

// Every box of text and the plot lie inside the picture and apart, but for
// a legend in the plot, which no curve then crosses; text grows with the
// picture and has a floor.
TEST_P(ChartSizes, NothingCoversAnythingElse)
{
    const ChartSize& c = GetParam();
    PlayRules rules;
    rules.stake = Fraction(c.stake);
    // A trillion spins are not played: a million's trace is stretched to them.
    const std::uint64_t played = std::min<std::uint64_t>(c.spins, 1'000'000);
    const std::uint64_t scale = c.spins / played;
    const BankrollTrace run = traceOf(rules, 7, played);
    BankrollTrace trace;
    std::vector<BankrollTrace::Point> points = run.points();
    if (c.fallsAndClimbsBack) {
        points.assign(1, {0, 0, 0, 0});
        for (std::uint64_t i = 1; i <= 1000; ++i) {
            const auto halves = -static_cast<std::int64_t>(400 * (1000 - i));
            points.push_back({i * 1000, halves, i * 500, halves});
        }
    }
    for (BankrollTrace::Point point : points) {
        point.spin *= scale;
        point.advisorBets *= scale;
        point.advisorHalves *= static_cast<std::int64_t>(scale);
        point.flatHalves *= static_cast<std::int64_t>(scale);
        if (point.spin > 0)
            trace.record(point);
    }
    const Gui gui;
    ChartFace face;
    const ChartLayout layout = ChartLayout::of(face, trace, rules, c.width, c.height);
    EXPECT_GE(layout.textSize, ChartLayout::smallestText);
    EXPECT_GE(layout.textSize, ChartLayout::defaultText * std::min(c.width / 1200.0, c.height / 600.0) - 0.01);

    std::vector<std::pair<std::string, QRectF>> boxes{{"plot", layout.plot},
                                                      {"x label", layout.xLabel.box},
                                                      {"y label", layout.yLabel.box},
                                                      {"legend", layout.legend}};
    for (const ChartText& line : layout.title)
        boxes.emplace_back("title '" + line.text.toStdString() + "'", line.box);
    for (const ChartText& tick : layout.xTicks)
        boxes.emplace_back("x tick '" + tick.text.toStdString() + "'", tick.box);
    for (const ChartText& tick : layout.yTicks)
        boxes.emplace_back("y tick '" + tick.text.toStdString() + "'", tick.box);
    EXPECT_GE(layout.xTicks.size(), 2u);
    EXPECT_GE(layout.yTicks.size(), 2u);
    const QRectF picture(0, 0, c.width, c.height);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(picture.contains(boxes[i].second)) << boxes[i].first << " leaves the picture";
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (layout.legendInPlot && boxes[i].first == "plot" && boxes[j].first == "legend")
                continue;
            EXPECT_FALSE(boxes[i].second.intersects(boxes[j].second)) << boxes[i].first << " meets " << boxes[j].first;
        }
    }
    for (const ChartText& row : layout.legendRows)
        EXPECT_TRUE(layout.legend.contains(row.box)) << "the legend's '" << row.text.toStdString() << "' sticks out";

    // No pixel of the legend covers one of a curve.
    if (layout.legendInPlot) {
        EXPECT_TRUE(layout.plot.contains(layout.legend));
        const double pen = layout.line / 2;
        const QRectF legend = layout.legend.adjusted(-pen, -pen, pen, pen);
        for (const QPolygonF* curve : layout.lines()) {
            QPainterPath line;
            line.addPolygon(*curve);
            EXPECT_FALSE(QPainterPathStroker(QPen(Qt::black, 0.001)).createStroke(line).intersects(legend))
                << "a curve passes under the legend";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChartSizes, testing::ValuesIn(chartSizes), caseName);

// The README says which command made its chart: that command, run again,
// draws the same picture, on Linux and on Windows alike, since the chart
// carries its face. The bytes are the same with Qt 6.4 and 6.8; the pixels
// are compared, within the rounding of antialiasing, so that another zlib
// or a processor's other vector instructions do not count.
TEST(Chart, TheReadmesChartIsWhatItsCommandDraws)
{
    std::ifstream readme(QUORVEXR_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "no README.md";
    const std::string text{std::istreambuf_iterator<char>(readme), {}};
    const std::string before = "The chart above is `quorvexr-odds ";
    const std::size_t start = text.find(before);
    ASSERT_NE(start, std::string::npos) << "the README names no command for its chart";
    const std::size_t end = text.find('`', start + before.size());
    std::istringstream command(text.substr(start + before.size(), end - start - before.size()));
    std::vector<std::string> args{std::istream_iterator<std::string>(command), {}};
    const auto chart = std::find(args.begin(), args.end(), "--chart");
    ASSERT_TRUE(chart != args.end() && chart + 1 != args.end()) << "the command draws no chart";
    const std::string committed = QUORVEXR_SOURCE_DIR "/" + *(chart + 1);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    *(chart + 1) = QDir(dir.path()).filePath(QStringLiteral("chart.png")).toStdString();
    const OddsRun run = runOdds(args);
    ASSERT_EQ(run.status, 0) << run.err;
    QImage now, then;
    ASSERT_TRUE(now.load(QString::fromStdString(*(chart + 1)), "PNG"));
    ASSERT_TRUE(then.load(QString::fromStdString(committed), "PNG")) << committed;
    const int worst = worstChannelDifference(now, then);
    EXPECT_GE(worst, 0) << "the sizes differ";
    EXPECT_LE(worst, 2) << committed << " is not what its command draws; run it again to make it";
}

} // namespace
} // namespace quorvexr::odds
