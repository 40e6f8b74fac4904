// SPDX-License-Identifier: MIT
#include "native_window.h"

#include <QPalette>

#include <chrono>

namespace quorvexr {

QColor windowColour(const QPalette& palette)
{
    QColor colour = palette.color(QPalette::Button);
    colour.setAlpha(255);
    return colour;
}

// Only Windows sends messages the window must answer; native_window_windows.cpp has them.
void answerSystemMessages(QWidget*, std::function<void()>) { }

std::uint32_t inputEventTime()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace quorvexr
