// SPDX-License-Identifier: MIT
// Draws the message box with the start text after the program's own font
// set-up, as the program's entry does it, and says what it drew with:
//
//   family NAME     the face of the message's letters
//   families A|B|…  the families Qt's font database lists
//   lines N         the lines the start text takes
//
// and writes the box's pixels to PNG.
// Usage: message_face_probe PNG [--all-fonts]
//   --all-fonts   without the program's font set-up: Qt sees every font
#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cstdio>
#include <cstring>

#include "layout_qrect.h"
#include "message_box.h"
#include "message_font_config.h"
#include "messages.h"

int main(int argc, char* argv[])
{
    if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--all-fonts") != 0) || argc > 3) {
        std::fprintf(stderr, "usage: message_face_probe PNG [--all-fonts]\n");
        return 2;
    }
    if (argc == 2)
        quorvexr::useMessageFontConfig();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    quorvexr::MessageBox box(quorvexr::layout::toQRect(quorvexr::layout::messaggi));
    box.setText(QString::fromLatin1(quorvexr::messages::start));
    QImage image(box.rect().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-box.rect().topLeft());
        box.paint(painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG"))
        return 1;
    const QList<QGlyphRun> runs = box.textLayout().glyphRuns();
    std::printf("family %s\nfamilies %s\nlines %d\n",
                runs.isEmpty() ? "" : qPrintable(runs.first().rawFont().familyName()),
                qPrintable(QFontDatabase::families().join(u'|')), box.lineCount());
    return 0;
}
