// SPDX-License-Identifier: MIT
// Starts the window framework, opens the main window and runs until it closes.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "choose_platform.h"
#include "layout_table.h"
#include "message_font_config.h"
#include "pictures.h"
#include "screen_scaling.h"
#include "tquorvexr.h"
#include "window_frame.h"

namespace {

// Qt's messages while the window system starts are held back. When it cannot
// start, Qt ends the process with abort() after several lines of its own;
// instead one line says why, and the program leaves with an error status.
QStringList heldMessages;

void holdStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages << message;
        return;
    }
    const QString cause = heldMessages.isEmpty() ? message.section(u'\n', 0, 0) : heldMessages.front();
    std::fprintf(stderr, "quorvexr: cannot start: no display could be opened (%s)\n", qPrintable(cause.trimmed()));
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char* argv[])
{
    // Every change to the environment comes first, while the process has
    // one thread: fontconfig and Qt read the environment as they start.
    quorvexr::keepScreenPixels();
    // On a Wayland desktop the window opens through its X server, where it can place itself.
    quorvexr::choosePlatform();
    // The fonts the process draws with.
    quorvexr::useMessageFontConfig();

    // The program takes no command line: Qt is given the program's name
    // alone, so that none of its own options (-geometry, -title, -style,
    // -platform, ...) changes the window. The platform is chosen above,
    // through the environment.
    char fallbackName[] = "quorvexr";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    qInstallMessageHandler(holdStartupMessage);
    QApplication app(qtArgc, qtArgv);
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    // Lets the desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvexr.quorvexr"));

    const quorvexr::Pictures pictures = quorvexr::builtInPictures();
    QApplication::setWindowIcon(pictures.icon);

    quorvexr::TQuorvexR window(pictures);
    window.show();
    quorvexr::alignVisibleFrame(&window, {quorvexr::layout::framePosition.x, quorvexr::layout::framePosition.y});
    return app.exec();
}
