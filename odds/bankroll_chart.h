// SPDX-License-Identifier: MIT
// The chart of a run: the bankroll after each spin for the advisor and for
// flat 1-18 betting, each with its expected line and 95 % band, with labelled
// axes and a legend, placed as ChartLayout says and worded in ChartFace.
// Drawn by QPainter on an image, so it needs a QGuiApplication but no
// display (the offscreen platform will do).
#pragma once

#include <QColor>
#include <QImage>

#include "bankroll_trace.h"
#include "play_rules.h"

namespace quorvexr::odds {

class BankrollChart {
public:
    static inline const QColor advisorColour{0x1f, 0x4e, 0xb4};
    static inline const QColor flatColour{0xc8, 0x3a, 0x1e};

    static QImage draw(const BankrollTrace& trace, const PlayRules& rules, int width, int height);
};

} // namespace quorvexr::odds
