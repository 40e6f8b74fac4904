// SPDX-License-Identifier: MIT
// The chart is a PNG of the asked size with both bankrolls drawn across it,
// and the README's chart is what the command beside it draws.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bankroll_chart.h"
#include "image_difference.h"
#include "odds_runner.h"

namespace quorvexr::odds {
namespace {

bool near(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 12 && std::abs(qGreen(pixel) - colour.green()) <= 12
           && std::abs(qBlue(pixel) - colour.blue()) <= 12;
}

// The share of the plot's columns in which the colour shows.
double columnsShowing(const QImage& image, const QColor& colour)
{
    const QRect area = BankrollChart::plotArea(image.width(), image.height()).adjusted(1, 1, -1, -1);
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
    EXPECT_GT(columnsShowing(image, BankrollChart::advisorColour), 0.95);
    EXPECT_GT(columnsShowing(image, BankrollChart::flatColour), 0.95);
}

// Not on Windows, whose fonts draw the chart's text otherwise than Linux's,
// where the README's chart is made.
#ifndef _WIN32
// The README says which command made its chart: that command, run again,
// draws the same picture. The bytes are the same with Qt 6.4 and 6.8; the
// pixels are compared, within the rounding of antialiasing, so that another
// zlib or a processor's other vector instructions do not count.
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
#endif

} // namespace
} // namespace quorvexr::odds
