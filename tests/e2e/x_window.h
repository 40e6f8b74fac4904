// SPDX-License-Identifier: MIT
// The program's window on an X display, found with xdotool and measured with xwininfo.
#pragma once

#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

#include <chrono>
#include <optional>
#include <string>

#include "processes.h"

// The id of the visible window named quorvexr (or whose name matches the
// pattern given) on the display of `env`, once it is mapped; empty, with
// `problem` saying why, when the program ends first or none appears within
// the wait.
QString waitForWindow(Child& program, const QProcessEnvironment& env, std::string& problem,
                      std::chrono::seconds wait = std::chrono::seconds(20),
                      const QString& namePattern = QStringLiteral("^quorvexr$"));

struct WindowGeometry {
    QRect onScreen;  // the client area in the root window
    QPoint inParent; // its top-left corner in its parent, a window manager's frame if there is one
};

// Where the window's client area lies; nothing, with `problem` saying why,
// when xwininfo cannot tell.
std::optional<WindowGeometry> windowGeometry(const QString& window, const QProcessEnvironment& env,
                                             std::string& problem);
