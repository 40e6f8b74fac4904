// SPDX-License-Identifier: MIT
// End-to-end test of the start on a Wayland desktop: a headless weston with
// its Xwayland, the program started with a Wayland session's variables and
// no platform chosen. Its window has to open through Xwayland, with the
// client area at its size and the frame that the compositor's X window
// manager draws around it with its top-left corner at the start position on
// the compositor's output.
//
// Weston's window manager sets no _NET_FRAME_EXTENTS and keeps every frame
// window at (0, 0) of the X screen: where a window is shows only on the
// compositor's output. So the test takes the frame's geometry from the
// window manager's own log and finds the client area's pixels, as Xwayland
// holds them, in a screenshot of that output.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "layout_table.h"
#include "processes.h"
#include "x_window.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace layout = quorvexr::layout;

// A user's Wayland desktop without a screen: weston with the headless
// backend, rendering into memory, and Xwayland, in a runtime folder of its own.
class WaylandDesktop {
public:
    // Starts weston and learns the X display it serves. Empty means ready,
    // anything else says what failed.
    std::string start()
    {
        runtimeDir_ = makeRuntimeDir(dir_);
        if (runtimeDir_.isEmpty())
            return "cannot make a temporary folder";
        // Weston puts its X display's socket there but, unlike Xvfb, does not make the folder.
        const char* xSockets = "/tmp/.X11-unix";
        if (mkdir(xSockets, 01777) == 0)
            chmod(xSockets, 01777); // past the umask
        else if (errno != EEXIST)
            return std::string("cannot make ") + xSockets + ": " + std::strerror(errno);

        QProcessEnvironment env = baseEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_);
        // --debug offers the screenshot protocol; the xwm-wm-x11 scope logs
        // what the window manager does with each window, frames included.
        const QStringList arguments{QStringLiteral("--backend=headless-backend.so"),
                                    QStringLiteral("--use-pixman"),
                                    QStringLiteral("--width=1280"),
                                    QStringLiteral("--height=1024"),
                                    QStringLiteral("--xwayland"),
                                    QStringLiteral("--socket=") + socket_,
                                    QStringLiteral("--no-config"),
                                    QStringLiteral("--idle-time=0"),
                                    QStringLiteral("--debug"),
                                    QStringLiteral("--logger-scopes=log,xwm-wm-x11")};
        weston_.emplace(QStringLiteral("weston"), arguments, env, QProcess::SeparateChannels, log());
        if (!weston_->process().waitForStarted(5000))
            return "cannot start " + commandLine(QStringLiteral("weston"), arguments) + ": "
                   + weston_->process().errorString().toStdString();

        // Weston picks a free X display itself and names it in its log; it
        // starts Xwayland there when the first X client connects.
        static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        const auto deadline = Clock::now() + 15s;
        while (display_.isEmpty()) {
            const QRegularExpressionMatch m = listening.match(QString::fromLocal8Bit(messages()));
            if (m.hasMatch())
                display_ = m.captured(1);
            else if (!weston_->running() || Clock::now() > deadline)
                return "weston named no X display; " + report();
            else
                QThread::msleep(50);
        }
        return {};
    }

    // What a program finds in a session on this desktop: Qt by itself would
    // start such a program on Wayland.
    QProcessEnvironment sessionEnvironment() const
    {
        QProcessEnvironment env = baseEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_);
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("DISPLAY"), display_);
        // On GNOME Qt would ignore the Wayland session by itself.
        env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        env.remove(QStringLiteral("XDG_SESSION_DESKTOP"));
        return env;
    }

    QString display() const { return display_; }

    // The compositor's output as it shows now; null, with a failure added, when it cannot be had.
    QImage screenshot() const
    {
        QDir shots(dir_.filePath(QStringLiteral("shots")));
        shots.removeRecursively();
        shots.mkpath(QStringLiteral("."));
        const ToolResult r =
            runTool(QStringLiteral("weston-screenshooter"), {}, sessionEnvironment(), 10000, shots.path());
        const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files);
        if (!r.succeeded() || files.size() != 1) {
            ADD_FAILURE() << "weston-screenshooter made no screenshot: " << r.err.toStdString();
            return {};
        }
        return QImage(shots.filePath(files.front())).convertToFormat(QImage::Format_RGB32);
    }

    // The frame that the window manager drew around the X window, in the
    // coordinates of the frame window (which adds room for a shadow), as
    // its log gives it; nothing while it has not said.
    std::optional<QRect> frameGeometry(const QString& window) const
    {
        const QRegularExpression geometry(QStringLiteral("XWM: win %1 geometry: (-?\\d+),(-?\\d+) (\\d+)x(\\d+)")
                                              .arg(QRegularExpression::escape(window)));
        std::optional<QRect> last;
        for (QRegularExpressionMatchIterator i = geometry.globalMatch(QString::fromLocal8Bit(messages()));
             i.hasNext();) {
            const QRegularExpressionMatch m = i.next();
            last = QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        }
        return last;
    }

    // Weston's log, with Xwayland's messages, for failure messages.
    std::string report() const { return "weston's log:\n" + messages().toStdString(); }

private:
    QString log() const { return dir_.filePath(QStringLiteral("weston.log")); }
    QByteArray messages() const
    {
        QFile file(log());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QString runtimeDir_;
    const QString socket_ = QStringLiteral("wayland-quorvexr-e2e");
    QString display_;
    std::optional<Child> weston_;
};

// The client area's pixels as Xwayland holds them; null while they show a single colour (not painted yet).
QImage clientPixels(const QString& window, const QProcessEnvironment& env, const QString& file)
{
    const ToolResult r =
        runTool(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("ppm:") + file}, env);
    QImage image = r.succeeded() ? QImage(file, "PPM").convertToFormat(QImage::Format_RGB32) : QImage();
    if (image.isNull())
        return {};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return image;
    return {};
}

// Where `part` appears pixel for pixel in `whole`.
std::optional<QPoint> find(const QImage& whole, const QImage& part)
{
    for (int top = 0; top + part.height() <= whole.height(); ++top)
        for (int left = 0; left + part.width() <= whole.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < part.height(); ++y) {
                const auto* w = reinterpret_cast<const QRgb*>(whole.constScanLine(top + y)) + left;
                const auto* p = reinterpret_cast<const QRgb*>(part.constScanLine(y));
                same = std::equal(p, p + part.width(), w);
            }
            if (same)
                return QPoint(left, top);
        }
    return std::nullopt;
}

TEST(WaylandDesktop, WindowOpensThroughXwaylandAtItsPlace)
{
    WaylandDesktop desktop;
    const std::string problem = desktop.start();
    ASSERT_TRUE(problem.empty()) << problem;
    const QProcessEnvironment env = desktop.sessionEnvironment(); // no platform chosen

    Child program(QStringLiteral(QUORVEXR_PROGRAM), {}, env, QProcess::ForwardedChannels);
    std::string failure;
    const QString window = waitForWindow(program, env, failure);
    ASSERT_FALSE(window.isEmpty()) << failure << " on Xwayland's display " << desktop.display().toStdString()
                                   << ": the program did not open its window through X\n"
                                   << desktop.report();
    const std::optional<WindowGeometry> client = windowGeometry(window, env, failure);
    ASSERT_TRUE(client) << failure;
    EXPECT_EQ(client->onScreen.width(), layout::clientWidth);
    EXPECT_EQ(client->onScreen.height(), layout::clientHeight);

    // Where the compositor shows the client area, once it has painted it;
    // found pixel for pixel, so also shown unscaled.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    std::optional<QPoint> shown;
    const auto deadline = Clock::now() + 15s;
    while (!shown && Clock::now() < deadline) {
        const QImage pixels = clientPixels(window, env, scratch.filePath(QStringLiteral("client.ppm")));
        const QImage output = pixels.isNull() ? QImage() : desktop.screenshot();
        if (!output.isNull())
            shown = find(output, pixels);
        if (!shown)
            QThread::msleep(200);
    }
    ASSERT_TRUE(shown) << "the client area's pixels did not show on the compositor's output within 15 s";

    const std::optional<QRect> frame = desktop.frameGeometry(window);
    ASSERT_TRUE(frame) << "the window manager logged no frame for window " << window.toStdString() << "\n"
                       << desktop.report();
    // The frame's corner, from the client area's: both as offsets in the frame window.
    const QPoint frameCorner = *shown - (client->inParent - frame->topLeft());
    std::printf("client area shown at (%d, %d), %d x %d, %d px right and %d px below the corner of its %d x %d frame\n",
                shown->x(), shown->y(), client->onScreen.width(), client->onScreen.height(),
                client->inParent.x() - frame->x(), client->inParent.y() - frame->y(), frame->width(), frame->height());
    EXPECT_EQ(frameCorner.x(), layout::framePosition.x) << "left edge of the frame on the output";
    EXPECT_EQ(frameCorner.y(), layout::framePosition.y) << "top edge of the frame on the output";
    EXPECT_GT(client->inParent.y(), frame->y()) << "the frame has a title bar above the client area";
    EXPECT_TRUE(frame->contains(QRect(client->inParent, client->onScreen.size())))
        << "the frame surrounds the client area";
}


// Where the differing pixels of two pictures of one size lie.
QRect differenceBounds(const QImage& before, const QImage& after)
{
    QRect bounds;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A DISPLAY left over from another session, naming no X server: the
// window opens on the Wayland desktop itself, placed by the compositor.
TEST(WaylandDesktop, WindowOpensOnWaylandWhereDisplayNamesNoServer)
{
    WaylandDesktop desktop;
    const std::string problem = desktop.start();
    ASSERT_TRUE(problem.empty()) << problem;
    QProcessEnvironment env = desktop.sessionEnvironment();
    const QString noServer = QStringLiteral(":9999");
    ASSERT_FALSE(QFile::exists(QStringLiteral("/tmp/.X11-unix/X9999"))) << "an X server runs on " << noServer.toStdString();
    env.insert(QStringLiteral("DISPLAY"), noServer);
    const QImage empty = desktop.screenshot();
    ASSERT_FALSE(empty.isNull());

    Child program(QStringLiteral(QUORVEXR_PROGRAM), {}, env, QProcess::ForwardedChannels);
    // The window shows once the output holds, somewhere, a changed area at
    // least the client area's size (the frame Qt draws around it adds to it).
    ASSERT_TRUE(program.process().waitForStarted(5000));
    QRect shown;
    const auto deadline = Clock::now() + 15s;
    bool ended = false;
    while (Clock::now() < deadline && (shown.width() < layout::clientWidth || shown.height() < layout::clientHeight)) {
        ended = program.process().waitForFinished(200);
        if (ended)
            break;
        const QImage output = desktop.screenshot();
        if (output.isNull())
            break;
        shown = differenceBounds(empty, output);
    }
    ASSERT_FALSE(ended) << "the program ended without a window\n" << desktop.report();
    EXPECT_GE(shown.width(), layout::clientWidth) << "no window on the compositor's output within 15 s";
    EXPECT_GE(shown.height(), layout::clientHeight);
}

} // namespace
