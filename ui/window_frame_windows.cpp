// SPDX-License-Identifier: MIT
#include "window_frame.h"

#include <QWidget>

#include <windows.h>
#include <dwmapi.h>

namespace quorvexr {

// Finds where a window's frame is drawn on the screen, by DWM or else by the window rectangle, and
// shifts the window by its distance from the wanted corner.
std::optional<QRect> drawnFrame(WId window)
{
    RECT r;
    if (FAILED(DwmGetWindowAttribute(reinterpret_cast<HWND>(window), DWMWA_EXTENDED_FRAME_BOUNDS, &r, sizeof r)))
        return std::nullopt;
    // RECT's right and bottom lie one past the last pixel, while QRect's corners are inclusive:
    // left 0 and right 100 become 0 to 99, width 100.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

void alignVisibleFrame(QWidget* window, QPoint corner, std::optional<QRect> (*frame)(WId))
{
    const WId id = window->winId();
    // DWM knows the frame as drawn; without DWM the window rectangle is it.
    std::optional<QRect> visible = frame(id);
    RECT outer;
    if (!visible && GetWindowRect(reinterpret_cast<HWND>(id), &outer))
        visible = QRect(QPoint(outer.left, outer.top), QPoint(outer.right - 1, outer.bottom - 1));
    if (!visible)
        return;
    // Only the difference is applied to Qt's own position: corner 100, frame seen at 107, moves by
    // -7.
    const QPoint offset = corner - visible->topLeft();
    if (!offset.isNull())
        window->move(window->pos() + offset);
}

} // namespace quorvexr
