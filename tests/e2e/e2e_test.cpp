// End-to-end test of the real program in a real X server, used as a player
// uses it: a private Xvfb, the quorvexr binary, real mouse events from
// xdotool and screenshots from ImageMagick's import.
//
// The pictures are not compared against colours of their own (they are
// redrawn independently of this test): every check compares screenshots
// with each other, region by region, using the window's coordinate table.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegion>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "layout_table.h"

// Readable points and sizes in failure messages (found by argument-dependent lookup).
inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << "(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os)
{
    *os << s.width() << " x " << s.height();
}

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace layout = quorvexr::layout;

// ---------------------------------------------------------------------------
// Geometry, all in client-area coordinates.

QRect toQRect(const layout::Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

const QRect clientRect(0, 0, layout::clientWidth, layout::clientHeight);

QRect clipped(const layout::Rect& r)
{
    return toQRect(r) & clientRect;
}

// A marker paints one frame of its strip, 46 px wide, centred in its 56 px;
// the columns either side show what lies below.
constexpr int markerFrameWidth = 46;

QRect paintedRect(int number)
{
    const QRect r = toQRect(layout::markerRect(number));
    const int inset = (r.width() - markerFrameWidth) / 2;
    return r.adjusted(inset, 0, -inset, 0);
}

// The point a player aims at: the centre of the hotspot's visible part.
QPoint hotspotPoint(int number)
{
    return clipped(layout::hotspots[size_t(number)]).center();
}

std::string describe(const QRegion& region)
{
    std::string text;
    for (const QRect& r : region) {
        if (!text.empty())
            text += " + ";
        text += std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
              + std::to_string(r.height());
    }
    return text.empty() ? "(empty)" : text;
}

// ---------------------------------------------------------------------------
// Pixels.

bool differ(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance
        || std::abs(qBlue(a) - qBlue(b)) > tolerance;
}

// Pixels of the region whose colour differs between the two client images.
long countDiffering(const QImage& a, const QImage& b, const QRegion& region, int tolerance = 0)
{
    long count = 0;
    for (const QRect& r : region.intersected(clientRect)) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                count += differ(la[x], lb[x], tolerance) ? 1 : 0;
        }
    }
    return count;
}

long area(const QRegion& region)
{
    long total = 0;
    for (const QRect& r : region)
        total += long(r.width()) * r.height();
    return total;
}

::testing::AssertionResult regionChanged(const QImage& before, const QImage& after, const QRegion& region)
{
    const long n = countDiffering(before, after, region);
    if (n > 0)
        return ::testing::AssertionSuccess() << n << " of " << area(region) << " pixels changed";
    return ::testing::AssertionFailure() << "no pixel changed in " << describe(region);
}

::testing::AssertionResult regionUnchanged(const QImage& before, const QImage& after, const QRegion& region)
{
    const long n = countDiffering(before, after, region);
    if (n == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << n << " of " << area(region) << " pixels changed in " << describe(region);
}

// ---------------------------------------------------------------------------
// Processes.

QProcessEnvironment baseEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever the test process itself runs on, the program talks to our X server.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    return env;
}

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
                   int timeoutMs = 10000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    ToolResult result;
    if (!p.waitForStarted(timeoutMs)) {
        result.err = "cannot start " + program.toLocal8Bit();
        return result;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        result.err = program.toLocal8Bit() + " did not finish in time";
        return result;
    }
    result.finished = p.exitStatus() == QProcess::NormalExit;
    result.exitCode = p.exitCode();
    result.out = p.readAllStandardOutput();
    result.err = p.readAllStandardError();
    return result;
}

std::string commandLine(const QString& program, const QStringList& arguments)
{
    return (QStringList{program} + arguments).join(u' ').toStdString();
}

// ---------------------------------------------------------------------------
// The session: X server, program, mouse and screenshots.

class Session {
public:
    // The frame's borders around the client area, as the window manager reports them.
    struct FrameExtents {
        int left, right, top, bottom;
    };

    // Starts Xvfb on a free display, optionally openbox as its window
    // manager, and the program on it, and waits for the window.
    // Any failure is reported through the returned message; empty means ready.
    std::string start(bool withWindowManager = false)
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
        const auto xDeadline = Clock::now() + 15s;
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
        if (withWindowManager) {
            if (const std::string problem = startWindowManager(); !problem.empty())
                return problem;
        }
        QProcessEnvironment programEnv = env_;
        programEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program_.emplace(QStringLiteral(QUORVEXR_PROGRAM), QStringList{}, programEnv, QProcess::ForwardedChannels);
        if (!program_->process().waitForStarted(5000))
            return "cannot start " QUORVEXR_PROGRAM ": " + program_->process().errorString().toStdString();

        // The window, once it is mapped.
        const auto deadline = Clock::now() + 20s;
        while (window_.isEmpty()) {
            if (!program_->running())
                return "the program ended before its window appeared, exit code "
                     + std::to_string(program_->process().exitCode());
            if (Clock::now() > deadline)
                return "no visible window named quorvexr within 20 s";
            const ToolResult r = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--name"), QStringLiteral("^quorvexr$")});
            if (r.finished && r.exitCode == 0 && !r.out.trimmed().isEmpty())
                window_ = QString::fromLatin1(r.out.trimmed().split('\n').first());
            else
                QThread::msleep(100);
        }

        return readGeometry();
    }

    // Where the client area actually is on the screen, read anew.
    // xwininfo, not xdotool: under a window manager that puts the window in
    // a frame of its own, xdotool's getwindowgeometry counts the frame's
    // border and title bar twice.
    std::string readGeometry()
    {
        const ToolResult g = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window_}, env_);
        if (!g.finished || g.exitCode != 0)
            return "xwininfo failed: " + g.err.toStdString();
        int values[4] = {-1, -1, -1, -1};
        const char* keys[4] = {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"};
        for (const QByteArray& line : g.out.split('\n'))
            for (int i = 0; i < 4; ++i)
                if (line.trimmed().startsWith(keys[i]))
                    values[i] = line.trimmed().mid(int(qstrlen(keys[i]))).trimmed().toInt();
        origin_ = {values[0], values[1]};
        size_ = {values[2], values[3]};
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
            if (r.finished && r.exitCode == 0 && r.out.contains('=') && values.size() == 4)
                return FrameExtents{values[0].trimmed().toInt(), values[1].trimmed().toInt(),
                                    values[2].trimmed().toInt(), values[3].trimmed().toInt()};
            if (Clock::now() > deadline)
                return std::nullopt;
            QThread::msleep(100);
        }
    }

    QPoint origin() const { return origin_; }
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
        const auto deadline = Clock::now() + 15s;
        for (;;) {
            if (!windowManager_->running())
                return "openbox ended before it took over the screen";
            const ToolResult r = runTool(QStringLiteral("xprop"),
                                         {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, env_);
            if (r.finished && r.exitCode == 0 && r.out.contains("window id"))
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
    QString window_;
    QPoint origin_;
    QSize size_;
    int shots_ = 0;
    Clock::time_point lastShotBegan_;
};

// Keeps the screenshots of the key moments next to the test binary, for the
// README (screenshot.png) and for looking at when a check fails.
void keep(const QImage& image, const char* name)
{
    const QString dir = QFileInfo(QStringLiteral(QUORVEXR_E2E_SCREENSHOT)).dir().filePath(QStringLiteral("e2e-shots"));
    QDir().mkpath(dir);
    image.save(dir + QStringLiteral("/") + QString::fromLatin1(name) + QStringLiteral(".png"));
}

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// ---------------------------------------------------------------------------

TEST(EndToEnd, APlayersRound)
{
    // Preconditions on the table: the points aimed at reach the intended item.
    for (int n : {0, 7, 9}) {
        const QPoint p = hotspotPoint(n);
        for (int m = n + 1; m <= 36; ++m)
            ASSERT_FALSE(toQRect(layout::hotspots[size_t(m)]).contains(p))
                << "the centre of hotspot " << n << " lies under hotspot " << m;
    }
    const QPoint resetPoint = toQRect(layout::tastoreset).center();
    for (int m = 0; m <= 36; ++m)
        ASSERT_FALSE(toQRect(layout::hotspots[size_t(m)]).contains(resetPoint))
            << "the centre of RESET lies under hotspot " << m;

    // Regions. The right-hand hand overlaps the message box, markers 7 and 9
    // and the money pile, so each check uses only the part that no other
    // changing item covers.
    const QRegion message(toQRect(layout::messaggi));
    const QRegion handRight = QRegion(clipped(layout::tmanoqui1));
    const QRegion moneyRight = QRegion(clipped(layout::tsoldi1));
    const QRegion handLeft = QRegion(clipped(layout::tmanoqui2));
    const QRegion moneyLeft = QRegion(clipped(layout::tsoldi2));
    const QRegion button(toQRect(layout::tastoreset));
    const QRegion marker7 = QRegion(paintedRect(7));
    const QRegion marker9 = QRegion(paintedRect(9));
    const QRegion marker7Bare = marker7 - handRight;
    const QRegion marker9Bare = marker9 - handRight;
    const QRegion handRightBare = handRight - message - toQRect(layout::markerRect(7)) - toQRect(layout::markerRect(9))
                                - moneyRight;
    const QRegion moneyRightBare = moneyRight - handRight;
    const QRegion messageBare = message - handRight;
    const QRegion handRightBelowMessage = handRight - message;
    // Background that no item ever covers (hotspots paint nothing).
    QRegion background(clientRect);
    for (const layout::Rect& r : {layout::messaggi, layout::tastoreset, layout::tmanoqui1, layout::tmanoqui2,
                                  layout::tsoldi1, layout::tsoldi2})
        background -= toQRect(r);
    for (int n = 1; n <= 36; ++n)
        background -= toQRect(layout::markerRect(n));
    ASSERT_GT(area(background), 1000) << "too little uncovered background to watch: " << describe(background);
    ASSERT_FALSE(marker7Bare.isEmpty());
    ASSERT_FALSE(marker9Bare.isEmpty());
    ASSERT_FALSE(handRightBare.isEmpty());
    ASSERT_FALSE(moneyRightBare.isEmpty());

    Session session;
    const std::string problem = session.start();
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_EQ(session.size(), clientRect.size()) << "client area of the window on the screen";
    std::printf("window client area at screen (%d, %d)\n", session.origin().x(), session.origin().y());
    // No window manager runs, so there is no frame: the client area sits where the frame would.
    EXPECT_EQ(session.origin(), QPoint(layout::framePosition.x, layout::framePosition.y))
        << "window position on the screen";

    // The start screen, once painted: two screenshots in a row agree and show more than one colour.
    QImage previous;
    const std::optional<QImage> startShot = session.shotWhen(
        [&](const QImage& image) {
            const bool settled = !previous.isNull() && countDiffering(previous, image, QRegion(clientRect)) == 0;
            previous = image;
            if (!settled)
                return false;
            const QRgb first = image.pixel(0, 0);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != first)
                        return true;
            return false;
        },
        15s);
    ASSERT_TRUE(startShot) << "the start screen did not settle within 15 s";
    const QImage start = *startShot;
    keep(start, "1-start");

    // ---- 1. Click 7, then 9: the markers, the right-hand advice and the message.
    {
        SCOPED_TRACE("click 7 then 9");
        ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(7)));
        const auto after7 = session.shotWhen(
            [&](const QImage& s) { return countDiffering(start, s, marker7Bare) > 0; }, 10s);
        ASSERT_TRUE(after7) << "marker 7 did not appear within 10 s of clicking 7";
        EXPECT_TRUE(regionUnchanged(start, *after7, handRightBare)) << "right-hand hand after one number";

        ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(9)));
        const auto round = session.shotWhen(
            [&](const QImage& s) {
                return countDiffering(start, s, marker9Bare) > 0 && countDiffering(start, s, handRightBare) > 0
                    && countDiffering(start, s, moneyRightBare) > 0 && countDiffering(*after7, s, messageBare) > 0;
            },
            10s);
        ASSERT_TRUE(round) << "the 1-18 advice did not appear within 10 s of clicking 9";
        keep(*round, "2-round");
        round->save(QStringLiteral(QUORVEXR_E2E_SCREENSHOT));

        EXPECT_TRUE(regionChanged(start, *round, marker7Bare)) << "marker 7's painted area (beside the hand)";
        EXPECT_TRUE(regionChanged(start, *round, marker9Bare)) << "marker 9's painted area (beside the hand)";
        EXPECT_TRUE(regionChanged(start, *round, handRightBare)) << "right-hand hand Tmanoqui1";
        EXPECT_TRUE(regionChanged(start, *round, moneyRightBare)) << "right-hand money Tsoldi1";
        EXPECT_TRUE(regionUnchanged(start, *round, handLeft)) << "left-hand hand Tmanoqui2";
        EXPECT_TRUE(regionUnchanged(start, *round, moneyLeft)) << "left-hand money Tsoldi2";
        EXPECT_TRUE(regionChanged(start, *round, messageBare)) << "message box (beside the hand)";
        EXPECT_TRUE(regionUnchanged(start, *round, background)) << "uncovered background";
        EXPECT_TRUE(regionUnchanged(start, *round, button)) << "RESET button";
    }

    // ---- 2. The markers wave: screenshots in a row differ in marker 7, the background stays.
    {
        SCOPED_TRACE("waving marker");
        std::vector<QImage> series;
        bool waved = false;
        const auto begin = Clock::now();
        while (series.size() < 20 && (series.size() < 4 || !waved) && Clock::now() - begin < 8s) {
            series.push_back(session.shot());
            ASSERT_FALSE(series.back().isNull());
            if (series.size() >= 2 && countDiffering(series[series.size() - 2], series.back(), marker7) > 0)
                waved = true;
        }
        const double interval = msSince(begin) / double(series.size());
        std::printf("waving: %zu screenshots, %.0f ms apart on average\n", series.size(), interval);
        EXPECT_TRUE(waved) << series.size() << " screenshots about " << interval
                           << " ms apart all show the same pixels in marker 7's painted area "
                           << describe(marker7);
        for (size_t i = 1; i < series.size(); ++i) {
            EXPECT_TRUE(regionUnchanged(series[0], series[i], background))
                << "uncovered background, screenshot " << i << " of the series";
            EXPECT_TRUE(regionUnchanged(series[0], series[i], handRightBelowMessage - marker7 - marker9))
                << "right-hand hand (still), screenshot " << i << " of the series";
        }
    }

    // ---- 3. RESET: held, the glyph sits one pixel lower; released, the round is cleared.
    QImage afterReset;
    {
        SCOPED_TRACE("press and hold RESET, then release");
        ASSERT_TRUE(session.mouse({}, resetPoint));
        const QImage released = session.shot();
        ASSERT_FALSE(released.isNull());
        EXPECT_TRUE(regionUnchanged(start, released, button)) << "RESET under the pointer looks as at the start";

        ASSERT_TRUE(session.mouse({QStringLiteral("mousedown"), QStringLiteral("1")}));
        const auto held = session.shotWhen(
            [&](const QImage& s) { return countDiffering(released, s, button) > 0; }, 10s);
        if (!held)
            session.mouse({QStringLiteral("mouseup"), QStringLiteral("1")});
        ASSERT_TRUE(held) << "the RESET button did not change within 10 s of pressing it";
        keep(*held, "3-held");

        // The rows of the button that changed hold the glyph (in either
        // position); above and below them the background shows unmoved.
        // Every one of these rows, held, must equal the row above it,
        // released. Where the glyph is transparent a smooth background shows
        // through unmoved, so a pixel may differ by a little there.
        const QRect b = button.boundingRect();
        int firstRow = -1, lastRow = -1;
        for (int y = b.top(); y <= b.bottom(); ++y)
            if (countDiffering(released, *held, QRegion(b.left(), y, b.width(), 1)) > 0) {
                firstRow = firstRow < 0 ? y : firstRow;
                lastRow = y;
            }
        ASSERT_GT(firstRow, b.top()) << "RESET held changed its top row: the glyph reaches the button's edge";
        ASSERT_GE(lastRow - firstRow, 8) << "RESET held changed only rows " << firstRow << "-" << lastRow;
        constexpr int tolerance = 8;
        long compared = 0, unshifted = 0, shifted = 0, shiftedUp = 0;
        for (int y = firstRow; y <= lastRow; ++y) {
            for (int x = b.left(); x <= b.right(); ++x) {
                ++compared;
                unshifted += differ(held->pixel(x, y), released.pixel(x, y), tolerance) ? 1 : 0;
                shifted += differ(held->pixel(x, y), released.pixel(x, y - 1), tolerance) ? 1 : 0;
                if (y < b.bottom())
                    shiftedUp += differ(held->pixel(x, y), released.pixel(x, y + 1), tolerance) ? 1 : 0;
            }
        }
        std::printf("RESET held: rows %d-%d changed; of their %ld pixels %ld differ from released, "
                    "%ld from released 1 px lower, %ld from released 1 px higher\n",
                    firstRow, lastRow, compared, unshifted, shifted, shiftedUp);
        EXPECT_LE(shifted, compared / 200)
            << "RESET held should equal RESET released moved down by 1 px (rows " << firstRow << "-" << lastRow
            << "): " << shifted << " of " << compared << " pixels differ by more than " << tolerance;
        EXPECT_LT(shifted * 4, unshifted) << "moving the released RESET down 1 px should explain the change";
        EXPECT_LT(shifted * 4, shiftedUp) << "the glyph should move down, not up";
        EXPECT_TRUE(regionChanged(start, *held, marker7Bare)) << "marker 7 while RESET is held (no reset yet)";
        EXPECT_TRUE(regionChanged(start, *held, handRightBare)) << "right-hand hand while RESET is held";

        ASSERT_TRUE(session.mouse({QStringLiteral("mouseup"), QStringLiteral("1")}));
        QImage last;
        const auto cleared = session.shotWhen(
            [&](const QImage& s) {
                return countDiffering(start, s, marker7) == 0 && countDiffering(start, s, marker9) == 0
                    && countDiffering(start, s, handRightBelowMessage) == 0
                    && countDiffering(start, s, moneyRight) == 0 && countDiffering(*held, s, message) > 0
                    && countDiffering(start, s, button) == 0;
            },
            10s, &last);
        afterReset = cleared ? *cleared : last;
        keep(afterReset, "4-reset");
        EXPECT_TRUE(cleared) << "the screen did not return to the start picture within 10 s of releasing RESET";
        EXPECT_TRUE(regionUnchanged(start, afterReset, marker7)) << "marker 7's painted area after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, marker9)) << "marker 9's painted area after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, handRightBelowMessage)) << "right-hand hand after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, moneyRight)) << "right-hand money after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, handLeft)) << "left-hand hand after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, moneyLeft)) << "left-hand money after reset";
        EXPECT_TRUE(regionUnchanged(start, afterReset, button)) << "RESET button after release";
        EXPECT_TRUE(regionChanged(start, afterReset, message)) << "message box after reset (the reset message)";
        EXPECT_TRUE(regionChanged(*held, afterReset, message)) << "message box after reset (advice gone)";
        ASSERT_FALSE(afterReset.isNull());
    }

    // ---- 4. Zero: its notice at once, the reset message after the 2000 ms pause.
    // Each screenshot takes a few hundred ms on a busy machine, so the
    // timing checks use when a screenshot was asked for (the X server grabs
    // it later) and when it arrived (it was grabbed before).
    {
        SCOPED_TRACE("click 0");
        const QImage before = afterReset;
        const auto clicked = Clock::now();
        const auto since = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - clicked).count(); };
        ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(0)));
        const auto zero = session.shotWhen(
            [&](const QImage& s) { return countDiffering(before, s, message) > 0; }, 10s);
        const double zeroAsked = since(session.lastShotBegan());
        const double zeroSeen = msSince(clicked);
        ASSERT_TRUE(zero) << "the message box did not change within 10 s of clicking 0";
        keep(*zero, "5-zero");
        std::printf("zero: notice in a screenshot asked for %.0f ms and received %.0f ms after the click\n",
                    zeroAsked, zeroSeen);
        // The pause lasts 2000 ms from when the program took the click, which
        // was after `clicked`: a screenshot asked for before then was grabbed
        // in the pause, unless it took the X server very long.
        ASSERT_LT(zeroAsked, 1500) << "the zero notice should show at once, during the pause";

        // During the pause: the notice stands still.
        const QImage during = session.shot();
        ASSERT_FALSE(during.isNull());
        const double duringAsked = since(session.lastShotBegan());
        const double duringSeen = msSince(clicked);
        std::printf("zero: screenshot during the pause asked for %.0f ms and received %.0f ms after the click\n",
                    duringAsked, duringSeen);
        if (duringSeen < 2000) {
            EXPECT_TRUE(regionUnchanged(*zero, during, message))
                << "message box " << duringSeen << " ms after clicking 0 (zero notice, during the pause)";
        } else if (countDiffering(*zero, during, message) > 0) {
            // Too slow to be sure that the X server grabbed it within the pause.
            std::printf("zero: the screenshot during the pause came too late to judge\n");
        }

        const auto reset = session.shotWhen(
            [&](const QImage& s) { return countDiffering(*zero, s, message) > 0; }, 10s);
        const double resetSeen = msSince(clicked);
        ASSERT_TRUE(reset) << "the message box did not change again within 10 s of the zero notice";
        keep(*reset, "6-after-zero");
        std::printf("zero: reset message received %.0f ms after the click\n", resetSeen);
        EXPECT_GE(resetSeen, 2000) << "the zero notice should stay for the 2000 ms pause";
        EXPECT_TRUE(regionChanged(before, *reset, message))
            << "message box after the pause (a reset message with a new time stamp)";
        EXPECT_TRUE(regionUnchanged(start, *reset, marker7 + marker9 + handRightBelowMessage + moneyRight
                                                       + handLeft + moneyLeft + button))
            << "markers, side pictures and RESET after zero";
    }

    EXPECT_TRUE(session.programRunning()) << "the program ended during the test";
    std::printf("%d screenshots\n", session.shots());
}

// The same start under a real window manager, where the frame and the
// client area differ: the frame's corner lands at the start position.
TEST(EndToEnd, TheFrameLandsAtItsPlaceUnderAWindowManager)
{
    Session session;
    const std::string problem = session.start(true);
    ASSERT_TRUE(problem.empty()) << problem;
    const std::optional<Session::FrameExtents> frame = session.frameExtents(15s);
    ASSERT_TRUE(frame) << "openbox set no _NET_FRAME_EXTENTS on the window within 15 s";
    std::printf("frame extents: left %d, right %d, top %d, bottom %d\n", frame->left, frame->right, frame->top,
                frame->bottom);
    EXPECT_GT(frame->top, 0) << "openbox gave the window no title bar, so the check below proves nothing";
    // The window may settle after the frame is made; read its place once it has.
    const QPoint start(layout::framePosition.x, layout::framePosition.y);
    const auto deadline = Clock::now() + 5s;
    QPoint corner;
    do {
        const std::string geometry = session.readGeometry();
        ASSERT_TRUE(geometry.empty()) << geometry;
        corner = session.origin() - QPoint(frame->left, frame->top);
    } while (corner != start && Clock::now() < deadline && (QThread::msleep(100), true));
    EXPECT_EQ(corner, start) << "the outer frame's top-left corner on the screen (client area at "
                             << session.origin().x() << ", " << session.origin().y() << ")";
    EXPECT_EQ(session.size(), clientRect.size()) << "client area of the window on the screen";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
