// SPDX-License-Identifier: MIT
// Where the frame of the main window shows on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <qwindowdefs.h>

#include <optional>

class QWidget;

namespace quorvexr {

// The frame of a shown native window as the system draws it, on the screen:
// on Windows DWM's extended frame bounds, or nothing where DWM cannot tell
// (Wine 8, Windows without composition); elsewhere nothing.
std::optional<QRect> drawnFrame(WId window);

// Moves the shown top-level window so that the frame as the player sees it
// has its top-left corner at the point. On Windows, Qt places the window
// assuming invisible resize borders around the visible frame (Windows 10 and
// later draw them so); where the borders are drawn after all (Wine), or
// their width differs from Qt's guess, the visible corner would be off, so
// it is measured (`frame`, a test stands in for it; where it cannot tell,
// the window rectangle is the frame) and corrected. Elsewhere Qt's own
// placement stands and this does nothing.
void alignVisibleFrame(QWidget* window, QPoint corner, std::optional<QRect> (*frame)(WId) = drawnFrame);

} // namespace quorvexr
