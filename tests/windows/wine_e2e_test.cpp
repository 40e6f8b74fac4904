// End-to-end test of the Windows program as a player gets it: the zip made
// by tools/windows/package.sh, unpacked, its quorvexr.exe started under Wine
// in a private Xvfb, real mouse events from xdotool and screenshots from
// import. wintool, a helper of the Windows build, reports the window's
// rectangles as Windows sees them.
//
// Under Wine with no window manager, Wine draws the Windows frame itself, so
// the frame a player sees is the window rectangle: that is the one checked
// against the designed corner. On Windows 10 and 11 the rectangle includes
// invisible resize borders, and what shows is DWM's extended frame bounds;
// wintool reports those where DWM can tell, and the check uses them then.
//
// Usage: wine_e2e_tests WINDOWS_BUILD_DIR
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "layout_qrect.h"
#include "screen_regions.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using namespace quorvexr::e2e;
namespace layout = quorvexr::layout;
using quorvexr::layout::toQRect;

QString windowsBuild;

QString windowsFile(const QString& relative)
{
    return QDir(windowsBuild).filePath(relative);
}

// The lines "NAME X Y W H" that wintool prints, by name.
std::map<std::string, QRect> parseRects(const QByteArray& text)
{
    std::map<std::string, QRect> rects;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() == 5)
            rects[f[0].toStdString()] = QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
    }
    return rects;
}

void keep(const QImage& image, const char* name)
{
    QDir().mkpath(QStringLiteral(QUORVEXR_E2E_SCREENSHOT_DIR));
    image.save(QStringLiteral(QUORVEXR_E2E_SCREENSHOT_DIR "/") + QString::fromLatin1(name) + QStringLiteral(".png"));
}

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The zip's program under Wine in a private Xvfb, in a Wine prefix of the
// test's own.
class WindowsProgram : public ::testing::Test {
protected:
    QString zip = windowsFile(QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64.zip"));
    QString wineRun = windowsFile(QStringLiteral("wine-run.sh"));
    QString wintool = windowsFile(QStringLiteral("wintool.exe"));
    QTemporaryDir unpacked;
    QString exe;
    QProcessEnvironment wine;
    Session session;

    // The zip as a player unpacks it.
    void unpack()
    {
        for (const QString& file : {zip, wineRun, wintool})
            ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString() << " is missing: run tools/windows/package.sh first";
        ASSERT_TRUE(unpacked.isValid());
        const ToolResult unzip = runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), zip, QStringLiteral("-d"), unpacked.path()},
                                         baseEnvironment(), 60000);
        ASSERT_TRUE(unzip.succeeded()) << "unzip failed: " << unzip.err.toStdString();
        exe = unpacked.filePath(QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64/quorvexr.exe"));
        ASSERT_TRUE(QFileInfo::exists(exe)) << "the zip holds no " << exe.toStdString();
    }

    // Starts the unpacked program, with the screen's resolution set to the
    // given pixels per inch (96 is 100 %) in the prefix first.
    void start(const char* prefix, int logPixels)
    {
        ASSERT_NO_FATAL_FAILURE(unpack());
        wine.insert(QStringLiteral("QUORVEXR_WINEPREFIX"), windowsFile(QString::fromLatin1(prefix)));
        // The program must find everything it needs in its own folder, so
        // Wine gets no search path of ours.
        wine.insert(QStringLiteral("QUORVEXR_WINEPATH"), QString());
        // A Wine server left from an earlier run still talks to that run's display.
        stopWine();
        QProcessEnvironment env = baseEnvironment();
        env.insert(wine);
        const ToolResult dpi = runTool(wineRun,
                                       {QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKCU\\Control Panel\\Desktop"),
                                        QStringLiteral("/v"), QStringLiteral("LogPixels"), QStringLiteral("/t"),
                                        QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QString::number(logPixels),
                                        QStringLiteral("/f")},
                                       env, 180000);
        ASSERT_TRUE(dpi.succeeded()) << "cannot set LogPixels: " << dpi.err.toStdString();
        stopWine();
        const std::string problem = session.start(wineRun, {exe}, wine, 180s);
        ASSERT_TRUE(problem.empty()) << problem;
    }

    void TearDown() override { stopWine(); }

    void stopWine()
    {
        if (!wine.contains(QStringLiteral("QUORVEXR_WINEPREFIX")))
            return;
        QProcessEnvironment env = baseEnvironment();
        env.insert(wine);
        runTool(wineRun, {QStringLiteral("--stop")}, env);
    }

    // The window's rectangles as Windows reports them: window, client, visible.
    std::map<std::string, QRect> rects()
    {
        QProcessEnvironment env = session.environment();
        env.insert(wine);
        const ToolResult r = runTool(wineRun, {wintool, QStringLiteral("rect"), QStringLiteral("quorvexr")}, env, 60000);
        EXPECT_TRUE(r.succeeded()) << "wintool rect failed: " << r.err.toStdString();
        std::map<std::string, QRect> found = parseRects(r.out);
        EXPECT_EQ(found.size(), 3u) << r.out.toStdString();
        std::printf("window %s, visible frame %s, client %s\n", describe(found["window"]).c_str(),
                    describe(found["visible"]).c_str(), describe(found["client"]).c_str());
        return found;
    }
};

TEST_F(WindowsProgram, APlayersRound)
{
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    const QDir folder = QFileInfo(exe).dir();
    for (const char* licence : {"LICENSE", "BodoniModa-OFL.txt", "Qt-LGPL-3.txt", "Qt-source.txt", "Qt-copyright.txt"})
        EXPECT_TRUE(folder.exists(QStringLiteral("licences/") + QString::fromLatin1(licence)))
            << "the zip lacks licences/" << licence;

    auto found = rects();
    const QRect visible = found["visible"], client = found["client"];
    EXPECT_EQ(visible.topLeft(), QPoint(layout::framePosition.x, layout::framePosition.y)) << "visible frame's corner";
    EXPECT_EQ(client.size(), clientRect.size()) << "client area";
    session.setClientOrigin(client.topLeft());

    // Regions that only one changing item covers.
    QRegion markers;
    for (int n = 1; n <= 36; ++n)
        markers += paintedRect(n);
    const QRegion handRight = QRegion(clipped(layout::tmanoqui1)) - toQRect(layout::messaggi) - markers
                            - toQRect(layout::tsoldi1);
    const QRegion moneyRight = QRegion(clipped(layout::tsoldi1)) - markers;
    const QRegion leftSide = QRegion(clipped(layout::tmanoqui2)) + clipped(layout::tsoldi2) - markers
                           - toQRect(layout::messaggi);
    const QRegion message = QRegion(toQRect(layout::messaggi)) - toQRect(layout::tmanoqui1) - toQRect(layout::tmanoqui2);
    const QRegion marker7 = QRegion(paintedRect(7)) - toQRect(layout::tmanoqui1);

    // The start screen, once two screenshots in a row agree.
    QImage previous;
    const auto start = session.shotWhen(
        [&](const QImage& image) {
            const bool settled = !previous.isNull() && countDiffering(previous, image, QRegion(clientRect)) == 0;
            previous = image;
            return settled;
        },
        30s);
    ASSERT_TRUE(start) << "the start screen did not settle within 30 s";
    keep(*start, "1-start");

    // 7, then 9: the 1-18 advice, with the hand and the money at the right.
    ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(7)));
    ASSERT_TRUE(session.shotWhen([&](const QImage& s) { return countDiffering(*start, s, marker7) > 0; }, 20s))
        << "marker 7 did not appear within 20 s of clicking 7";
    ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(9)));
    const auto advice = session.shotWhen(
        [&](const QImage& s) { return countDiffering(*start, s, moneyRight) > 0; }, 20s);
    ASSERT_TRUE(advice) << "the right-hand money did not appear within 20 s of clicking 9";
    keep(*advice, "2-advice"); // the README's screenshot of the Windows program
    EXPECT_TRUE(regionChanged(*start, *advice, handRight)) << "the right-hand hand";
    EXPECT_TRUE(regionChanged(*start, *advice, message)) << "the advice message";
    EXPECT_TRUE(regionUnchanged(*start, *advice, leftSide)) << "the left-hand side";

    // RESET, then 0: the notice at once, for the two-second pause, then the reset message.
    ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, toQRect(layout::tastoreset).center()));
    const auto reset = session.shotWhen(
        [&](const QImage& s) { return countDiffering(*start, s, moneyRight + handRight) == 0; }, 20s);
    ASSERT_TRUE(reset) << "RESET did not clear the advice within 20 s";
    const auto clicked = Clock::now();
    ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(0)));
    const auto notice = session.shotWhen(
        [&](const QImage& s) { return countDiffering(*reset, s, message) > 0; }, 20s);
    ASSERT_TRUE(notice) << "the zero notice did not show within 20 s";
    keep(*notice, "3-zero");
    const auto after = session.shotWhen(
        [&](const QImage& s) { return countDiffering(*notice, s, message) > 0; }, 30s);
    const double seen = msSince(clicked);
    ASSERT_TRUE(after) << "the zero notice did not give way to the reset message";
    std::printf("zero: reset message seen %.0f ms after the click\n", seen);
    EXPECT_GE(seen, 2000) << "the zero notice should stay for the 2000 ms pause";
    EXPECT_TRUE(session.programRunning()) << "the program ended during the test";
}

// Nothing is scaled for the screen's resolution: at 150 % the client area
// keeps its size in pixels, and the frame its corner.
TEST_F(WindowsProgram, KeepsItsSizeAt150Percent)
{
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e-150", 144));
    auto found = rects();
    EXPECT_EQ(found["client"].size(), clientRect.size()) << "client area at 144 pixels per inch";
    EXPECT_EQ(found["visible"].topLeft(), QPoint(layout::framePosition.x, layout::framePosition.y))
        << "visible frame's corner at 144 pixels per inch";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: wine_e2e_tests WINDOWS_BUILD_DIR\n");
        return 2;
    }
    windowsBuild = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
