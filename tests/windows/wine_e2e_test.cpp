// SPDX-License-Identifier: MIT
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
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "case_names.h"
#include "clicks_during_pause.h"
#include "image_difference.h"
#include "layout_qrect.h"
#include "messages.h"
#include "screen_regions.h"
#include "wine_prefix.h"
#include "wine_test_main.h"
#include "windows_round.h"
#include "wintool_client.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
using namespace quorvexr::e2e;
namespace layout = quorvexr::layout;

QString windowsBuild;

QString windowsFile(const QString& relative) { return QDir(windowsBuild).filePath(relative); }

void keep(const QImage& image, const char* name)
{
    keepScreenshot(image, QStringLiteral(QUORVEXR_E2E_SCREENSHOT_DIR), name);
}

// The zip's program under Wine in a private Xvfb, in a Wine prefix of the
// test's own.
class WindowsProgram : public ::testing::Test {
protected:
    QString zip = windowsFile(QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64.zip"));
    QTemporaryDir unpacked;
    QString exe;
    std::optional<WinePrefix> wine;
    // Added to the program's environment, for a test that wants more of Wine's log.
    QProcessEnvironment programVariables;
    Session session;
    QTemporaryDir logs;
    QString programLog;

    // Keeps what Wine logs on these channels (WINEDEBUG's syntax) of the
    // program started next; programLogText() reads it.
    void logWineChannels(const char* channels)
    {
        ASSERT_TRUE(logs.isValid());
        programLog = logs.filePath(QStringLiteral("program.log"));
        session.keepProgramErrors(programLog);
        programVariables.insert(QStringLiteral("WINEDEBUG"), QString::fromLatin1(channels));
    }

    QByteArray programLogText() const
    {
        QFile file(programLog);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << programLog.toStdString();
        return file.readAll();
    }

    // The zip as a player unpacks it.
    void unpack()
    {
        for (const QString& file :
             {zip, windowsFile(QStringLiteral("wine-run.sh")), windowsFile(QStringLiteral("wintool.exe"))})
            ASSERT_TRUE(QFileInfo::exists(file))
                << file.toStdString() << " is missing: run tools/windows/package.sh first";
        ASSERT_TRUE(unpacked.isValid());
        const ToolResult unzip =
            runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), zip, QStringLiteral("-d"), unpacked.path()},
                    baseEnvironment(), 60000);
        ASSERT_TRUE(unzip.succeeded()) << "unzip failed: " << unzip.err.toStdString();
        exe = unpacked.filePath(QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64/quorvexr.exe"));
        ASSERT_TRUE(QFileInfo::exists(exe)) << "the zip holds no " << exe.toStdString();
    }

    // Starts the unpacked program, with the screen's resolution set to the
    // given pixels per inch (96 is 100 %) in the prefix first, and whatever
    // else `configure` sets there; `arguments` follow the program's name.
    void start(const char* prefix, int logPixels, const QStringList& arguments = {},
               const std::function<void()>& configure = {})
    {
        ASSERT_NO_FATAL_FAILURE(unpack());
        wine.emplace(windowsBuild, windowsFile(QString::fromLatin1(prefix)));
        // A Wine server left from an earlier run still talks to that run's display.
        wine->stop();
        const ToolResult dpi = wine->run(
            {QStringLiteral("reg"), QStringLiteral("add"), QStringLiteral("HKCU\\Control Panel\\Desktop"),
             QStringLiteral("/v"), QStringLiteral("LogPixels"), QStringLiteral("/t"), QStringLiteral("REG_DWORD"),
             QStringLiteral("/d"), QString::number(logPixels), QStringLiteral("/f")});
        ASSERT_TRUE(dpi.succeeded()) << "cannot set LogPixels: " << dpi.err.toStdString();
        if (configure) {
            ASSERT_NO_FATAL_FAILURE(configure());
        }
        wine->stop();
        ASSERT_NO_FATAL_FAILURE(launch(session, *wine, arguments));
    }

    // Starts the unpacked program in that session and prefix.
    void launch(Session& in, const WinePrefix& prefix, const QStringList& arguments = {})
    {
        QProcessEnvironment variables = prefix.variables();
        variables.insert(programVariables);
        const std::string problem = in.start(prefix.wineRun(), QStringList{exe} + arguments, variables, 180s);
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
    for (const char* licence : {"LICENSE", "BodoniModa-OFL.txt", "DejaVuSans-LICENSE.txt", "Qt-LGPL-3.txt", "Qt-source.txt", "Qt-copyright.txt"})
        EXPECT_TRUE(folder.exists(QStringLiteral("licences/") + QString::fromLatin1(licence)))
            << "the zip lacks licences/" << licence;

    ASSERT_NO_FATAL_FAILURE(placeClientArea(session, windowRects(*wine, session.environment())));
    const RoundRegions regions = roundRegions();

    const auto start = settledStartScreen(session, 30s);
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
    const auto notice =
        session.shotWhen([&](const QImage& s) { return countDiffering(*reset, s, regions.message) > 0; }, 20s);
    ASSERT_TRUE(notice) << "the zero notice did not show within 20 s";
    keep(*notice, "3-zero");
    const auto after =
        session.shotWhen([&](const QImage& s) { return countDiffering(*notice, s, regions.message) > 0; }, 30s);
    const double seen = msSince(clicked);
    ASSERT_TRUE(after) << "the zero notice did not give way to the reset message";
    std::printf("zero: reset message seen %.0f ms after the click\n", seen);
    EXPECT_GE(seen, 2000) << "the zero notice should stay for the 2000 ms pause";
    EXPECT_TRUE(session.programRunning()) << "the program ended during the test";
}

// Whether Wine's loaddll log names Direct3D 9 among the DLLs loaded.
bool loadsDirect3D9(const QString& loaderLog) { return loaderLog.contains(QStringLiteral("d3d9.dll"), Qt::CaseInsensitive); }

// Both programs draw with the CPU: neither loads Direct3D 9, whose adapter
// check loads the graphics driver (under Wine, OpenGL through Mesa and
// LLVM) while the window is made. Wine's loaddll channel names every DLL a
// process loads.
TEST_F(WindowsProgram, NeitherProgramLoadsDirect3D)
{
    ASSERT_NO_FATAL_FAILURE(logWineChannels("-all,+loaddll"));
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    ASSERT_TRUE(settledStartScreen(session, 30s)) << "the start screen did not settle within 30 s";
    const QString loaded = QString::fromUtf8(programLogText());
    ASSERT_TRUE(loaded.contains(QStringLiteral("qwindows.dll"), Qt::CaseInsensitive)) << "no loader log";
    EXPECT_FALSE(loadsDirect3D9(loaded)) << "quorvexr.exe loads d3d9.dll";

    // quorvexr-odds draws its chart through Qt too.
    const QString chart = logs.filePath(QStringLiteral("chart.png"));
    QProcessEnvironment odds = baseEnvironment();
    odds.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all,+loaddll"));
    const ToolResult r = wine->run({QFileInfo(exe).dir().filePath(QStringLiteral("quorvexr-odds.exe")),
                                    QStringLiteral("--spins"), QStringLiteral("2000"), QStringLiteral("--chart"),
                                    QStringLiteral("Z:") + QString(chart).replace(u'/', u'\\')},
                                   odds);
    ASSERT_TRUE(r.succeeded()) << "quorvexr-odds failed (" << r.exitCode << "): " << r.err.toStdString();
    ASSERT_TRUE(r.err.contains("Qt6Gui.dll")) << "no loader log";
    EXPECT_FALSE(loadsDirect3D9(QString::fromUtf8(r.err))) << "quorvexr-odds.exe loads d3d9.dll";
}

// The calls to DirectWrite in a log of Wine's dwrite channel at trace level.
qsizetype directWriteCalls(const QByteArray& log) { return log.count(":trace:dwrite:"); }

// The fonts a player has installed do not make the start longer: with two
// thousand faces of other families installed in the prefix, as a setup
// installs fonts (the file in the fonts folder, its name under the Fonts
// key), the program makes as many DirectWrite calls until its start screen
// settles as with the prefix's own fonts. A start that lists the installed
// families through DirectWrite's system collection, whose creation reads
// every font, makes calls for each of them.
class WindowsFonts : public WindowsProgram { };

TEST_F(WindowsFonts, AsManyDirectWriteCallsAmongThousandsOfFaces)
{
    ASSERT_NO_FATAL_FAILURE(logWineChannels("-all,trace+dwrite"));
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    ASSERT_TRUE(settledStartScreen(session, 60s)) << "the start screen did not settle within 60 s";
    wine->stop();
    const qsizetype own = directWriteCalls(programLogText());
    ASSERT_GT(own, 0) << "no dwrite log";

    const WinePrefix many(windowsBuild, windowsFile(QStringLiteral("wine-e2e-faces")));
    const QString fontsKey = QStringLiteral("HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts");
    const ToolResult key = many.run({QStringLiteral("reg"), QStringLiteral("add"), fontsKey, QStringLiteral("/v"),
                                     QStringLiteral("Filler Faces (TrueType)"), QStringLiteral("/t"),
                                     QStringLiteral("REG_SZ"), QStringLiteral("/d"), QStringLiteral("others.ttc"),
                                     QStringLiteral("/f")});
    ASSERT_TRUE(key.succeeded()) << "cannot name the faces under the Fonts key: " << key.err.toStdString();
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEXR_TEST_FACES_DIR "/others/others.ttc"),
                            many.unixPath(QStringLiteral("C:\\windows\\Fonts\\others.ttc"))));
    many.stop();
    Session amongFaces;
    const QString manyLog = logs.filePath(QStringLiteral("many.log"));
    amongFaces.keepProgramErrors(manyLog);
    ASSERT_NO_FATAL_FAILURE(launch(amongFaces, many));
    ASSERT_TRUE(settledStartScreen(amongFaces, 60s)) << "the start screen did not settle within 60 s";
    many.stop();
    QFile log(manyLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(directWriteCalls(log.readAll()), own) << "DirectWrite calls with two thousand more faces installed";
}

// Real clicks made during the pause after zero, sorted when the program handles them.
TEST_F(WindowsProgram, SortsClicksMadeDuringThePauseWhenItHandlesThem)
{
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    ASSERT_NO_FATAL_FAILURE(placeClientArea(session, windowRects(*wine, session.environment())));
    const auto start = settledStartScreen(session, 30s);
    ASSERT_TRUE(start) << "the start screen did not settle within 30 s";
    ASSERT_NO_FATAL_FAILURE(expectTwoPressesOnTwoToBeOneClick(session, *start, 20s));
    keep(session.shot(), "4-two-during-pause");
    ASSERT_NO_FATAL_FAILURE(expectASecondZeroToPauseAgain(session, session.shot(), 30s));
}

// Qt's own options on the command line change nothing: the window keeps
// its title (the session finds it by that), its size and its place.
TEST_F(WindowsProgram, TakesNoCommandLine)
{
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96,
                                  {QStringLiteral("-qwindowgeometry"), QStringLiteral("300x200+10+10"),
                                   QStringLiteral("-qwindowtitle"), QStringLiteral("hello")}));
    ASSERT_NO_FATAL_FAILURE(placeClientArea(session, windowRects(*wine, session.environment())));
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

// The window as players run it on Windows 10 and 11, in light and dark
// mode. As on Windows 11: the prefix set to Windows 11 where the Wine has it
// (Wine 10; Qt then picks its windows11 style by itself), else the windows11
// style asked for (Wine 8, whose newest version is Windows 10). In one
// program start: the client area keeps its size and its pixels when the
// resolution changes, as Windows announces it, to 150 % and back;
// press-and-hold is off; the window enlarged shows the system's
// button-face colour where nothing lies, the same after every repaint.
struct LookCase {
    const char* name;
    bool windows11;
    bool dark;
};

class WindowsLook : public WindowsProgram, public ::testing::WithParamInterface<LookCase> {
protected:
    ::testing::AssertionResult setRegistry(const QString& key, const QString& name, const QString& type,
                                           const QString& data)
    {
        const ToolResult r = wine->run({QStringLiteral("reg"), QStringLiteral("add"), key, QStringLiteral("/v"), name,
                                        QStringLiteral("/t"), type, QStringLiteral("/d"), data, QStringLiteral("/f")});
        if (r.succeeded())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "cannot set " << name.toStdString() << ": " << r.err.toStdString();
    }

    // The prefix's Windows version and colour scheme, as the case asks.
    void configure()
    {
        const LookCase& look = GetParam();
        ASSERT_TRUE(
            setRegistry(QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
                        QStringLiteral("AppsUseLightTheme"), QStringLiteral("REG_DWORD"),
                        look.dark ? QStringLiteral("0") : QStringLiteral("1")));
        // Wine 8 refuses win11 and keeps the version it had.
        wine->run({QStringLiteral("winecfg"), QStringLiteral("/v"),
                   look.windows11 ? QStringLiteral("win11") : QStringLiteral("win10")});
        const ToolResult build = wine->run({QStringLiteral("reg"), QStringLiteral("query"),
                                            QStringLiteral("HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion"),
                                            QStringLiteral("/v"), QStringLiteral("CurrentBuild")});
        const bool windows11Prefix = build.out.contains("22000");
        std::printf("%s, %s mode: %s\n", look.windows11 ? "as Windows 11" : "as Windows 10",
                    look.dark ? "dark" : "light", build.out.simplified().right(24).constData());
        ASSERT_FALSE(!look.windows11 && windows11Prefix) << "the prefix stayed at Windows 11";
        if (look.windows11 && !windows11Prefix)
            programVariables.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("windows11"));
    }
};

TEST_P(WindowsLook, TheWindowKeepsItsSizeAndItsColours)
{
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e-look", 96, {}, [this] { configure(); }));
    const QProcessEnvironment& display = session.environment();
    ASSERT_NO_FATAL_FAILURE(placeClientArea(session, windowRects(*wine, display)));
    const std::optional<QImage> before = settledStartScreen(session, 30s);
    ASSERT_TRUE(before) << "the start screen did not settle within 30 s";
    const QRect whole(QPoint(0, 0), clientRect.size());

    QPoint origin = session.origin();
    for (auto [from, to, shift] : {std::tuple{96, 144, QPoint(16, 8)}, std::tuple{144, 96, QPoint(-16, -8)}}) {
        const DpiChange change = changeDpi(*wine, display, from, to, shift);
        // The size asked for holds the client area as it is, in a frame.
        ASSERT_TRUE(change.answered) << "the window left WM_GETDPISCALEDSIZE to Qt";
        EXPECT_LT(change.answered->width() - clientRect.width(), 64) << from << " to " << to;
        EXPECT_LT(change.answered->height() - clientRect.height(), 96) << from << " to " << to;
        const QRect client = change.rects.at("client");
        EXPECT_EQ(client.size(), clientRect.size()) << from << " to " << to;
        EXPECT_EQ(client.topLeft(), origin + shift) << "the suggested position, " << from << " to " << to;
        origin = client.topLeft();
        session.setClientOrigin(origin);
        QImage last;
        EXPECT_TRUE(
            session.shotWhen([&](const QImage& s) { return countDiffering(*before, s, whole) == 0; }, 10s, &last))
            << countDiffering(*before, last, whole) << " pixels changed, " << from << " to " << to;
    }

    const GestureStatus gestures = gestureStatus(*wine, display);
    EXPECT_EQ(gestures.answer, 1ul) << "press-and-hold is not off (TABLET_DISABLE_PRESSANDHOLD)";
    EXPECT_EQ(gestures.property, 1ul) << "MicrosoftTabletPenServiceProperty";

    const QColor face = resizeWindow(*wine, display, QSize(800, 600));
    const QRect enlarged = windowRects(*wine, display).at("client");
    session.setClientOrigin(enlarged.topLeft());
    const QRegion uncovered = QRegion(QRect(QPoint(0, 0), enlarged.size())) - QRect(0, 0, 585, 352);
    auto colours = [&](const QImage& s) {
        std::set<QRgb> found;
        for (const QRect& r : uncovered)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    found.insert(s.pixel(x, y) & RGB_MASK);
        return found;
    };
    const std::set<QRgb> expected{face.rgb() & RGB_MASK};
    for (int repaint = 1; repaint <= 3; ++repaint) {
        ASSERT_TRUE(redrawWindow(*wine, display));
        // Until it shows the colour, for a few seconds: a repaint takes a moment to reach the screen.
        QImage shown;
        const auto deadline = Clock::now() + 5s;
        do
            shown = session.shot(enlarged.size());
        while (!shown.isNull() && colours(shown) != expected && Clock::now() < deadline);
        ASSERT_FALSE(shown.isNull());
        const bool equal = colours(shown) == expected;
        std::string seen;
        for (QRgb c : colours(shown))
            seen += QColor(c).name().toStdString() + " ";
        std::printf("repaint %d: button face %s, uncovered area %s\n", repaint, face.name().toStdString().c_str(),
                    seen.c_str());
        EXPECT_TRUE(equal) << "repaint " << repaint << ": the uncovered area shows " << seen << "for "
                           << face.name().toStdString();
    }
    EXPECT_TRUE(session.programRunning()) << "the program ended during the test";
}

const LookCase lookCases[] = {
    {"Windows10Light", false, false},
    {"Windows10Dark", false, true},
    {"Windows11Light", true, false},
    {"Windows11Dark", true, true},
};
INSTANTIATE_TEST_SUITE_P(Table, WindowsLook, ::testing::ValuesIn(lookCases), quorvexr::caseName);

// The program as an accessibility client finds it: a screen reader's first
// request, and what UI Automation reads of the window from another process.
class WindowsAccessibility : public WindowsProgram {
protected:
    QString uiaclient = windowsFile(QStringLiteral("uiaclient.exe"));

    // WM_GETOBJECT, as any accessibility client first sends it.
    ToolResult askForTheAccessibleObject()
    {
        return wine->run(
            {windowsFile(QStringLiteral("wintool.exe")), QStringLiteral("getobject"), QStringLiteral("quorvexr")},
            session.environment(), 60000);
    }

    // The Wine that runs the program: 8, 10, ...
    int wineMajor()
    {
        const ToolResult r = wine->run({QStringLiteral("--version")});
        EXPECT_TRUE(r.succeeded()) << "wine-run.sh --version failed: " << r.err.toStdString();
        return r.out.trimmed().mid(int(qstrlen("wine-"))).split('.').value(0).toInt();
    }

    struct Element {
        int controlType = 0;
        QRect rect;
        std::string name;
    };
    struct Tree {
        Element window;
        std::vector<Element> children;
        std::multimap<std::string, const Element*> byName() const
        {
            std::multimap<std::string, const Element*> named;
            for (const Element& e : children)
                named.emplace(e.name, &e);
            return named;
        }
    };

    // What uiaclient prints: "window CONTROLTYPE NAME", then for "tree" a
    // line "child CONTROLTYPE X Y W H NAME" for each child.
    std::optional<Tree> readTree(const char* command)
    {
        const ToolResult r =
            wine->run({uiaclient, QString::fromLatin1(command), QStringLiteral("quorvexr")}, session.environment());
        if (!r.succeeded()) {
            ADD_FAILURE() << "uiaclient " << command << (r.finished ? " failed: " : " did not end: ")
                          << r.err.toStdString();
            return std::nullopt;
        }
        Tree tree;
        for (const QByteArray& line : r.out.split('\n')) {
            const QList<QByteArray> f = line.trimmed().split(' ');
            auto rest = [&](int from) { return QList<QByteArray>(f.begin() + from, f.end()).join(' ').toStdString(); };
            if (f.size() >= 2 && f[0] == "window")
                tree.window = {f[1].toInt(), {}, rest(2)};
            else if (f.size() >= 6 && f[0] == "child")
                tree.children.push_back(
                    {f[1].toInt(), QRect(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()), rest(6)});
        }
        return tree;
    }
};

// Any accessibility client's first request, WM_GETOBJECT, switches Qt's UI
// Automation on for good; the round must still play out as without it.
TEST_F(WindowsAccessibility, ARoundWithAClientAttached)
{
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    ASSERT_NO_FATAL_FAILURE(placeClientArea(session, windowRects(*wine, session.environment())));
    const std::optional<QImage> start = settledStartScreen(session, 30s);
    ASSERT_TRUE(start) << "the start screen did not settle within 30 s";

    const ToolResult asked = askForTheAccessibleObject();
    ASSERT_TRUE(asked.succeeded()) << "wintool getobject failed: " << asked.err.toStdString();
    // Both requests switch UI Automation on. Qt answers both with its
    // provider; for OBJID_CLIENT, Windows turns that into an MSAA object,
    // which Wine does not, so that answer may be empty here.
    EXPECT_TRUE(asked.out.contains("UiaRootObjectId answered")) << asked.out.toStdString();

    const std::optional<QImage> advice = playSevenThenNine(session, *start, roundRegions());
    ASSERT_TRUE(advice);
    keep(*advice, "4-advice-accessibility-client");
    EXPECT_TRUE(session.programRunning()) << "the program ended during the round";
}

// From Qt 6.8 the advice is announced: Qt raises a UI Automation
// notification with the message, which Narrator and NVDA speak. Wine 10
// takes the call without passing it on to clients, but its log names it
// with its arguments; Wine 8 has no such function.
TEST_F(WindowsAccessibility, TheAdviceIsAnnouncedThroughUiAutomation)
{
    ASSERT_NO_FATAL_FAILURE(logWineChannels("-all,fixme+uiautomation"));
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    if (wineMajor() < 10)
        GTEST_SKIP() << "Wine 8's uiautomationcore.dll has no UiaRaiseNotificationEvent";
    ASSERT_NO_FATAL_FAILURE(placeClientArea(session, windowRects(*wine, session.environment())));
    const std::optional<QImage> start = settledStartScreen(session, 30s);
    ASSERT_TRUE(start) << "the start screen did not settle within 30 s";
    const ToolResult asked = askForTheAccessibleObject();
    ASSERT_TRUE(asked.succeeded()) << "wintool getobject failed: " << asked.err.toStdString();

    const bool played = playSevenThenNine(session, *start, roundRegions()).has_value();
    const QByteArray printed = programLogText();
    ASSERT_TRUE(played) << "the program printed:\n" << printed.toStdString();
    // NotificationKind_Other (4), NotificationProcessing_All (2): polite.
    // The first number is confirmed; the second's confirmation comes with
    // the advice it brought, in one notification.
    const QByteArray first = QByteArrayLiteral(", 4, 2, L\"Number 7\", L\"\")");
    const QByteArray second = QByteArrayLiteral(", 4, 2, L\"Number 9. Time: ");
    const QByteArray advice = QByteArray(quorvexr::messages::betLow) + "\", L\"\")";
    bool confirmed = false, heard = false;
    for (const QByteArray& line : printed.split('\n')) {
        if (!line.contains("UiaRaiseNotificationEvent"))
            continue;
        confirmed = confirmed || line.contains(first);
        heard = heard || (line.contains(second) && line.contains(advice));
    }
    EXPECT_TRUE(confirmed) << "no notification of the first number; the program printed:\n" << printed.toStdString();
    EXPECT_TRUE(heard) << "no notification of the advice; the program printed:\n" << printed.toStdString();
}

// Codes of UI Automation's control types.
constexpr int buttonType = 50000, imageType = 50006, textType = 50020, windowType = 50032;

// The window as a UI Automation client in another process finds it first.
TEST_F(WindowsAccessibility, UiAutomationNamesTheWindow)
{
    ASSERT_TRUE(QFileInfo::exists(uiaclient)) << uiaclient.toStdString() << " is missing";
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    const std::optional<Tree> tree = readTree("window");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->window.name, "quorvexr");
    // Wine 8 refuses the control type as Qt 6.8 gives it (a VT_INT).
    if (wineMajor() >= 10) {
        EXPECT_EQ(tree->window.controlType, windowType);
    }
    EXPECT_TRUE(session.programRunning());
}

// The items, their kinds and rectangles, as a screen reader reads them,
// before and after a round. Wine 8's client cannot navigate into another
// process's tree (it waits for ever); Wine 10's can. Neither can press a
// button through the Invoke pattern: the widget tests press them through
// the action that Qt's Invoke pattern calls.
TEST_F(WindowsAccessibility, UiAutomationReadsTheItems)
{
    ASSERT_TRUE(QFileInfo::exists(uiaclient)) << uiaclient.toStdString() << " is missing";
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    if (wineMajor() < 10)
        GTEST_SKIP() << "Wine 8's UI Automation client hangs navigating another process's tree";
    const QPoint origin = windowRects(*wine, session.environment())["client"].topLeft();
    session.setClientOrigin(origin);
    auto onScreen = [&](const QRect& r) { return r.translated(origin); };

    const std::optional<Tree> before = readTree("tree");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->window.controlType, windowType);
    EXPECT_EQ(before->window.name, "quorvexr");
    EXPECT_EQ(before->children.size(), 39u); // the message box, RESET and 37 numbers
    const auto named = before->byName();
    const auto message = named.find(quorvexr::messages::start);
    ASSERT_NE(message, named.end()) << "no message box named by the start text";
    EXPECT_EQ(message->second->controlType, textType);
    EXPECT_EQ(message->second->rect, onScreen(toQRect(layout::messaggi)));
    for (int n = 0; n <= 36; ++n) {
        ASSERT_EQ(named.count(std::to_string(n)), 1u) << n;
        const Element& number = *named.find(std::to_string(n))->second;
        EXPECT_EQ(number.controlType, buttonType) << n;
        EXPECT_EQ(number.rect, onScreen(clipped(layout::hotspots[size_t(n)]))) << n;
    }
    ASSERT_EQ(named.count("Reset"), 1u);
    EXPECT_EQ(named.find("Reset")->second->controlType, buttonType);
    EXPECT_EQ(named.find("Reset")->second->rect, onScreen(toQRect(layout::tastoreset)));
    for (const Element& e : before->children)
        EXPECT_NE(e.controlType, imageType) << e.name << " shows before the round";

    const std::optional<QImage> start = settledStartScreen(session, 30s);
    ASSERT_TRUE(start) << "the start screen did not settle within 30 s";
    ASSERT_TRUE(playSevenThenNine(session, *start, roundRegions()));
    const std::optional<Tree> after = readTree("tree");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->children.size(), 43u);
    std::multiset<std::string> images;
    const Element* advice = nullptr;
    for (const Element& e : after->children) {
        if (e.controlType == imageType)
            images.insert(e.name);
        if (e.controlType == textType)
            advice = &e;
    }
    const std::multiset<std::string> low{"Hand: bet on 1 to 18", "Money: bet on 1 to 18", "Number 7 marked",
                                         "Number 9 marked"};
    EXPECT_EQ(images, low);
    ASSERT_TRUE(advice);
    EXPECT_TRUE(QString::fromStdString(advice->name).startsWith(QStringLiteral("Time: "))) << advice->name;
    EXPECT_TRUE(QString::fromStdString(advice->name).endsWith(QString::fromLatin1(quorvexr::messages::betLow)))
        << advice->name;
    EXPECT_TRUE(session.programRunning());
}

// The pause after zero answers UI Automation clients, as it answers AT-SPI
// on Linux: a client asking for a name again and again across the pause
// gets every answer within moments, and where Wine's client reaches the
// message box (Wine 10) its name during the pause is the zero notice. Wine
// 8's client only reaches the window, whose name it asks for instead.
TEST_F(WindowsAccessibility, UiAutomationIsAnsweredDuringThePause)
{
    ASSERT_TRUE(QFileInfo::exists(uiaclient)) << uiaclient.toStdString() << " is missing";
    ASSERT_NO_FATAL_FAILURE(start("wine-e2e", 96));
    ASSERT_NO_FATAL_FAILURE(placeClientArea(session, windowRects(*wine, session.environment())));
    ASSERT_TRUE(settledStartScreen(session, 30s)) << "the start screen did not settle within 30 s";
    const bool message = wineMajor() >= 10;

    QProcessEnvironment env = session.environment();
    env.insert(wine->variables());
    Child watcher(wine->wineRun(),
                  {uiaclient, QStringLiteral("watch"), QStringLiteral("quorvexr"),
                   QString::fromLatin1(message ? "message" : "window"), QStringLiteral("6000")},
                  env, QProcess::SeparateChannels);
    QByteArray out;
    // Wine ends the lines with CR LF.
    for (QDeadlineTimer ready(60s); !out.contains("ready") && !ready.hasExpired();) {
        watcher.process().waitForReadyRead(1000);
        out += watcher.process().readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("ready")) << "uiaclient got no first answer: " << out.toStdString();
    ASSERT_TRUE(session.mouse({QStringLiteral("click"), QStringLiteral("1")}, hotspotPoint(0)));
    ASSERT_TRUE(watcher.process().waitForFinished(60000)) << "uiaclient did not end";
    out += watcher.process().readAllStandardOutput();

    long longest = 0;
    std::set<std::string> names;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() < 3 || f[0] != "answer")
            continue;
        longest = std::max(longest, f[2].toLong());
        names.insert(QList<QByteArray>(f.begin() + 3, f.end()).join(' ').toStdString());
    }
    std::printf("-- the longest answer took %ld ms; the names read:\n", longest);
    for (const std::string& name : names)
        std::printf("--   %s\n", name.c_str());
    // The pause lasts 2 s: a client left waiting through it would wait that long.
    EXPECT_LT(longest, 1000) << out.toStdString();
    if (message) {
        EXPECT_TRUE(names.count(quorvexr::messages::zero)) << "the zero notice was never read: " << out.toStdString();
    }
    EXPECT_TRUE(session.programRunning());
}

// ------------------------------------------------------------ the zip itself

// The zip as unzip lists it, and its two programs as files.
class WindowsZip : public ::testing::Test {
protected:
    QString zip = windowsFile(QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64.zip"));
    QString top = QStringLiteral("quorvexr-" QUORVEXR_VERSION "-win64/");
    QTemporaryDir unpacked;

    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(zip)) << zip.toStdString() << " is missing: run tools/windows/package.sh first";
        ASSERT_TRUE(unpacked.isValid());
        const ToolResult unzip = runTool(QStringLiteral("unzip"), {QStringLiteral("-q"), zip, QStringLiteral("-d"), unpacked.path()},
                                         baseEnvironment(), 60000);
        ASSERT_TRUE(unzip.succeeded()) << "unzip failed: " << unzip.err.toStdString();
    }
    QString program(const char* name) const { return unpacked.filePath(top + QString::fromLatin1(name)); }

    // One resource type of a program, as wrestool extracts it.
    QByteArray resource(const QString& exe, int type)
    {
        const ToolResult r = runTool(QStringLiteral("wrestool"), {QStringLiteral("-x"), QStringLiteral("--raw"), QStringLiteral("-t"),
                                                                  QString::number(type), exe},
                                     baseEnvironment(), 30000);
        EXPECT_TRUE(r.succeeded()) << "wrestool failed on " << exe.toStdString() << ": " << r.err.toStdString();
        return r.out;
    }
};

// What each program loads, and nothing twice: the programs, Qt and the MinGW
// runtime; the windows platform (quorvexr) and the offscreen one that
// quorvexr-odds draws its chart on; the native style; each licence once, in
// licences/. No image format plugin: the pictures are built in decoded.
TEST_F(WindowsZip, HoldsWhatTheProgramsLoadAndEachLicenceOnce)
{
    const ToolResult list = runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}, baseEnvironment(), 30000);
    ASSERT_TRUE(list.succeeded()) << "unzip -Z1 failed: " << list.err.toStdString();
    std::set<QString> files;
    for (const QString& line : QString::fromUtf8(list.out).split(u'\n', Qt::SkipEmptyParts))
        if (!line.endsWith(u'/'))
            files.insert(line.startsWith(top) ? line.mid(top.size()) : line);
    const std::set<QString> expected{
        QStringLiteral("quorvexr.exe"),
        QStringLiteral("quorvexr-odds.exe"),
        QStringLiteral("Qt6Core.dll"),
        QStringLiteral("Qt6Gui.dll"),
        QStringLiteral("Qt6Widgets.dll"),
        QStringLiteral("libstdc++-6.dll"),
        QStringLiteral("libgcc_s_seh-1.dll"),
        QStringLiteral("libwinpthread-1.dll"),
        QStringLiteral("platforms/qwindows.dll"),
        QStringLiteral("platforms/qoffscreen.dll"),
        QStringLiteral("styles/qmodernwindowsstyle.dll"),
        QStringLiteral("licences/LICENSE"),
        QStringLiteral("licences/BodoniModa-OFL.txt"),
        QStringLiteral("licences/DejaVuSans-LICENSE.txt"),
        QStringLiteral("licences/Qt-LGPL-3.txt"),
        QStringLiteral("licences/Qt-source.txt"),
        QStringLiteral("licences/Qt-copyright.txt"),
        QStringLiteral("licences/qtbase-list-directwrite-system-fonts-on-demand.patch"),
        QStringLiteral("licences/qtbase-load-direct3d9-only-for-gpu-windows.patch"),
    };
    EXPECT_EQ(files, expected);

    // The note on where Qt comes from names each patch of ours that the zip carries.
    QFile note(program("licences/Qt-source.txt"));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(note.readAll());
    for (const QString& file : files) {
        if (file.endsWith(QStringLiteral(".patch"))) {
            EXPECT_TRUE(source.contains(QFileInfo(file).fileName())) << "Qt-source.txt does not name " << file.toStdString();
        }
    }
}

// Both programs carry the icon, an application manifest (written for
// Windows 10 and 11, run as the user who starts them, per-monitor v2 as Qt
// asks) and version information naming the one publisher.
TEST_F(WindowsZip, ProgramsCarryTheIconAManifestAndVersionInformation)
{
    for (const char* name : {"quorvexr.exe", "quorvexr-odds.exe"}) {
        SCOPED_TRACE(name);
        const QString exe = program(name);
        ASSERT_TRUE(QFileInfo::exists(exe));
        EXPECT_FALSE(resource(exe, 14).isEmpty()) << "no icon group";

        const QString manifest = QString::fromUtf8(resource(exe, 24));
        EXPECT_TRUE(manifest.contains(QStringLiteral("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>")))
            << "not declared for Windows 10 and 11: " << manifest.toStdString();
        EXPECT_TRUE(manifest.contains(QStringLiteral("<requestedExecutionLevel level=\"asInvoker\"")))
            << manifest.toStdString();
        EXPECT_TRUE(manifest.contains(QStringLiteral(">PerMonitorV2</dpiAwareness>"))) << manifest.toStdString();

        // VS_VERSIONINFO holds UTF-16 keys and values, padded with zeros.
        const QByteArray info = resource(exe, 16);
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(info.constData()), info.size() / 2)
                                 .remove(QChar(u'\0'));
        EXPECT_TRUE(text.contains(QStringLiteral("CompanyName" QUORVEXR_PUBLISHER))) << "the publisher";
        EXPECT_TRUE(text.contains(QStringLiteral("OriginalFilename") + QString::fromLatin1(name)));
        EXPECT_TRUE(text.contains(QStringLiteral("ProductVersion" QUORVEXR_VERSION)));
        EXPECT_TRUE(text.contains(QStringLiteral("FileDescription"))) << "no description";
    }
}

// quorvexr-odds draws its chart on Qt's offscreen platform, from the zip's
// own plugins: the chart comes out as a picture.
// The README's chart, drawn by the zip's program with only the zip's
// plugins, in a prefix whose fonts folder is empty: the same picture as
// Linux draws, since the chart carries its face.
TEST_F(WindowsZip, OddsDrawsItsChartWithTheZipsPlugins)
{
    WinePrefix wine(windowsBuild, windowsFile(QStringLiteral("wine-zip")));
    const QString chart = unpacked.filePath(QStringLiteral("chart.png"));
    const ToolResult r = wine.run({program("quorvexr-odds.exe"), QStringLiteral("--spins"), QStringLiteral("2000000"),
                                   QStringLiteral("--seed"), QStringLiteral("11"), QStringLiteral("--chart"),
                                   QStringLiteral("Z:") + QString(chart).replace(u'/', u'\\')});
    wine.stop();
    EXPECT_TRUE(r.succeeded()) << "quorvexr-odds --chart failed (" << r.exitCode << "): " << r.err.toStdString();
    const QImage image(chart);
    ASSERT_FALSE(image.isNull()) << "no chart at " << chart.toStdString();
    const int worst = quorvexr::worstChannelDifference(image, QImage(QStringLiteral(QUORVEXR_README_CHART)));
    EXPECT_GE(worst, 0) << "the sizes differ";
    EXPECT_LE(worst, 2) << "the zip's program draws another chart than " << QUORVEXR_README_CHART;
}

} // namespace

int main(int argc, char** argv) { return quorvexr::e2e::runWineTests(argc, argv, windowsBuild); }
