// Starts the window framework, opens the main window and runs until it closes.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include "pictures.h"
#include "tquorvexr.h"

namespace {

// Qt ends the process with abort() when it cannot open a display. Say so in
// one line and leave with an error status instead of a core dump.
void reportFatal(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const QByteArray text = message.toLocal8Bit();
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "quorvexr: cannot start: %s\n", text.constData());
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stderr, "%s\n", text.constData());
}

} // namespace

int main(int argc, char* argv[])
{
    // Every size and position is in screen pixels: nothing is scaled for the screen's resolution.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");

    qInstallMessageHandler(reportFatal);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    // Lets the desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvexr.quorvexr"));

    QStringList failures;
    const quorvexr::Pictures pictures = quorvexr::loadPictures(failures);
    if (!failures.isEmpty()) {
        const QString text = QStringLiteral("These pictures could not be read: %1").arg(failures.join(QStringLiteral(", ")));
        std::fprintf(stderr, "quorvexr: %s\n", qPrintable(text));
        QMessageBox::critical(nullptr, QStringLiteral("quorvexr"), text);
        return EXIT_FAILURE;
    }
    QApplication::setWindowIcon(pictures.icon);

    quorvexr::TQuorvexR window(pictures);
    window.show();
    return app.exec();
}
