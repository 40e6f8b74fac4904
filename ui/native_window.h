// SPDX-License-Identifier: MIT
// What the main window takes from the system it runs on, beside what Qt
// gives every window: its own colour, and its answers to the messages by
// which the system would resize it or change how a touch is read.
#pragma once

#include <QColor>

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
//   other and never a right click;
// - sends the window QEvent::LocaleChange when the regional settings change
//   (WM_SETTINGCHANGE "intl"), which Qt does not do itself.
// Elsewhere the palette covers colour changes, Qt sends LocaleChange, and
// nothing else is needed.
void answerSystemMessages(QWidget* window, std::function<void()> coloursChanged);

} // namespace quorvexr
