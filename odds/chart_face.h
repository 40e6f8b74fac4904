// SPDX-License-Identifier: MIT
// The face every word of a chart is drawn in: DejaVu Sans, built into the
// program. Words become outlines, taken unhinted at the face's own size
// (one pixel a font unit, so no rounding of the machine's font engine
// shows) and scaled; Qt's own rasteriser fills them. So a chart is the same
// picture whatever fonts, or none, the machine has.
#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <map>
#include <vector>

namespace quorvexr::odds {

class ChartFace {
public:
    // Needs a QGuiApplication, which the face must not outlive.
    ChartFace();

    // The text as one line at that size in pixels: its baseline on y = 0,
    // starting at x = 0.
    QPainterPath path(const QString& text, double size);
    double width(const QString& text, double size);
    // Above and below the baseline, at that size.
    double ascent(double size) const { return ascent_ * size; }
    double descent(double size) const { return descent_ * size; }
    // The height of a line: ascent and descent.
    double lineHeight(double size) const { return ascent(size) + descent(size); }

private:
    struct Glyph {
        QPainterPath outline; // in ems
        double advance;       // in ems
    };
    std::vector<const Glyph*> glyphs(const QString& text);

    QRawFont font_;
    double ascent_ = 0;  // in ems
    double descent_ = 0; // in ems
    std::map<quint32, Glyph> glyphs_;
};

} // namespace quorvexr::odds
