// SPDX-License-Identifier: MIT
#include "window_frame.h"

#include <QWidget>

#include <windows.h>
#include <dwmapi.h>

namespace quorvexr {

void alignVisibleFrame(QWidget* window, QPoint corner)
{
    const HWND hwnd = reinterpret_cast<HWND>(window->winId());
    // DWM knows the frame as drawn; without DWM the window rectangle is it.
    RECT visible;
    if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible))
        && !GetWindowRect(hwnd, &visible))
        return;
    const QPoint offset = corner - QPoint(visible.left, visible.top);
    if (!offset.isNull())
        window->move(window->pos() + offset);
}

} // namespace quorvexr
