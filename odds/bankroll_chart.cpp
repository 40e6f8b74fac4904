// SPDX-License-Identifier: MIT
#include "bankroll_chart.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "chart_face.h"
#include "chart_layout.h"

namespace quorvexr::odds {

namespace {

// Paints a chart whose geometry ChartLayout has already worked out in pixels. draw() works from
// back to front, so the order of its steps decides what covers what: grid and tick labels, bands,
// expected lines, bankrolls, words, and last the legend. One ChartFace serves both the layout and
// the painting, so the text boxes measured there fit the outlines filled here.
QColor tint(const QColor& colour, int alpha)
{
    QColor result = colour;
    result.setAlpha(alpha);
    return result;
}

// Words as outlines of the chart's face, filled.
void drawText(QPainter& painter, ChartFace& face, const ChartText& text, double size)
{
    // The outline has its baseline on y = 0, so it moves down from the box's top by the ascent.
    painter.fillPath(face.path(text.text, size).translated(text.box.left(), text.box.top() + face.ascent(size)),
                     Qt::black);
}

} // namespace

QImage BankrollChart::draw(const BankrollTrace& trace, const PlayRules& rules, int width, int height)
{
    ChartFace face;
    const ChartLayout layout = ChartLayout::of(face, trace, rules, width, height);
    const double size = layout.textSize;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF& area = layout.plot;

    // Grid, ticks and their labels.
    for (const double y : layout.yGrid) {
        // The line at net 0 is drawn darker. Both places are floating-point results, so they are
        // matched to within half a pixel, not for equality.
        painter.setPen(QPen(std::abs(y - layout.zeroY) < 0.5 ? QColor(0x88, 0x88, 0x88) : QColor(0xdd, 0xdd, 0xdd),
                            layout.hairline));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), layout.hairline));
    for (const double x : layout.xGrid)
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (const auto* ticks : {&layout.yTicks, &layout.xTicks}) {
        for (const ChartText& tick : *ticks)
            drawText(painter, face, tick, size);
    }
    painter.setPen(QPen(Qt::black, layout.hairline));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);

    // Bands under the curves, then the expected lines, then the bankrolls.
    for (const auto* series : {&layout.flat, &layout.advisor}) {
        const QColor& colour = series == &layout.advisor ? advisorColour : flatColour;
        // One ring: along the upper edge left to right, then back along the lower edge. Adding the
        // lower edge forwards would make the outline cross itself.
        QPolygonF band = series->high;
        for (auto it = series->low.rbegin(); it != series->low.rend(); ++it)
            band << *it;
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint(colour, 40));
        painter.drawPolygon(band);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(tint(colour, 160), layout.thin, Qt::DashLine));
        painter.drawPolyline(series->expected);
    }
    // A second pass, so that neither band tints a bankroll; the advisor comes last and lies on
    // top.
    for (const auto* series : {&layout.flat, &layout.advisor}) {
        painter.setPen(QPen(series == &layout.advisor ? advisorColour : flatColour, layout.line));
        painter.drawPolyline(series->actual);
    }

    // Title and axis labels; the label of y reads upwards.
    for (const ChartText& line : layout.title)
        drawText(painter, face, line, layout.titleSize);
    drawText(painter, face, layout.xLabel, size);
    QTransform upwards;
    // A point is turned first and moved second: the text then runs up from the box's bottom, with
    // its baseline one ascent right of the box's left side.
    upwards.translate(layout.yLabel.box.left() + face.ascent(size), layout.yLabel.box.bottom());
    upwards.rotate(-90);
    painter.fillPath(upwards.map(face.path(layout.yLabel.text, size)), Qt::black);

    // The legend.
    const struct {
        // Sample i belongs to the layout's legend row i, so this order must match that of the
        // legend's texts.
        QColor colour;
        bool dashed;
    } samples[] = {
        {advisorColour, false},
        {tint(advisorColour, 160), true},
        {flatColour, false},
        {tint(flatColour, 160), true},
    };
    painter.setPen(QPen(QColor(0x88, 0x88, 0x88), layout.hairline));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(layout.legend);
    for (std::size_t i = 0; i < layout.legendRows.size(); ++i) {

        painter.setPen(QPen(samples[i].colour, samples[i].dashed ? layout.thin : layout.line,
                            samples[i].dashed ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(layout.legendSamples[i]);
        drawText(painter, face, layout.legendRows[i], size);
    }
    return image;
}

} // namespace quorvexr::odds
