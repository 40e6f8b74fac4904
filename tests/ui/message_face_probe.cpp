// SPDX-License-Identifier: MIT
// Draws the message box with the start text after the program's own font
// set-up, as the program's entry does it, and says what it drew with:
//
//   family NAME     the face of the message's letters
//   families A|B|…  the families Qt's font database lists
//   lines N         the lines the start text takes
//   drawn A|B|…     for each text of sampleTexts in the application's
//                   font, yes where every letter has a glyph, with the
//                   fallback faces Qt finds, else no
//   fallback A|B|…  the same in the message's font
//   mapped N        how many of fontconfig's cache files the process maps
//                   once the font set-up is done, before Qt starts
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
#include <QTextLayout>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>

#include "layout_qrect.h"
#include "message_box.h"
#include "message_font_config.h"
#include "messages.h"

namespace {

// Texts outside the message face: Cyrillic, Greek, Japanese.
const char16_t* const sampleTexts[] = {u"Жук", u"Ωμέγα", u"日本"};

// Whether Qt draws every letter of a text in that font, with whatever faces
// it falls back to: glyph 0 is the face's missing glyph.
bool drawn(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0)
                return false;
        }
    }
    return true;
}

// The fontconfig cache files ("…-le64.cache-9") mapped into this process.
int mappedFontCaches()
{
    std::ifstream maps("/proc/self/maps");
    const std::regex cacheFile(R"(-[a-z0-9]+\.cache-[0-9]+$)");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        count += std::regex_search(line, cacheFile) ? 1 : 0;
    return count;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--all-fonts") != 0) || argc > 3) {
        std::fprintf(stderr, "usage: message_face_probe PNG [--all-fonts]\n");
        return 2;
    }
    if (argc == 2)
        quorvexr::useMessageFontConfig();
    const int mapped = mappedFontCaches();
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
    auto drawnTexts = [](const QFont& font) {
        QStringList said;
        for (const char16_t* text : sampleTexts)
            said << QLatin1String(drawn(QString::fromUtf16(text), font) ? "yes" : "no");
        return said.join(u'|');
    };
    // The message's font first: as in the program, no other font has been
    // asked for yet.
    const QString fallback = drawnTexts(quorvexr::messageFont());
    const QString drawnInAppFont = drawnTexts(QGuiApplication::font());
    std::printf("family %s\nfamilies %s\nlines %d\ndrawn %s\nfallback %s\nmapped %d\n",
                runs.isEmpty() ? "" : qPrintable(runs.first().rawFont().familyName()),
                qPrintable(QFontDatabase::families().join(u'|')), box.lineCount(), qPrintable(drawnInAppFont),
                qPrintable(fallback), mapped);
    return 0;
}
