// SPDX-License-Identifier: MIT
// The RESET picture button: a glyph blended over whatever lies beneath, with
// no face, border or text of its own. It sinks by one pixel while pressed.
//
// The window routes the pointer to it and decides what makes a click; the
// button keeps its visual state and draws itself.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include "window_item.h"

namespace quorvexr {

class ResetButton : public WindowItem {
public:
    enum class State { Normal, Hover, Pressed };

    // `glyph` must outlive the button.
    ResetButton(const QImage& glyph, QRect rect);

    State state() const { return state_; }

    // The pointer moved; `over` tells whether it is over the button now.
    // While pressed the button holds the pointer and stays pressed.
    void pointerMoved(bool over);
    void leftPressed() { state_ = State::Pressed; }
    void leftReleased(bool over) { state_ = over ? State::Hover : State::Normal; }

    // Top-left of the glyph in the button's own coordinates.
    QPoint glyphPosition() const;

    void paint(QPainter& painter) const override;

private:
    const QImage& glyph_;
    State state_ = State::Normal;
};

// Rounds half-way values to the even neighbour: 32.5 -> 32, 33.5 -> 34.
int roundHalfToEven(int numerator, int denominator);

} // namespace quorvexr
