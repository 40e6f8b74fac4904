// SPDX-License-Identifier: MIT
// On Windows the time stamp follows the user's regional settings when they
// change while the program runs: a second program writes the separator and
// the leading zero where Control Panel keeps them and announces the change
// with WM_SETTINGCHANGE "intl", as Control Panel does. Runs on the real
// Windows platform, so that the window has a real window handle to receive
// the notice.
//
// Wine's GetLocaleInfoEx keeps reporting the settings a process started
// with, so the window here reads them through a reader of the test's, which
// the test changes together with the registry: what is tested is that the
// notice reaches the window and the next message uses what it reads then.
// That GetLocaleInfoEx itself is asked right is checked on the settings
// Wine starts with (en-US: ":" and no leading zero).
#include <QCoreApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "pictures.h"
#include "layout_qrect.h"
#include "messages.h"
#include "time_settings.h"
#include "tquorvexr.h"

namespace quorvexr {
namespace {


// Runs wintool (built beside this test) while this thread goes on handling
// window messages: the broadcast waits for every top-level window to answer.
bool announceRegionalSettings(const QString& separator, const QString& leadingZero,
                              const QString& area = QStringLiteral("intl"))
{
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/wintool.exe"),
               {QStringLiteral("intl"), separator, leadingZero, area});
    if (!tool.waitForStarted(10000))
        return false;
    for (int i = 0; i < 3000 && tool.state() != QProcess::NotRunning; ++i) {
        QCoreApplication::processEvents();
        tool.waitForFinished(10);
    }
    QCoreApplication::processEvents(); // the LocaleChange posted on the notice
    return tool.state() == QProcess::NotRunning && tool.exitCode() == 0;
}

class RegionalSettings : public ::testing::Test {
protected:
    RegionalSettings()
        : window(builtInPictures(), {.clock =
                                         [] {
                                             return WallTime{9, 5, 3};
                                         },
                                     .monotonicClock = [this] { return monotonic; },
                                     .settingsReader =
                                         [this] {
                                             ++reads;
                                             return current;
                                         }})
    {
        window.show();
        for (int i = 0; i < 500 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ~RegionalSettings() override { announceRegionalSettings(QStringLiteral(":"), QStringLiteral("0")); }

    QString messageAfterReset()
    {
        const QPoint at = layout::centre(layout::tastoreset);
        // Well after the click before, so that the two never make a double-click.
        monotonic += std::chrono::seconds(5);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &event);
        }
        return window.message();
    }

    MarkerClock::TimePoint monotonic{}; // the window's monotonic clock
    TimeSettings current;               // what the window's reader reports
    int reads = 0;
    TQuorvexR window;
};

TEST(WindowsRegionalSettings, AreReadFromWindows) { EXPECT_EQ(systemTimeSettings(), (TimeSettings{false, ":"})); }

TEST_F(RegionalSettings, TheNextMessageFollowsAChangeAnnouncedWhileRunning)
{
    ASSERT_TRUE(window.windowHandle() && window.windowHandle()->isExposed());
    EXPECT_EQ(messageAfterReset().toStdString(), std::string(quorvexr::messages::timePrefix) + "9:05:03" + quorvexr::messages::reset);

    const int readsBefore = reads;
    current = {true, "."};
    ASSERT_TRUE(announceRegionalSettings(QStringLiteral("."), QStringLiteral("1")));
    EXPECT_GT(reads, readsBefore) << "the window did not read the settings again on the notice";
    EXPECT_EQ(messageAfterReset().toStdString(), std::string(quorvexr::messages::timePrefix) + "09.05.03" + quorvexr::messages::reset);
}

TEST_F(RegionalSettings, OtherSettingChangesAreNotTakenForIt)
{
    ASSERT_TRUE(window.windowHandle() && window.windowHandle()->isExposed());
    const int readsBefore = reads;
    // The same broadcast with another area of settings: nothing to read again.
    current = {true, "."};
    ASSERT_TRUE(announceRegionalSettings(QStringLiteral(":"), QStringLiteral("0"), QStringLiteral("Environment")));
    EXPECT_EQ(reads, readsBefore);
}

} // namespace
} // namespace quorvexr
