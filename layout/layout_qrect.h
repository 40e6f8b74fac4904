// SPDX-License-Identifier: MIT
// The layout table's rectangles as Qt's, for the code that paints or checks
// the window with Qt.
#pragma once

#include <QPoint>
#include <QRect>

#include "layout_table.h"

namespace quorvexr::layout {

inline QRect toQRect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

inline QPoint centre(const Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

// Where a test or a benchmark clicks the hotspot of a number, 0-36.
inline QPoint hotspotCentre(int number) { return centre(hotspots[size_t(number)]); }

} // namespace quorvexr::layout
