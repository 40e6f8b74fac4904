// SPDX-License-Identifier: MIT
#include "window_frame.h"

namespace quorvexr {

// Only Windows needs a correction; window_frame_windows.cpp has it.
void alignVisibleFrame(QWidget*, QPoint) { }

} // namespace quorvexr
