// SPDX-License-Identifier: MIT
// What the main window takes from the system it runs on, beside what Qt
// gives every window: its own colour, and its answers to the messages by
// which the system would resize it or change how a touch is read.
#pragma once

#include <QColor>

#include <cstdint>
#include <functional>

class QPalette;
class QWidget;

namespace quorvexr {

// The colour of the client area where no item lies, always opaque, whatever
// style Qt picked: on Windows the system's button-face colour
// (GetSysColor(COLOR_BTNFACE), the colour of dialog backgrounds, which also
// follows a high-contrast theme), elsewhere the palette's Button colour.
// The window paints it without clearing first, so a translucent colour
// would blend again on every repaint.
QColor windowColour(const QPalette& palette);

// Makes the window answer the system as it must. On Windows:
// - calls `coloursChanged` when the system reports a change of colours
//   (WM_SYSCOLORCHANGE, WM_SETTINGCHANGE "ImmersiveColorSet");
// - keeps the client area's size when the window's resolution changes
//   (WM_GETDPISCALEDSIZE, WM_DPICHANGED): nothing is scaled, the window only
//   moves where the system suggests;
// - turns press-and-hold off, so that a long tap is a left click like any
//   other and never a right click.
// Elsewhere the palette covers colour changes and nothing else is needed.
void answerSystemMessages(QWidget* window, std::function<void()> coloursChanged);

// Now, in milliseconds on the clock that stamps the window system's input
// events (QInputEvent::timestamp()), cut to 32 bits as the stamps are: on
// Windows the tick count of GetMessageTime(); elsewhere the monotonic clock,
// which X servers and Wayland compositors stamp their input with.
std::uint32_t inputEventTime();

} // namespace quorvexr
