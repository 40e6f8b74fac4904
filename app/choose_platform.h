// SPDX-License-Identifier: MIT
// Which of Qt's window-system platforms the program starts on.
#pragma once

namespace quorvexr {

// On Linux and other X11 systems: when the user chose no platform
// (QT_QPA_PLATFORM unset or empty) and an X display is there (DISPLAY set,
// as on a Wayland desktop that runs Xwayland), asks Qt for the xcb platform,
// and for Wayland where X cannot be reached (a DISPLAY left over from
// another session). A Wayland client cannot place its own window, an X
// client can: so wherever X is reachable the window opens at its start
// position, at its size and unscaled. A platform the user chose stays;
// without an X display Qt chooses as it always does.
// Does nothing on Windows and macOS, which have one platform of their own.
// Call before the application object is made.
void choosePlatform();

} // namespace quorvexr
