// SPDX-License-Identifier: MIT
#include "chart_layout.h"

#include <algorithm>
#include <cmath>

#include "odds_report.h"

namespace quorvexr::odds {

namespace {

// Spin on x, money on y, in data units; mapped to pixels later.
ChartSeries seriesOf(const std::vector<BankrollTrace::Point>& points, const PlayRules& rules, bool advisor)
{
    ChartSeries series;
    for (const BankrollTrace::Point& point : points) {
        const auto x = static_cast<double>(point.spin);
        const std::int64_t halves = advisor ? point.advisorHalves : point.flatHalves;
        // Flat betting bets on every spin, so its bets equal the spins. The advisor's expected
        // line and band grow only with the bets it made.
        const std::uint64_t bets = advisor ? point.advisorBets : point.spin;
        const OddsReport::Expectation expected = OddsReport::expectation(rules, bets);
        series.actual << QPointF(x, OddsReport::money(rules, halves).toDouble());
        series.expected << QPointF(x, expected.mean.toDouble());
        series.low << QPointF(x, expected.low);
        series.high << QPointF(x, expected.high);
    }
    return series;
}

// A step of 1, 2 or 5 times a power of ten giving at most about `count` ticks.
double tickStep(double span, int count)
{
    // The span must be above 0 for the logarithm. A span of 3700 with count 8 gives raw 462.5 and
    // power 100; 100 and 200 are too small, so the step is 500.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power)
            return factor * power;
    }
    // Reached when raw is above 5 powers: 875 gives 1000.
    return 10 * power;
}

QString tickLabel(double value, double step)
{
    // Adding up steps can leave a tiny remainder where 0 is meant. A value under half a step can
    // only be the zero tick.
    if (std::abs(value) < step / 2)
        return QStringLiteral("0");
    // 2500000 becomes "2.5 M" and 1500 "1.5 k". Twelve significant digits hide the rounding noise
    // of the summed steps.
    if (std::abs(value) >= 1e6)
        return QStringLiteral("%1 M").arg(value / 1e6, 0, 'g', 12);
    if (std::abs(value) >= 1e3)
        return QStringLiteral("%1 k").arg(value / 1e3, 0, 'g', 12);
    return QString::number(value, 'g', 12);
}

// 2000000 as "2 000 000".
QString grouped(std::uint64_t n)
{
    QString digits = QString::number(n);
    // Working from the right keeps the places still to come unchanged: 2000000 gets a space at 4,
    // then at 1.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits;
}

// Whether the curve passes through the rectangle.
bool crosses(const QPolygonF& line, const QRectF& box)
{
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Catches a segment lying wholly inside the box, which meets none of its edges. The edge
        // tests below catch one that passes through with both ends outside.
        if (box.contains(line[i]))
            return true;
        if (i == 0)
            continue;
        const QLineF segment(line[i - 1], line[i]);
        for (const QLineF& edge : edges) {
            if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection)
                return true;
        }
    }
    return false;
}

QPolygonF band(const ChartSeries& series)
{
    // The same ring that the chart fills: the upper edge forwards, the lower one back.
    QPolygonF area = series.high;
    for (auto it = series.low.rbegin(); it != series.low.rend(); ++it)
        area << *it;
    return area;
}

// The order is shared with the line samples in BankrollChart::draw, and of() places exactly four
// rows; change them together.
const QString legendTexts[] = {
    QStringLiteral("following the advice"),
    QStringLiteral("its expected net and 95 % band"),
    QStringLiteral("betting 1–18 on every spin"),
    QStringLiteral("its expected net and 95 % band"),
};

} // namespace

std::vector<const QPolygonF*> ChartLayout::lines() const
{
    // The pointers lead to this object's own members, so they must not outlive it.
    return {&advisor.actual, &advisor.expected, &advisor.low, &advisor.high,
            &flat.actual,    &flat.expected,    &flat.low,    &flat.high};
}

ChartLayout ChartLayout::of(ChartFace& face, const BankrollTrace& trace, const PlayRules& rules, int width,
                            int height)
{
    ChartLayout layout;
    layout.width = width;
    layout.height = height;
    // The tighter side decides: 2400 x 1200 gives 28, while 600 x 300 would give 7 and is held at
    // 11.
    const double s = std::max(smallestText, defaultText * std::min(width / 1200.0, height / 600.0));
    layout.textSize = s;
    layout.line = std::max(1.0, 2 * s / defaultText);
    layout.thin = std::max(1.0, 1.5 * s / defaultText);
    layout.hairline = std::max(1.0, s / defaultText);
    const double line = face.lineHeight(s);
    const double margin = 0.8 * s;
    const auto text = [&](const QString& words, double size, QPointF topLeft) {
        return ChartText{words, QRectF(topLeft, QSizeF(face.width(words, size), face.lineHeight(size)))};
    };
    const auto centred = [&](const QString& words, double size, double centreX, double top) {
        return text(words, size, QPointF(centreX - face.width(words, size) / 2, top));
    };

    // The title: on two lines, and smaller, when one line does not fit.
    const std::vector<BankrollTrace::Point>& points = trace.points();
    const QString spins = QStringLiteral("Net result over %1 spins").arg(grouped(points.back().spin));
    const QString play = QStringLiteral("%1 wheel, stake %2")
                             .arg(QString::fromLatin1(rules.wheel.name()))
                             .arg(QString::fromStdString(rules.stake.toDecimal(2)));
    const double room = width - 2 * margin;
    std::vector<QString> titleLines{spins + QStringLiteral(", ") + play};
    double titleSize = 1.3 * s;
    if (face.width(titleLines[0], titleSize) > room)
        titleLines = {spins + u',', play};
    // The width at size 1 is the width in ems, so room divided by it is the largest size that
    // fits: 500 pixels for 25 ems allow 20. Both lines share the smaller size.
    for (const QString& words : titleLines)
        titleSize = std::min(titleSize, room / face.width(words, 1));
    layout.titleSize = titleSize;
    double top = margin;
    for (const QString& words : titleLines) {
        layout.title.push_back(centred(words, titleSize, width / 2.0, top));
        top += face.lineHeight(titleSize);
    }
    top += margin;

    // The legend's rows: a sample of the line, then its words.
    const double padding = 0.6 * s;
    const double sample = 2.4 * s;
    const double row = 1.45 * s;
    double widest = 0;
    for (const QString& words : legendTexts)
        widest = std::max(widest, face.width(words, s));
    const QSizeF legendSize(padding + sample + padding + widest + padding, 2 * padding + 4 * row);

    // The data's range, for the axes.
    ChartSeries advisor = seriesOf(points, rules, true);
    ChartSeries flat = seriesOf(points, rules, false);
    // At least 1, since x is divided by it even when no spin was played.
    const double xMax = std::max(1.0, static_cast<double>(points.back().spin));
    // Starting both ends at 0 keeps the zero line in the plot, even when every net is on one side
    // of it. The expected curves are not scanned, which relies on their lying within the bands.
    double yLow = 0;
    double yHigh = 0;
    for (const ChartSeries* series : {&advisor, &flat}) {
        for (const QPolygonF* curve : {&series->actual, &series->low, &series->high}) {
            for (const QPointF& p : *curve) {
                yLow = std::min(yLow, p.y());
                yHigh = std::max(yHigh, p.y());
            }
        }
    }
    // An all-zero run would give tickStep a span of 0; it becomes -1 to 1 here.
    if (yHigh - yLow < 1) {
        yLow -= 1;
        yHigh += 1;
    }

    // Everything below the title, with the legend in the plot or below it.
    const ChartLayout titled = layout;
    const auto place = [&](bool legendBelow) {
        ChartLayout placed = titled;
        double bottom = height - margin;
        if (legendBelow) {
            placed.legend = QRectF(QPointF(0, bottom - legendSize.height()), legendSize);
            bottom = placed.legend.top() - 0.5 * s;
        }
        // Heights are taken from the bottom up: axis label, tick labels, and then the plot gets
        // what remains below the title.
        const double xLabelTop = bottom - line;
        const double xTicksTop = xLabelTop - 0.3 * s - line;
        const double plotBottom = xTicksTop - 0.6 * s;
        const double plotHeight = plotBottom - top;

        // As many ticks on y as leave a line and a half between labels.
        double yStep = 0;
        double yMin = 0;
        double yMax = 0;
        // The range is rounded outwards to whole steps. For -3700 to 900, count 8 gives a step of
        // 1000 and an axis from -4000 to 1000, so a plot 400 high has 80 pixels between ticks. If
        // even count 1 is too tight, its result stands.
        for (int count = 8; count >= 1; --count) {
            yStep = tickStep(yHigh - yLow, count);
            yMin = std::floor(yLow / yStep) * yStep;
            yMax = std::ceil(yHigh / yStep) * yStep;
            if (plotHeight * yStep / (yMax - yMin) >= 1.5 * line)
                break;
        }
        std::vector<QString> yLabels;
        std::vector<double> yValues;
        double yLabelsWidth = 0;
        // The extra half step keeps the top tick when the summed steps land slightly above yMax.
        for (double y = yMin; y <= yMax + yStep / 2; y += yStep) {
            yValues.push_back(y);
            yLabels.push_back(tickLabel(y, yStep));
            yLabelsWidth = std::max(yLabelsWidth, face.width(yLabels.back(), s));
        }
        // From the left: margin, turned axis label, gap, widest tick label, gap. This needs the y
        // labels, so the y ticks are chosen before the x ticks.
        const double plotLeft = margin + line + 0.5 * s + yLabelsWidth + 0.5 * s;

        // As many ticks on x as leave two letters between labels; the
        // last label may stand out right of the plot by half its width.
        double xStep = 0;
        std::vector<QString> xLabels;
        std::vector<double> xValues;
        double plotRight = width - margin;
        for (int count = 8; count >= 1; --count) {
            xStep = tickStep(xMax, count);
            xLabels.clear();
            xValues.clear();
            double xLabelsWidth = 0;
            // The small excess keeps a tick that falls on xMax despite rounding. For 2000000
            // spins, count 8 gives a step of 500000 and labels from 0 to 2 M. Unlike y, the axis
            // ends at xMax itself, so the last tick may fall short of the plot's edge.
            for (double x = 0; x <= xMax * 1.0001; x += xStep) {
                xValues.push_back(x);
                xLabels.push_back(tickLabel(x, xStep));
                xLabelsWidth = std::max(xLabelsWidth, face.width(xLabels.back(), s));
            }
            plotRight = width - margin - xLabelsWidth / 2;
            if ((plotRight - plotLeft) * xStep / xMax >= xLabelsWidth + 1.2 * s)
                break;
        }
        placed.plot = QRectF(QPointF(plotLeft, top), QPointF(plotRight, plotBottom));
        const QRectF& plot = placed.plot;
        const auto toPixel = [&](const QPointF& p) {
            // Pixels grow downwards, so y is measured up from the bottom: yMin lies on the bottom
            // edge and yMax on the top.
            return QPointF(plot.left() + p.x() / xMax * plot.width(),
                           plot.bottom() - (p.y() - yMin) / (yMax - yMin) * plot.height());
        };
        for (std::size_t i = 0; i < yValues.size(); ++i) {
            const double y = toPixel({0, yValues[i]}).y();
            placed.yGrid.push_back(y);
            const double labelWidth = face.width(yLabels[i], s);
            // Labels end half a text size left of the plot and are centred on their grid line.
            placed.yTicks.push_back(text(yLabels[i], s, QPointF(plot.left() - 0.5 * s - labelWidth, y - line / 2)));
        }
        placed.zeroY = toPixel({0, 0}).y();
        for (std::size_t i = 0; i < xValues.size(); ++i) {
            const double x = toPixel({xValues[i], 0}).x();
            placed.xGrid.push_back(x);
            placed.xTicks.push_back(centred(xLabels[i], s, x, xTicksTop));
        }
        placed.xLabel = centred(QStringLiteral("spins played"), s, plot.center().x(), xLabelTop);
        const QString yWords = QStringLiteral("net (units of money)");
        const double yWidth = face.width(yWords, s);
        placed.yLabel = ChartText{yWords, QRectF(margin, plot.center().y() - yWidth / 2, line, yWidth)};

        // The data curves are only read, so a second place() can map them again to a plot of
        // another size.
        for (auto [from, to] : {std::pair{&advisor, &placed.advisor}, std::pair{&flat, &placed.flat}}) {
            for (auto [curve, mapped] : {std::pair{&from->actual, &to->actual}, std::pair{&from->expected, &to->expected},
                                         std::pair{&from->low, &to->low}, std::pair{&from->high, &to->high}}) {
                mapped->reserve(curve->size());
                for (const QPointF& p : *curve)
                    *mapped << toPixel(p);
            }
        }
        // Its left side could not be set before the plot was known. It is centred under the plot,
        // but starts no further left than the margin.
        if (legendBelow)
            placed.legend.moveLeft(std::max(margin, plot.center().x() - legendSize.width() / 2));
        return placed;
    };

    // In the plot, a corner no curve crosses: the bottom left first, as
    // early in a run every curve is still near zero, which on a losing run
    // is the top.
    layout = place(false);
    const QRectF& plot = layout.plot;
    bool inPlot = false;
    // A legend over half the plot's width or height goes below without any corner being tried.
    if (legendSize.width() <= plot.width() / 2 && legendSize.height() <= plot.height() / 2) {
        const double inset = margin;
        const QRectF corners[] = {
            QRectF(QPointF(plot.left() + inset, plot.bottom() - inset - legendSize.height()), legendSize),
            QRectF(QPointF(plot.left() + inset, plot.top() + inset), legendSize),
            QRectF(QPointF(plot.right() - inset - legendSize.width(), plot.bottom() - inset - legendSize.height()),
                   legendSize),
            QRectF(QPointF(plot.right() - inset - legendSize.width(), plot.top() + inset), legendSize),
        };
        const QPolygonF bands[] = {band(layout.advisor), band(layout.flat)};
        for (const QRectF& corner : corners) {
            const double pen = layout.line;
            // Curves are tested as lines without thickness, so the box grows by a pen's width on
            // each side to keep their strokes off the legend.
            const QRectF clear = corner.adjusted(-pen, -pen, pen, pen);
            const std::vector<const QPolygonF*> curves = layout.lines();
            // Both tests are needed: a legend wholly inside a band is crossed by no curve, yet its
            // centre lies in the band.
            const bool free =
                std::none_of(curves.begin(), curves.end(), [&](const QPolygonF* c) { return crosses(*c, clear); })
                && std::none_of(std::begin(bands), std::end(bands),
                                [&](const QPolygonF& b) { return b.containsPoint(corner.center(), Qt::OddEvenFill); });
            if (free) {
                layout.legend = corner;
                inPlot = true;
                break;
            }
        }
    }
    // Everything is placed afresh, as the legend takes height from the plot and fewer y ticks may
    // fit.
    if (!inPlot)
        layout = place(true);
    layout.legendInPlot = inPlot;
    // Rows are added only now, when the legend's final place is known. Sample and words share the
    // row's middle.
    for (int i = 0; i < 4; ++i) {
        const double rowTop = layout.legend.top() + padding + i * row;
        const double middle = rowTop + row / 2;
        layout.legendSamples.emplace_back(layout.legend.left() + padding, middle, layout.legend.left() + padding + sample,
                                          middle);
        layout.legendRows.push_back(
            text(legendTexts[i], s, QPointF(layout.legend.left() + 2 * padding + sample, middle - line / 2)));
    }
    return layout;
}

} // namespace quorvexr::odds
