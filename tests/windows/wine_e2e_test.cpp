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

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "layout_table.h"
#include "screen_regions.h"
#include "wine_prefix.h"
#include "windows_round.h"
#include "wintool_client.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using namespace quorvexr::e2e;
namespace layout = quorvexr::layout;

QString windowsBuild;

QString windowsFile(const QString& relative)
{
    return QDir(windowsBuild).filePath(relative);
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
    QTemporaryDir unpacked;
    QString exe;
    std::optional<WinePrefix> wine;
    Session session;

    // The zip as a player unpacks it.
    void unpack()
    {
        for (const QString& file : {zip, windowsFile(QStringLiteral("wine-run.sh")), windowsFile(QStringLiteral("wintool.exe"))})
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
        wine.emplace(windowsBuild, windowsFile(QString::fromLatin1(prefix)));
        // A Wine server left from an earlier run still talks to that run's display.
        wine->stop();
        const ToolResult dpi = wine->run({QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKCU\\Control Panel\\Desktop"),
                                          QStringLiteral("/v"), QStringLiteral("LogPixels"), QStringLiteral("/t"),
                                          QStringLiteral("REG_DWORD"), QStringLiteral("/d"), QString::number(logPixels),
                                          QStringLiteral("/f")});
        ASSERT_TRUE(dpi.succeeded()) << "cannot set LogPixels: " << dpi.err.toStdString();
        wine->stop();
        const std::string problem = session.start(wine->wineRun(), {exe}, wine->variables(), 180s);
        ASSERT_TRUE(problem.empty()) << problem;
    }

    void TearDown() override
    {
        if (wine)
            wine->stop();
    }
};

TEST_F(WindowsProgram, APlayersRound)
{
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    const QDir folder = QFileInfo(exe).dir();
    for (const char* licence : {"LICENSE", "BodoniModa-OFL.txt", "Qt-LGPL-3.txt", "Qt-source.txt", "Qt-copyright.txt"})
        EXPECT_TRUE(folder.exists(QStringLiteral("licences/") + QString::fromLatin1(licence)))
            << "the zip lacks licences/" << licence;

    ASSERT_NO_FATAL_FAILURE(placeClientArea(session, windowRects(*wine, session.environment())));
    const RoundRegions regions = roundRegions();

    const auto start = settledStartScreen(session);
    ASSERT_TRUE(start) << "the start screen did not settle within 30 s";
    keep(*start, "1-start");

    // 7, then 9: the 1-18 advice, with the hand and the money at the right.
    const auto advice = playSevenThenNine(session, *start, regions);
    ASSERT_TRUE(advice);
    keep(*advice, "2-advice"); // the README's screenshot of the Windows program

    // RESET, then 0: the notice at once, for the two-second pause, then the reset message.
    ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, toQRect(layout::tastoreset).center()));
    const auto reset = session.shotWhen(
        [&](const QImage& s) { return countDiffering(*start, s, regions.moneyRight + regions.handRight) == 0; }, 20s);
    ASSERT_TRUE(reset) << "RESET did not clear the advice within 20 s";
    const auto clicked = Clock::now();
    ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(0)));
    const auto notice = session.shotWhen(
        [&](const QImage& s) { return countDiffering(*reset, s, regions.message) > 0; }, 20s);
    ASSERT_TRUE(notice) << "the zero notice did not show within 20 s";
    keep(*notice, "3-zero");
    const auto after = session.shotWhen(
        [&](const QImage& s) { return countDiffering(*notice, s, regions.message) > 0; }, 30s);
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
    auto found = windowRects(*wine, session.environment());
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
