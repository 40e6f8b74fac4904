// SPDX-License-Identifier: MIT
// Where each part of a chart goes, worked out before anything is drawn:
// the title, the axes' labels and ticks, the plot and its curves in
// pixels, and the legend. Text grows with the picture, from a floor up;
// the ticks are as many as their labels leave room for; the legend sits
// in a corner of the plot that no curve crosses, or below the plot when
// there is none or the plot is too small to spare one.
#pragma once

#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <vector>

#include "bankroll_trace.h"
#include "chart_face.h"
#include "play_rules.h"

namespace quorvexr::odds {

// A line of text and the box it fills: as wide as the text, as high as a
// line of its size, the baseline at the box's top plus the face's ascent.
struct ChartText {
    QString text;
    QRectF box;
};

struct ChartSeries {
    QPolygonF actual;
    QPolygonF expected;
    QPolygonF low;  // lower edge of the 95 % band
    QPolygonF high; // upper edge
};

struct ChartLayout {
    // The smallest size of text, in pixels, and that of a chart of the
    // default size, which larger ones scale.
    static constexpr double smallestText = 11;
    static constexpr double defaultText = 14;

    static ChartLayout of(ChartFace& face, const BankrollTrace& trace, const PlayRules& rules, int width,
                          int height);

    int width = 0;
    int height = 0;
    double textSize = 0;
    double titleSize = 0;
    std::vector<ChartText> title; // one line, or two when one does not fit
    ChartText xLabel;
    ChartText yLabel; // drawn turned a quarter left: the box is the turned text's
    std::vector<ChartText> xTicks;
    std::vector<ChartText> yTicks;
    std::vector<double> xGrid; // the ticks' places in pixels
    std::vector<double> yGrid;
    double zeroY = 0; // where the net is 0
    QRectF plot;
    ChartSeries advisor; // in pixels
    ChartSeries flat;
    QRectF legend;
    bool legendInPlot = false;
    std::vector<ChartText> legendRows;
    std::vector<QLineF> legendSamples; // the line beside each row's text

    // The widths of the lines, which grow with the text: a bankroll's, an
    // expected one's, and the grid's and frames'.
    double line = 2;
    double thin = 1.5;
    double hairline = 1;

    // Every curve drawn, in pixels.
    std::vector<const QPolygonF*> lines() const;
};

} // namespace quorvexr::odds
