// SPDX-License-Identifier: MIT
// Runs the tests of the window inside one application object. Any
// warning, critical or fatal message from Qt fails the test that is running
// (or the whole run, when it comes outside a test).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "screen_scaling.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

std::vector<std::string> outsideTests;

// Two warnings that Wine alone gives, and only they, only under Wine (whose
// ntdll exports wine_get_version), are let through:
// - Wine has no monitor device interfaces, from which Qt 6.8 reads each
//   screen's identity, and Qt warns at every start there; the screen itself
//   works.
// - When several programs start at once on a Wine server that has just
//   started, Wine may fail one program's first window before its desktop is
//   up. Qt's event dispatcher then makes its internal window again on the
//   next turn of the event loop, and every test of that program runs as
//   usual (timers and posted events go through that window).
bool isWineNotice(const QMessageLogContext& context, const QString& message)
{
#ifdef Q_OS_WIN
    static const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    const bool screen = context.category && std::strcmp(context.category, "qt.qpa.screen") == 0
                        && message.contains(QLatin1String("Unable to open monitor interface"));
    const bool dispatcher =
        message.startsWith(QLatin1String("CreateWindow() for QEventDispatcherWin32 internal window failed"));
    return underWine && (screen || dispatcher);
#else
    Q_UNUSED(context);
    Q_UNUSED(message);
    return false;
#endif
}

void failOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const std::string text = message.toStdString();
    if (type == QtDebugMsg || type == QtInfoMsg || isWineNotice(context, message)) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    const char* kind = type == QtWarningMsg ? "warning" : type == QtCriticalMsg ? "critical" : "fatal";
    const std::string line =
        std::string("Qt ") + kind + (context.category ? std::string(" [") + context.category + "]" : "") + ": " + text;
    std::fprintf(stderr, "%s\n", line.c_str());
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << line;
    else
        outsideTests.push_back(line);
}

} // namespace

int main(int argc, char* argv[])
{
    // Headless unless told otherwise, also when CTest lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quorvexr::keepScreenPixels(); // as the program itself does
#ifdef QUORVEXR_TEST_FONT_DIR
    // The offscreen platform of a Windows Qt looks for fonts in Qt's own
    // folder, which holds none, and Wine hides QT_* variables from Windows
    // programs, so the folder comes from the build.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", QUORVEXR_TEST_FONT_DIR);
#endif
    // Qt warns on Linux when it has no runtime folder of the user's own
    // (QTemporaryDir makes it with mode 0700).
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qInstallMessageHandler(failOnWarning);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // Listing the tests (CTest does that at build time) runs none of them.
    if (!outsideTests.empty() && !::testing::GTEST_FLAG(list_tests)) {
        std::fprintf(stderr, "%zu message(s) from Qt outside any test; failing the run\n", outsideTests.size());
        return 1;
    }
    return status;
}
