// SPDX-License-Identifier: MIT
// Every size and position of the window is in screen pixels: nothing is
// scaled for the screen's resolution.
#pragma once

namespace quorvexr {

// Tells Qt, before the application object exists, to scale nothing. On
// Windows the process must also declare itself aware of the screen's
// resolution, or Windows would enlarge the window as a bitmap; Qt asks for
// per-monitor awareness version 2 and warns where the system lacks it
// (Wine), so there the platform is asked for system awareness instead,
// unless the user chose a platform.
void keepScreenPixels();

} // namespace quorvexr
