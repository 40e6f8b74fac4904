// SPDX-License-Identifier: MIT
// A Wine prefix of a test's own, in which the Windows build's wine-run.sh
// (tools/windows/wine-run.sh.in) runs Windows programs: the zip's program,
// the setup, wintool, Wine's reg. wine-run.sh makes the prefix on first use,
// a copy of the Wine version's base prefix; it is removed with this object,
// so that tests running side by side each have one, and none stays behind.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "processes.h"

namespace quorvexr::e2e {

class WinePrefix {
public:
    // prefix: how the name of the prefix's new folder begins
    // (build-windows/wine-e2e, say). userName: the Windows user
    // (C:\users\NAME), which Wine takes from USER; empty for this machine's.
    WinePrefix(const QString& windowsBuild, const QString& prefix, const QString& userName = {});
    // Ends the prefix's Wine server and its programs, then removes the prefix.
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    const QString& windowsBuild() const { return windowsBuild_; }
    const QString& wineRun() const { return wineRun_; }
    // What wine-run.sh needs for this prefix. Wine gets no search path of the
    // build: a program must find everything it needs beside itself, as on a
    // player's machine.
    const QProcessEnvironment& variables() const { return variables_; }

    // Runs a Windows program to its end; `base` is the rest of its
    // environment (a display, say).
    ToolResult run(const QStringList& arguments, const QProcessEnvironment& base = baseEnvironment(),
                   int timeoutMs = 180000) const;
    // Ends the prefix's Wine server and every program in it.
    void stop() const;
    // Waits until no program of the prefix runs any more: an uninstaller
    // goes on in a copy of itself after the program started has ended.
    ToolResult waitForPrograms() const;

    // The prefix's folder, as wine-run.sh names it.
    const QString& folder() const { return folder_; }
    // Where a Windows path of the prefix ("C:\\users\\...") lies on this
    // machine, through the prefix's drive letters.
    QString unixPath(const QString& windowsPath) const;

private:
    QTemporaryDir own_;
    QString windowsBuild_;
    QString wineRun_;
    QProcessEnvironment variables_;
    QString folder_;
};

} // namespace quorvexr::e2e
