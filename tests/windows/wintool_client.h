// SPDX-License-Identifier: MIT
// What wintool (wintool.cpp, a program of the Windows build) reports from
// inside Wine, read back for the tests that run on this side.
#pragma once

#include <QProcessEnvironment>
#include <QRect>
#include <QString>

#include <map>
#include <optional>
#include <string>

#include "wine_prefix.h"

namespace quorvexr::e2e {

// The rectangles of the shown window titled quorvexr on the display of
// `display`: "window", "client" and "visible", by name. Fails the test
// where wintool cannot tell.
std::map<std::string, QRect> windowRects(const WinePrefix& wine, const QProcessEnvironment& display);

// A shortcut's target, starting folder and icon ("PATH,INDEX"), as Windows paths.
struct Shortcut {
    QString target;
    QString folder;
    QString icon;
};
// Nothing, and a failure of the test, when Windows cannot read the file.
std::optional<Shortcut> readShortcut(const WinePrefix& wine, const QString& windowsPath);

// The shell folders a setup could write to, by wintool's names for them
// (LocalAppData, Programs, Desktop, ProgramFiles, ProgramFilesX86,
// CommonStartMenu, PublicDesktop), as Windows paths. Fails the test where
// Windows does not name them all.
std::map<QString, QString> shellFolders(const WinePrefix& wine);

} // namespace quorvexr::e2e
