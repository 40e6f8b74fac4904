// SPDX-License-Identifier: MIT
// The chart is a PNG of the asked size with both bankrolls drawn across it.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

#include "bankroll_chart.h"
#include "odds_runner.h"

namespace quorvexr::odds {
namespace {

// Runs the odds code with a chart request, loads the PNG it wrote and measures how much of the
// plot's width each bankroll's colour covers. A pixel counts as a colour when red, green and blue
// each differ by at most 12.
bool near(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 12 && std::abs(qGreen(pixel) - colour.green()) <= 12
           && std::abs(qBlue(pixel) - colour.blue()) <= 12;
}

// The share of the plot's columns in which the colour shows.
double columnsShowing(const QImage& image, const QColor& colour)
{
    // One pixel is cut from each side, so whatever is drawn on the plot's edge isn't counted.
    const QRect area = BankrollChart::plotArea(image.width(), image.height()).adjusted(1, 1, -1, -1);
    int showing = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (near(image.pixel(x, y), colour)) {
                ++showing;
                // One match is enough: a column counts once, however thick or steep the line is
                // there.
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
    // The share must exceed 0.95: 190 of 200 columns would fail.
    EXPECT_GT(columnsShowing(image, BankrollChart::advisorColour), 0.95);
    EXPECT_GT(columnsShowing(image, BankrollChart::flatColour), 0.95);
}

} // namespace
} // namespace quorvexr::odds
