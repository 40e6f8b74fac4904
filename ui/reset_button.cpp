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

ResetButton::ResetButton(const QImage& glyph, QRect rect) : glyph_(glyph), rect_(rect) {}

void ResetButton::pointerMoved(bool over)
{
    if (state_ != State::Pressed)
        state_ = over ? State::Hover : State::Normal;
}

QPoint ResetButton::glyphPosition() const
{
    // Centred across (the button has no caption), halving with truncation;
    // centred down with each half rounded on its own.
    const int x = (rect_.width() - glyph_.width()) / 2;
    int y = roundHalfToEven(rect_.height(), 2) - roundHalfToEven(glyph_.height(), 2);
    if (state_ == State::Pressed)
        y += 1;
    return {x, y};
}

void ResetButton::paint(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(rect_, Qt::IntersectClip);
    painter.drawImage(rect_.topLeft() + glyphPosition(), glyph_);
    painter.restore();
}

} // namespace quorvexr
