// SPDX-License-Identifier: MIT
#include "bankroll_chart.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "odds_report.h"

namespace quorvexr::odds {

namespace {

// Turns a recorded run into one finished picture. The points of each strategy become four parallel
// lines in data units, the y range is stretched over both strategies and rounded out to whole
// ticks, and only then can positions be mapped to pixels. Painting runs from back to front: grid,
// bands, expected lines, bankrolls, titles, legend. The trace must hold at least one point,
// because the last one sets the x range and the spin count in the title.
struct Series {
    QPolygonF actual;
    QPolygonF expected;
    QPolygonF low;  // lower edge of the 95 % band
    QPolygonF high; // upper edge
};

// Spin on x, money on y, in data units; mapped to pixels later.
Series seriesOf(const std::vector<BankrollTrace::Point>& points, const PlayRules& rules, bool advisor)
{
    Series series;
    for (const BankrollTrace::Point& point : points) {
        const auto x = static_cast<double>(point.spin);
        const std::int64_t halves = advisor ? point.advisorHalves : point.flatHalves;
        // Flat betting stakes on every spin, so its bets equal the spins; the advisor's
        // expectation has to rest on its own count of bets.
        const std::uint64_t bets = advisor ? point.advisorBets : point.spin;
        const OddsReport::Expectation expected = OddsReport::expectation(rules, bets);
        series.actual << QPointF(x, OddsReport::money(rules, halves).toDouble());
        series.expected << QPointF(x, expected.mean.toDouble());
        series.low << QPointF(x, expected.low);
        series.high << QPointF(x, expected.high);
    }
    return series;
}

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks.
double tickStep(double span, int count)
{
    // A span of 700 with count 8 gives raw 87.5 and power 10; 10, 20 and 50 are too small, so the
    // step becomes 100. The span must be above zero for the logarithm to be finite.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power)
            return factor * power;
    }
    return 10 * power;
}

QString tickLabel(double value, double step)
{
    // Ticks are reached by repeated addition, which can leave a tiny remainder where zero is
    // meant; anything nearer than half a step is written as plain 0.
    if (std::abs(value) < step / 2)
        return QStringLiteral("0");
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
    // Goes from right to left, so an inserted space does not shift the places still to come: seven
    // digits get spaces at 4 and then at 1. Stopping before 0 spares six digits a leading space.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits;
}

QColor tint(const QColor& colour, int alpha)
{
    QColor result = colour;
    result.setAlpha(alpha);
    return result;
}

} // namespace

// Both corners belong to the rectangle: an image 1000 wide gives columns 100 to 960, a width of
// 861. The margins hold the tick labels, the title and the axis labels.
QRect BankrollChart::plotArea(int width, int height) { return QRect(QPoint(100, 60), QPoint(width - 40, height - 70)); }

QImage BankrollChart::draw(const BankrollTrace& trace, const PlayRules& rules, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);

    const std::vector<BankrollTrace::Point>& points = trace.points();
    const Series advisor = seriesOf(points, rules, true);
    const Series flat = seriesOf(points, rules, false);

    // At least 1, so that a run without spins neither divides by zero in toPixel nor hands
    // tickStep an empty span.
    double xMax = std::max(1.0, static_cast<double>(points.back().spin));
    // Starting both limits at 0 keeps the zero line in the chart even when all curves lie on one
    // side of it.
    double yMin = 0;
    double yMax = 0;
    for (const QPolygonF* line : {&advisor.actual, &advisor.low, &advisor.high, &flat.actual, &flat.low, &flat.high}) {
        for (const QPointF& p : *line) {
            yMin = std::min(yMin, p.y());
            yMax = std::max(yMax, p.y());
        }
    }
    // If all values are 0 the range is empty; widening it to -1 to 1 gives tickStep a usable span
    // and toPixel a divisor other than zero.
    if (yMax - yMin < 1) {
        yMin -= 1;
        yMax += 1;
    }
    const double yStep = tickStep(yMax - yMin, 8);
    // With a step of 100, a range of -130 to 570 becomes -200 to 600, so the lower and upper edges
    // are grid lines themselves.
    yMin = std::floor(yMin / yStep) * yStep;
    yMax = std::ceil(yMax / yStep) * yStep;
    const double xStep = tickStep(xMax, 8);

    const QRect area = plotArea(width, height);
    // Pixel y grows downwards, so the height is subtracted from the bottom edge: yMin lands on
    // area.bottom() and yMax one area height above it.
    const auto toPixel = [&](const QPointF& p) {
        return QPointF(area.left() + p.x() / xMax * area.width(),
                       area.bottom() - (p.y() - yMin) / (yMax - yMin) * area.height());
    };
    const auto mapped = [&](const QPolygonF& line) {
        QPolygonF result;
        result.reserve(line.size());
        for (const QPointF& p : line)
            result << toPixel(p);
        return result;
    };

    // Grid, ticks and their labels.
    painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
    const QFontMetrics metrics(font);
    // The extra half step keeps the top line when the repeated additions end slightly above yMax.
    for (double y = yMin; y <= yMax + yStep / 2; y += yStep) {
        const double py = toPixel({0, y}).y();
        painter.setPen(QPen(std::abs(y) < yStep / 2 ? QColor(0x88, 0x88, 0x88) : QColor(0xdd, 0xdd, 0xdd), 1));
        painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, py - 10, area.left() - 8, 20), Qt::AlignRight | Qt::AlignVCenter,
                         tickLabel(y, yStep));
    }
    // xMax is not rounded to a step, so the last vertical line may stop short of the right edge;
    // the factor only absorbs rounding errors.
    for (double x = 0; x <= xMax * 1.0001; x += xStep) {
        const double px = toPixel({x, 0}).x();
        painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 1));
        painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(px - 50, area.bottom() + 6, 100, 20), Qt::AlignHCenter | Qt::AlignTop,
                         tickLabel(x, xStep));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);

    // Bands under the curves, then the expected lines, then the bankrolls.
    for (const auto* series : {&flat, &advisor}) {
        const QColor& colour = series == &advisor ? advisorColour : flatColour;
        // One closed outline: along the upper edge from left to right, then back along the lower
        // edge. Appending the lower edge in forward order would make the outline cross itself.
        QPolygonF band = mapped(series->high);
        const QPolygonF low = mapped(series->low);
        for (auto it = low.rbegin(); it != low.rend(); ++it)
            band << *it;
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint(colour, 40));
        painter.drawPolygon(band);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(tint(colour, 160), 1.5, Qt::DashLine));
        painter.drawPolyline(mapped(series->expected));
    }
    // A second loop, so that neither bankroll disappears under the other strategy's band.
    for (const auto* series : {&flat, &advisor}) {
        painter.setPen(QPen(series == &advisor ? advisorColour : flatColour, 2));
        painter.drawPolyline(mapped(series->actual));
    }

    // Title and axis labels.
    painter.setPen(Qt::black);
    QFont titleFont = font;
    titleFont.setPixelSize(18);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.drawText(QRectF(0, 12, width, 30), Qt::AlignHCenter,
                     QStringLiteral("Net result over %1 spins, %2 wheel, stake %3")
                         .arg(grouped(points.back().spin))
                         .arg(QString::fromLatin1(rules.wheel.name()))
                         .arg(QString::fromStdString(rules.stake.toDecimal(2))));
    painter.setFont(font);
    painter.drawText(QRectF(area.left(), height - 34, area.width(), 24), Qt::AlignHCenter,
                     QStringLiteral("spins played"));
    // Moves the origin into the left margin and turns the axes so that the text reads upwards. The
    // text's x axis then runs up the page, which is why its rectangle is area.height() wide and
    // centred on 0. The legend needs the unturned axes back.
    painter.save();
    painter.translate(20, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2.0, -10, area.height(), 24), Qt::AlignHCenter,
                     QStringLiteral("net (units of money)"));
    painter.restore();

    // Legend, at the bottom left of the plot: early in a run every curve is
    // still near zero, which on a losing run is the top.
    const struct {
        QColor colour;
        bool dashed;
        QString text;
    } legend[] = {
        {advisorColour, false, QStringLiteral("following the advice")},
        {tint(advisorColour, 160), true, QStringLiteral("its expected net and 95 % band")},
        {flatColour, false, QStringLiteral("betting 1–18 on every spin")},
        {tint(flatColour, 160), true, QStringLiteral("its expected net and 95 % band")},
    };
    const int rowHeight = metrics.height() + 6;
    int legendWidth = 0;
    for (const auto& row : legend)
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(row.text));
    const int boxHeight = rowHeight * 4 + 10;
    // The 64 added to the widest text is 10 before the sample line, 34 for the line, 10 between
    // line and text, and 10 after the text.
    const QRect box(area.left() + 12, area.bottom() - 12 - boxHeight, legendWidth + 64, boxHeight);
    painter.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    for (int i = 0; i < 4; ++i) {
        const int y = box.top() + 5 + i * rowHeight + rowHeight / 2;
        painter.setPen(QPen(legend[i].colour, 2, legend[i].dashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(box.left() + 10, y, box.left() + 44, y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(box.left() + 54, y - rowHeight / 2, legendWidth + 4, rowHeight), Qt::AlignVCenter,
                         legend[i].text);
    }
    return image;
}

} // namespace quorvexr::odds
