// SPDX-License-Identifier: MIT
// Where the frame of the main window shows on the screen.
#pragma once

#include <QPoint>

class QWidget;

namespace quorvexr {

// Moves the shown top-level window so that the frame as the player sees it
// has its top-left corner at the point. On Windows, Qt places the window
// assuming invisible resize borders around the visible frame (Windows 10 and
// later draw them so); where the borders are drawn after all (Wine), or
// their width differs from Qt's guess, the visible corner would be off, so
// it is measured and corrected. Elsewhere Qt's own placement stands and this
// does nothing.
void alignVisibleFrame(QWidget* window, QPoint corner);

} // namespace quorvexr
