// SPDX-License-Identifier: MIT
#include "reset_button.h"

namespace quorvexr {

int roundHalfToEven(int numerator, int denominator)
{
    const int whole = numerator / denominator;
    const int twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && whole % 2 != 0))
        return whole + 1;
    return whole;
}

// Blended over what lies beneath, the button covers nothing completely.
ResetButton::ResetButton(const QImage& glyph, QRect rect)
    : WindowItem({ItemId::Kind::Tastoreset}, Layer::Lower, rect, rect, {}, true),
      glyph_(glyph)
{
}

void ResetButton::pointerMoved(bool over)
{
    if (state_ != State::Pressed)
        state_ = over ? State::Hover : State::Normal;
}

QPoint ResetButton::glyphPosition() const
{
    // Centred across (the button has no caption), halving with truncation;
    // centred down with each half rounded on its own.
    const int x = (rect().width() - glyph_.width()) / 2;
    int y = roundHalfToEven(rect().height(), 2) - roundHalfToEven(glyph_.height(), 2);
    if (state_ == State::Pressed)
        y += 1;
    return {x, y};
}

void ResetButton::paint(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    painter.drawImage(rect().topLeft() + glyphPosition(), glyph_);
    painter.restore();
}

} // namespace quorvexr
