// SPDX-License-Identifier: MIT
// What wintool (wintool.cpp, a program of the Windows build) reports from
// inside Wine, read back for the tests that run on this side.
#pragma once

#include <QColor>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "wine_prefix.h"

namespace quorvexr::e2e {

// The rectangles of the shown window titled quorvexr on the display of
// `display`: "window", "client" and "visible", by name. Fails the test
// where wintool cannot tell.
std::map<std::string, QRect> windowRects(const WinePrefix& wine, const QProcessEnvironment& display);

// Gives the window titled quorvexr that size (its frame included), at the
// screen's top-left corner, and returns the system's button-face colour; an
// invalid colour, with a failure, where wintool cannot.
QColor resizeWindow(const WinePrefix& wine, const QProcessEnvironment& display, QSize size);

// Repaints the whole window titled quorvexr, as Windows asks it to.
::testing::AssertionResult redrawWindow(const WinePrefix& wine, const QProcessEnvironment& display);

// What the window titled quorvexr answered when told that its resolution
// changes from `from` to `to` pixels per inch, as Windows tells it, with a
// suggested rectangle scaled by to/from and moved by `shift`: the size it
// asked for (nothing if it declined), and its rectangles afterwards, by name
// as windowRects gives them.
struct DpiChange {
    std::optional<QSize> answered;
    std::map<std::string, QRect> rects;
};
DpiChange changeDpi(const WinePrefix& wine, const QProcessEnvironment& display, int from, int to, QPoint shift);

// The window's answer to WM_TABLET_QUERYSYSTEMGESTURESTATUS and its
// MicrosoftTabletPenServiceProperty: the system gestures it turns off.
struct GestureStatus {
    unsigned long answer = 0;
    unsigned long property = 0;
};
GestureStatus gestureStatus(const WinePrefix& wine, const QProcessEnvironment& display);

// A shortcut's target, starting folder and icon ("PATH,INDEX"), as Windows
// paths, and its description (the tooltip Explorer shows).
struct Shortcut {
    QString target;
    QString folder;
    QString icon;
    QString description;
};
// Nothing, and a failure of the test, when Windows cannot read the file.
std::optional<Shortcut> readShortcut(const WinePrefix& wine, const QString& windowsPath);

// The shell folders a setup could write to, by wintool's names for them
// (LocalAppData, Programs, Desktop, ProgramFiles, ProgramFilesX86,
// CommonStartMenu, PublicDesktop), as Windows paths. Fails the test where
// Windows does not name them all.
std::map<QString, QString> shellFolders(const WinePrefix& wine);

} // namespace quorvexr::e2e
