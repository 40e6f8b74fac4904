// SPDX-License-Identifier: MIT
#include "native_window.h"

#include <QPalette>

namespace quorvexr {

QColor windowColour(const QPalette& palette)
{
    QColor colour = palette.color(QPalette::Button);
    colour.setAlpha(255);
    return colour;
}

// Only Windows sends messages the window must answer; native_window_windows.cpp has them.
void answerSystemMessages(QWidget*, std::function<void()>) { }

} // namespace quorvexr
