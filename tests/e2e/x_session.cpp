// SPDX-License-Identifier: MIT
#include "x_session.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace quorvexr::e2e {

// Brings up a private display step by step, each step filling state the next one needs: Xvfb's
// stdout gives display_, that goes into env_, and the window manager, the program and the
// command-line tools run with env_. The window's id and geometry come last, so mouse actions and
// screenshots, which translate client points through origin_, depend on a start that returned an
// empty string. frameExtents and shotWhen test their condition before looking at the deadline, so
// even a zero limit gets one attempt.
std::string Session::start(const QString& program, const QStringList& arguments, const QProcessEnvironment& extra,
                           std::chrono::seconds wait, const QString& windowNamePattern)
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
    // The number may arrive in pieces, so it counts as complete only at the newline. A server that
    // ends early stops the loop before the 15 s are over.
    while (!number.contains('\n') && Clock::now() < xDeadline && xvfb_->running()) {
        x.waitForReadyRead(200);
        number += x.readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return "Xvfb reported no display number; its messages: " + xvfbMessages();
    // Trimming drops the newline that ended the loop: "99\n" becomes ":99".
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    env_ = baseEnvironment();
    env_.insert(QStringLiteral("DISPLAY"), display_);
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_);
    // Comes after env_ has its DISPLAY, which openbox and the xprop polling need, and before the
    // program, so that the window is managed from the moment it is mapped.
    if (useWindowManager_) {
        if (const std::string problem = startWindowManager(); !problem.empty())
            return problem;
    }
    // The extra variables go into a copy and replace those of the same name there; env_ stays as
    // it is for xdotool, xprop and import.
    QProcessEnvironment programEnv = env_;
    programEnv.insert(extra);
    // With an error file set, only standard output is forwarded and the errors go to the file;
    // without one, both channels reach the test's own output.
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

// Overwrites origin_, including one given through setClientOrigin, so such a correction has to be
// set again after each call. On failure origin_ and size_ keep their former values.
std::string Session::readGeometry()
{
    std::string problem;
    const std::optional<WindowGeometry> geometry = windowGeometry(window_, env_, problem);
    if (!geometry)
        return problem;
    origin_ = geometry->onScreen.topLeft();
    size_ = geometry->onScreen.size();
    return {};
}

std::optional<Session::FrameExtents> Session::frameExtents(Clock::duration limit)
{
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const ToolResult r = runTool(QStringLiteral("xprop"),
                                     {QStringLiteral("-id"), window_, QStringLiteral("_NET_FRAME_EXTENTS")}, env_);
        // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 22, 4"
        const QList<QByteArray> values = r.out.mid(r.out.indexOf('=') + 1).trimmed().split(',');
        // Without an '=' in the output, indexOf gives -1 and mid(0) keeps the whole text, so the
        // '=' is checked separately. The order is left, right, top, bottom: "1, 1, 22, 4" means a
        // title bar side of 22 pixels.
        if (r.succeeded() && r.out.contains('=') && values.size() == 4)
            return FrameExtents{values[0].trimmed().toInt(), values[1].trimmed().toInt(), values[2].trimmed().toInt(),
                                values[3].trimmed().toInt()};
        if (Clock::now() > deadline)
            return std::nullopt;
        QThread::msleep(100);
    }
}

::testing::AssertionResult Session::mouse(const QStringList& actions, std::optional<QPoint> at)
{
    QStringList arguments;
    // The move and the actions form one xdotool command, and --sync holds the actions back until
    // the pointer has moved. With origin_ (38, 60) and the point (10, 5), the pointer goes to 48,
    // 65. Without a point the actions happen wherever the pointer is.
    if (at) {
        const QPoint screen = origin_ + *at;
        arguments << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(screen.x())
                  << QString::number(screen.y());
    }
    arguments << actions;
    const ToolResult r = xdotool(arguments);
    if (r.finished && r.exitCode == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << commandLine(QStringLiteral("xdotool"), arguments)
                                         << " failed: " << r.err.toStdString();
}

// The size is the fixed one of clientRect, not size_, so a resized window needs the other
// overload.
QImage Session::shot() { return shot(clientRect.size()); }

QImage Session::shot(QSize size)
{
    lastShotBegan_ = Clock::now();
    // PPM: nothing to compress, so the screenshot is quicker than a PNG.
    const QString file = dir_.filePath(QStringLiteral("shot.ppm"));
    // Grabs the whole root window and crops later, so whatever covers the client area is in the
    // picture too.
    const QStringList arguments{QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("ppm:") + file};
    const ToolResult r = runTool(QStringLiteral("import"), arguments, env_);
    if (!r.finished || r.exitCode != 0) {
        // The test is marked as failed here; the null image only tells the caller to stop.
        ADD_FAILURE() << commandLine(QStringLiteral("import"), arguments) << " failed: " << r.err.toStdString();
        return {};
    }
    QImage screen(file, "PPM");
    if (screen.isNull()) {
        ADD_FAILURE() << "cannot read the screenshot " << file.toStdString();
        return {};
    }
    // Counts only screenshots that could be read, whereas lastShotBegan_ also moves on for failed
    // ones.
    ++shots_;
    // One common pixel format lets images be compared pixel by pixel. The result has the requested
    // size even where the rectangle reaches past the screen.
    return screen.convertToFormat(QImage::Format_RGB32).copy(QRect(origin_, size));
}

std::optional<QImage> Session::shotWhen(const std::function<bool(const QImage&)>& condition, Clock::duration limit,
                                        QImage* last)
{
    const auto deadline = Clock::now() + limit;
    for (;;) {
        QImage image = shot();
        if (image.isNull())
            return std::nullopt;
        // Stored before the condition is tested, so that after a timeout the caller still has the
        // latest image to show or save.
        if (last)
            *last = image;
        if (condition(image))
            return image;
        if (Clock::now() > deadline)
            return std::nullopt;
        QThread::msleep(30);
    }
}

std::string Session::startWindowManager()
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
        // xprop can also succeed when the property is absent, so its exit code alone does not show
        // that openbox is in charge.
        if (r.succeeded() && r.out.contains("window id"))
            return {};
        if (Clock::now() > deadline)
            return "openbox did not take over the screen within 15 s";
        QThread::msleep(100);
    }
}

std::string Session::xvfbMessages() const
{
    QFile log(xvfbLog());
    return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
}

std::optional<QImage> settledStartScreen(Session& session, Clock::duration limit)
{
    QImage previous;
    return session.shotWhen(
        [&](const QImage& image) {
            // The first screenshot has no predecessor and can never count as settled, so at least
            // two are taken.
            const bool settled = !previous.isNull() && countDiffering(previous, image, QRegion(clientRect)) == 0;
            previous = image;
            if (!settled)
                return false;
            // A window not yet painted is steady as well, so agreement is not enough: one pixel
            // that differs from the top-left one is required.
            const QRgb first = image.pixel(0, 0);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != first)
                        return true;
            return false;
        },
        limit);
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void keepScreenshot(const QImage& image, const QString& folder, const char* name)
{
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

std::optional<int> Session::programExitCode(std::chrono::milliseconds limit)
{
    // waitForFinished returns false for a process that has already ended, hence the running()
    // check first. A program that was never started also gives nothing.
    if (!program_ || (program_->running() && !program_->process().waitForFinished(int(limit.count()))))
        return std::nullopt;
    return program_->process().exitCode();
}

} // namespace quorvexr::e2e
