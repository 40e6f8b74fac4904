// SPDX-License-Identifier: MIT
// The layout table's rectangles as Qt's, for the code that paints or checks
// the window with Qt.
#pragma once

#include <QRect>

#include "layout_table.h"

namespace quorvexr::layout {

inline QRect toQRect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

} // namespace quorvexr::layout
