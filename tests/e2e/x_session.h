// A private X server for the end-to-end tests, the program under test on
// it, real mouse events from xdotool and screenshots from ImageMagick's import.
#pragma once

#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>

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
                      const QString& windowNamePattern = QStringLiteral("^quorvexr$"))
    {
        runtimeDir_ = makeRuntimeDir(dir_);
        if (runtimeDir_.isEmpty())
            return "cannot make a temporary folder";

        // Xvfb picks a free display itself and writes its number to stdout.
        xvfb_.emplace(QStringLiteral("Xvfb"),
                      QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                                  QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                                  QStringLiteral("0"), QStringLiteral("1024x768x24")},
                      baseEnvironment(), QProcess::SeparateChannels, xvfbLog());
        QProcess& x = xvfb_->process();
        if (!x.waitForStarted(5000))
            return "cannot start Xvfb: " + x.errorString().toStdString() + " " + xvfbMessages();
        QByteArray number;
        const auto xDeadline = Clock::now() + std::chrono::seconds(15);
        while (!number.contains('\n') && Clock::now() < xDeadline && xvfb_->running()) {
            x.waitForReadyRead(200);
            number += x.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return "Xvfb reported no display number; its messages: " + xvfbMessages();
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

        env_ = baseEnvironment();
        env_.insert(QStringLiteral("DISPLAY"), display_);
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_);
        if (useWindowManager_) {
            if (const std::string problem = startWindowManager(); !problem.empty())
                return problem;
        }
        QProcessEnvironment programEnv = env_;
        programEnv.insert(extra);
        program_.emplace(program, arguments, programEnv,
                         programErrors_.isEmpty() ? QProcess::ForwardedChannels : QProcess::ForwardedOutputChannel,
                         programErrors_);

        // The window, once it is mapped, and where its client area actually is on the screen.
        std::string problem;
        window_ = waitForWindow(*program_, env_, problem, wait, windowNamePattern);
        if (window_.isEmpty())
            return problem;
        return readGeometry();
    }

    // Where the client area actually is on the screen, read anew.
    std::string readGeometry()
    {
        std::string problem;
        const std::optional<WindowGeometry> geometry = windowGeometry(window_, env_, problem);
        if (!geometry)
            return problem;
        origin_ = geometry->onScreen.topLeft();
        size_ = geometry->onScreen.size();
        return {};
    }

    // The window manager's _NET_FRAME_EXTENTS of the window, once it has set them.
    std::optional<FrameExtents> frameExtents(Clock::duration limit)
    {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            const ToolResult r = runTool(QStringLiteral("xprop"),
                                         {QStringLiteral("-id"), window_, QStringLiteral("_NET_FRAME_EXTENTS")}, env_);
            // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 22, 4"
            const QList<QByteArray> values = r.out.mid(r.out.indexOf('=') + 1).trimmed().split(',');
            if (r.succeeded() && r.out.contains('=') && values.size() == 4)
                return FrameExtents{values[0].trimmed().toInt(), values[1].trimmed().toInt(),
                                    values[2].trimmed().toInt(), values[3].trimmed().toInt()};
            if (Clock::now() > deadline)
                return std::nullopt;
            QThread::msleep(100);
        }
    }

    // Where the client area lies on the screen: the X window's own place,
    // unless the program draws a frame of its own inside it (Wine does).
    QPoint origin() const { return origin_; }
    void setClientOrigin(QPoint origin) { origin_ = origin; }
    // The test's own environment with the X server's display.
    const QProcessEnvironment& environment() const { return env_; }
    QSize size() const { return size_; }
    bool programRunning() const { return program_ && program_->running(); }

    ToolResult xdotool(const QStringList& arguments) { return runTool(QStringLiteral("xdotool"), arguments, env_); }

    // Mouse, at a point of the client area.
    ::testing::AssertionResult mouse(const QStringList& actions, std::optional<QPoint> at = std::nullopt)
    {
        QStringList arguments;
        if (at) {
            const QPoint screen = origin_ + *at;
            arguments << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(screen.x())
                      << QString::number(screen.y());
        }
        arguments << actions;
        const ToolResult r = xdotool(arguments);
        if (r.finished && r.exitCode == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << commandLine(QStringLiteral("xdotool"), arguments) << " failed: " << r.err.toStdString();
    }

    // The client area on the screen, as the X server holds it.
    QImage shot()
    {
        lastShotBegan_ = Clock::now();
        // PPM: nothing to compress, so the screenshot is quicker than a PNG.
        const QString file = dir_.filePath(QStringLiteral("shot.ppm"));
        const QStringList arguments{QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("ppm:") + file};
        const ToolResult r = runTool(QStringLiteral("import"), arguments, env_);
        if (!r.finished || r.exitCode != 0) {
            ADD_FAILURE() << commandLine(QStringLiteral("import"), arguments) << " failed: " << r.err.toStdString();
            return {};
        }
        QImage screen(file, "PPM");
        if (screen.isNull()) {
            ADD_FAILURE() << "cannot read the screenshot " << file.toStdString();
            return {};
        }
        ++shots_;
        return screen.convertToFormat(QImage::Format_RGB32).copy(QRect(origin_, clientRect.size()));
    }

    // Takes screenshots until one satisfies the condition or the time is up.
    std::optional<QImage> shotWhen(const std::function<bool(const QImage&)>& condition, Clock::duration limit,
                                   QImage* last = nullptr)
    {
        const auto deadline = Clock::now() + limit;
        for (;;) {
            QImage image = shot();
            if (image.isNull())
                return std::nullopt;
            if (last)
                *last = image;
            if (condition(image))
                return image;
            if (Clock::now() > deadline)
                return std::nullopt;
            QThread::msleep(30);
        }
    }

    int shots() const { return shots_; }
    // When the latest screenshot was asked for: the X server grabbed it later.
    Clock::time_point lastShotBegan() const { return lastShotBegan_; }

private:
    // openbox, once it has taken over the screen (it names itself on the root window).
    std::string startWindowManager()
    {
        windowManager_.emplace(QStringLiteral("openbox"), QStringList{QStringLiteral("--sm-disable")}, env_,
                               QProcess::ForwardedChannels);
        if (!windowManager_->process().waitForStarted(5000))
            return "cannot start openbox: " + windowManager_->process().errorString().toStdString();
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        for (;;) {
            if (!windowManager_->running())
                return "openbox ended before it took over the screen";
            const ToolResult r = runTool(QStringLiteral("xprop"),
                                         {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, env_);
            if (r.succeeded() && r.out.contains("window id"))
                return {};
            if (Clock::now() > deadline)
                return "openbox did not take over the screen within 15 s";
            QThread::msleep(100);
        }
    }

    // Xvfb's messages go to a file: a pipe nobody reads could fill up and stop the server.
    QString xvfbLog() const { return dir_.filePath(QStringLiteral("xvfb.log")); }
    std::string xvfbMessages() const
    {
        QFile log(xvfbLog());
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    }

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


} // namespace quorvexr::e2e
