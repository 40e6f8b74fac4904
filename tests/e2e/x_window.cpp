// SPDX-License-Identifier: MIT
#include "x_window.h"

#include <QThread>

#include <chrono>

// Turns the text output of xdotool and xwininfo into a window id and a rectangle. waitForWindow
// alternates between checking the process and searching the display until a window is visible;
// windowGeometry then measures the window with that id. Both need an environment whose DISPLAY
// names the right server, and both signal failure by an empty result with the reason in `problem`,
// which they leave untouched on success.
QString waitForWindow(Child& program, const QProcessEnvironment& env, std::string& problem, std::chrono::seconds wait,
                      const QString& namePattern)
{
    using Clock = std::chrono::steady_clock;
    if (!program.process().waitForStarted(5000)) {
        problem = "cannot start " + program.process().program().toStdString() + ": "
                  + program.process().errorString().toStdString();
        return {};
    }
    const auto deadline = Clock::now() + wait;
    for (;;) {
        // Checked before each search, so a program that has ended is reported at once with its
        // exit code instead of as a timeout.
        if (!program.running()) {
            const QProcess& p = program.process();
            problem = p.exitStatus() == QProcess::CrashExit
                          ? "the program crashed before its window appeared"
                          : "the program ended before its window appeared, exit code " + std::to_string(p.exitCode());
            return {};
        }
        if (Clock::now() > deadline) {
            problem = "no visible window named " + namePattern.toStdString() + " within " + std::to_string(wait.count())
                      + " s";
            return {};
        }
        const ToolResult r = runTool(
            QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern}, env);
        // xdotool prints one id per line; with several matches the first is taken, so
        // "4194307\n4194310" gives "4194307".
        if (r.succeeded() && !r.out.trimmed().isEmpty())
            return QString::fromLatin1(r.out.trimmed().split('\n').first());
        QThread::msleep(100);
    }
}

// From xwininfo rather than xdotool, whose geometry counts the offset of a
// window manager's frame twice.
std::optional<WindowGeometry> windowGeometry(const QString& window, const QProcessEnvironment& env,
                                             std::string& problem)
{
    const ToolResult r = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}, env);
    if (!r.succeeded()) {
        problem = "xwininfo -id " + window.toStdString() + " failed: " + r.err.toStdString();
        return std::nullopt;
    }
    // Lines such as "  Absolute upper-left X:  38".
    const char* keys[6] = {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:",
                           "Relative upper-left X:", "Relative upper-left Y:"};
    // Optional values tell a line that was not found from a genuine 0, which is a valid
    // coordinate.
    std::optional<int> values[6];
    // The key has to start the trimmed line: "  Width: 640" sets values[2] to 640, while "Border
    // width: 0" does not match "Width:".
    for (const QByteArray& line : r.out.split('\n'))
        for (int i = 0; i < 6; ++i)
            if (line.trimmed().startsWith(keys[i]))
                values[i] = line.trimmed().mid(int(qstrlen(keys[i]))).trimmed().toInt();
    for (int i = 0; i < 6; ++i)
        if (!values[i]) {
            problem = std::string("xwininfo did not say ") + keys[i] + "\n" + r.out.toStdString();
            return std::nullopt;
        }
    return WindowGeometry{{*values[0], *values[1], *values[2], *values[3]}, {*values[4], *values[5]}};
}
