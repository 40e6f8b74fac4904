// SPDX-License-Identifier: MIT
// A private X server for the end-to-end tests, the program under test on
// it, real mouse events from xdotool and screenshots from ImageMagick's import.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "processes.h"
#include "screen_regions.h"
#include "x_window.h"

namespace quorvexr::e2e {

using Clock = std::chrono::steady_clock;

class Session {
public:
    // The frame's borders around the client area, as the window manager reports them.
    struct FrameExtents {
        int left, right, top, bottom;
    };

    // Runs openbox as the X server's window manager, from the next start on.
    void useWindowManager() { useWindowManager_ = true; }
    // Writes what the program prints on its error output to the file, from
    // the next start on, instead of passing it on to the test's own.
    void keepProgramErrors(const QString& file) { programErrors_ = file; }

    // Starts Xvfb on a free display (and openbox, if asked) and the program
    // on it, with the given variables added to its environment, and waits
    // for its window (named quorvexr, or as the pattern says). Any failure
    // is reported through the returned message; empty means ready.
    std::string start(const QString& program, const QStringList& arguments, const QProcessEnvironment& extra,
                      std::chrono::seconds wait = std::chrono::seconds(20),
                      const QString& windowNamePattern = QStringLiteral("^quorvexr$"));

    // Where the client area actually is on the screen, read anew.
    std::string readGeometry();

    // The window manager's _NET_FRAME_EXTENTS of the window, once it has set them.
    std::optional<FrameExtents> frameExtents(Clock::duration limit);

    // Where the client area lies on the screen: the X window's own place,
    // unless the program draws a frame of its own inside it (Wine does).
    QPoint origin() const { return origin_; }
    void setClientOrigin(QPoint origin) { origin_ = origin; }
    // The test's own environment with the X server's display.
    const QProcessEnvironment& environment() const { return env_; }
    QSize size() const { return size_; }
    // The program's window, as xdotool and xprop name it.
    const QString& windowId() const { return window_; }
    bool programRunning() const { return program_ && program_->running(); }
    // Waits up to `limit` for the program to end; its exit code, or nothing
    // when it still runs.
    std::optional<int> programExitCode(std::chrono::milliseconds limit);

    ToolResult xdotool(const QStringList& arguments) { return runTool(QStringLiteral("xdotool"), arguments, env_); }

    // Mouse, at a point of the client area.
    ::testing::AssertionResult mouse(const QStringList& actions, std::optional<QPoint> at = std::nullopt);

    // The client area on the screen, as the X server holds it.
    QImage shot();
    // The client area of a window resized to that size.
    QImage shot(QSize size);

    // Takes screenshots until one satisfies the condition or the time is up.
    std::optional<QImage> shotWhen(const std::function<bool(const QImage&)>& condition, Clock::duration limit,
                                   QImage* last = nullptr);

    int shots() const { return shots_; }
    // When the latest screenshot was asked for: the X server grabbed it later.
    Clock::time_point lastShotBegan() const { return lastShotBegan_; }

private:
    // openbox, once it has taken over the screen (it names itself on the root window).
    std::string startWindowManager();

    // Xvfb's messages go to a file: a pipe nobody reads could fill up and stop the server.
    QString xvfbLog() const { return dir_.filePath(QStringLiteral("xvfb.log")); }
    std::string xvfbMessages() const;

    QTemporaryDir dir_;
    QString runtimeDir_;
    QString display_;
    QProcessEnvironment env_;
    // Declared before the program so that the program is ended first.
    std::optional<Child> xvfb_;
    std::optional<Child> windowManager_;
    std::optional<Child> program_;
    bool useWindowManager_ = false;
    QString programErrors_;
    QString window_;
    QPoint origin_;
    QSize size_;
    int shots_ = 0;
    Clock::time_point lastShotBegan_;
};

// The start screen, once painted: two screenshots in a row agree and show
// more than one colour; nothing, once `limit` has passed.
std::optional<QImage> settledStartScreen(Session& session, Clock::duration limit);

// Milliseconds from t until now.
double msSince(Clock::time_point t);
// Saves a screenshot as FOLDER/NAME.png, for a person to look at after the run.
void keepScreenshot(const QImage& image, const QString& folder, const char* name);

} // namespace quorvexr::e2e
