// SPDX-License-Identifier: MIT
#include "window_frame.h"

namespace quorvexr {

// Only Windows needs a correction; window_frame_windows.cpp has it.
std::optional<QRect> drawnFrame(WId) { return std::nullopt; }

void alignVisibleFrame(QWidget*, QPoint, std::optional<QRect> (*)(WId)) { }

} // namespace quorvexr
