// A private X server for the end-to-end tests, the program under test on
// it, real mouse events from xdotool and screenshots from ImageMagick's import.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "screen_regions.h"

namespace quorvexr::e2e {

using Clock = std::chrono::steady_clock;

// The environment of the test process, less what would point the programs
// away from our X server.
QProcessEnvironment baseEnvironment();

// A child process that is ended when it goes out of scope, also when a check fails.
class Child {
public:
    Child(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
          QProcess::ProcessChannelMode mode, const QString& errorFile = {})
    {
        if (!errorFile.isEmpty())
            process_.setStandardErrorFile(errorFile);
        process_.setProgram(program);
        process_.setArguments(arguments);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(mode);
        process_.start();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    QProcess& process() { return process_; }
    bool running() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
};

struct ToolResult {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolResult runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                   int timeoutMs = 10000);
std::string commandLine(const QString& program, const QStringList& arguments);

class Session {
public:
    // Starts Xvfb on a free display and the program on it, with the given
    // variables added to its environment, and waits for its window. Any
    // failure is reported through the returned message; empty means ready.
    std::string start(const QString& program, const QStringList& arguments, const QProcessEnvironment& extra,
                      std::chrono::seconds wait = std::chrono::seconds(20))
    {
        if (!dir_.isValid())
            return "cannot make a temporary folder";
        runtimeDir_ = dir_.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtimeDir_);
        QFile::setPermissions(runtimeDir_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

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
        QProcessEnvironment programEnv = env_;
        for (const QString& name : extra.keys())
            programEnv.insert(name, extra.value(name));
        program_.emplace(program, arguments, programEnv, QProcess::ForwardedChannels);
        if (!program_->process().waitForStarted(5000))
            return "cannot start " + program.toStdString() + ": " + program_->process().errorString().toStdString();

        // The window, once it is mapped.
        const auto deadline = Clock::now() + wait;
        while (window_.isEmpty()) {
            if (!program_->running())
                return "the program ended before its window appeared, exit code "
                     + std::to_string(program_->process().exitCode());
            if (Clock::now() > deadline)
                return "no visible window named quorvexr within " + std::to_string(wait.count()) + " s";
            const ToolResult r = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--name"), QStringLiteral("^quorvexr$")});
            if (r.finished && r.exitCode == 0 && !r.out.trimmed().isEmpty())
                window_ = QString::fromLatin1(r.out.trimmed().split('\n').first());
            else
                QThread::msleep(100);
        }

        // Where the client area actually is on the screen.
        const ToolResult g = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window_});
        if (!g.finished || g.exitCode != 0)
            return "xdotool getwindowgeometry failed: " + g.err.toStdString();
        int values[4] = {-1, -1, -1, -1};
        const char* keys[4] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
        for (const QByteArray& line : g.out.split('\n'))
            for (int i = 0; i < 4; ++i)
                if (line.startsWith(keys[i]))
                    values[i] = line.mid(int(qstrlen(keys[i]))).toInt();
        origin_ = {values[0], values[1]};
        size_ = {values[2], values[3]};
        return {};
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
    std::optional<Child> program_;
    QString window_;
    QPoint origin_;
    QSize size_;
    int shots_ = 0;
    Clock::time_point lastShotBegan_;
};


} // namespace quorvexr::e2e
