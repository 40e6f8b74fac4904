// SPDX-License-Identifier: MIT
// quorvexr_assetgen OUT_DIR
//
// Draws the six pictures of the program, the two of its Windows setup and a
// contact sheet into OUT_DIR: sfondo.jpg, manoqui.png, soldi.png,
// dollaro.bmp, tastoreset.bmp, mainicon.ico, setup_welcome.bmp,
// setup_header.bmp and contact-sheet.png. The output is the same on every run.
#include "assetgen.h"
#include "icon_sizes.h"
#include "bitmap_writer.h"
#include "painting.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

using namespace quorvexr::assetgen;

// Draws every picture into memory first, then encodes and writes them one by one. Application,
// output directory and serif face have to be ready before drawing starts, and a failure there ends
// the run. The drawn set is kept because the contact sheet is built from the same images that were
// saved.
constexpr int jpegQuality = 92;

bool savePng(const QImage& image, const QString& path)
{
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

bool saveJpeg(const QImage& image, const QString& path)
{
    // QImageWriter is used instead of QImage::save for its optimized-write option. RGB32 has no
    // alpha, which JPEG could not store anyway.
    QImageWriter writer(path, "jpeg");
    writer.setQuality(jpegQuality);
    writer.setOptimizedWrite(true);
    return writer.write(image.convertToFormat(QImage::Format_RGB32));
}

// Passes its argument through, so a call can both print the failure and feed the running result.
bool report(bool ok, const QString& path)
{
    if (!ok)
        std::fprintf(stderr, "quorvexr_assetgen: cannot write %s\n", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen; run headless unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication picks its platform plugin while it is constructed, so the variable must be
    // set before this line. It also removes the Qt options it recognises from argc, which is why
    // the arguments are counted afterwards.
    QGuiApplication app(argc, argv);

    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvexr_assetgen OUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "quorvexr_assetgen: cannot create %s\n", argv[1]);
        return 1;
    }
    if (!loadSerifFace()) {
        std::fprintf(stderr, "quorvexr_assetgen: cannot load %s\n", QUORVEXR_SERIF_FONT);
        return 1;
    }

    PictureSet pictures;
    pictures.background = drawBackground();
    pictures.hand = drawHand();
    pictures.money = drawMoney();
    pictures.markerStrip = drawMarkerStrip();
    pictures.resetGlyph = drawResetGlyph();
    for (int size : quorvexr::layout::iconSizes)
        pictures.icons.push_back(drawIcon(size));

    auto path = [&out](const char* name) { return out.filePath(QString::fromLatin1(name)); };
    bool ok = true;
    // The &= operator does not short-circuit: after a failed write the remaining files are still
    // attempted, and one failure is enough to make the exit code 1.
    ok &= report(saveJpeg(pictures.background, path("sfondo.jpg")), path("sfondo.jpg"));
    ok &= report(savePng(pictures.hand, path("manoqui.png")), path("manoqui.png"));
    ok &= report(savePng(pictures.money, path("soldi.png")), path("soldi.png"));
    ok &= report(writeFile(path("dollaro.bmp"), encodeBitmap32(pictures.markerStrip)), path("dollaro.bmp"));
    ok &= report(writeFile(path("tastoreset.bmp"), encodeBitmap32(pictures.resetGlyph)), path("tastoreset.bmp"));
    ok &= report(writeFile(path("mainicon.ico"), encodeIcon(pictures.icons)), path("mainicon.ico"));
    ok &= report(writeFile(path("setup_welcome.bmp"), encodeBitmap32(drawSetupWelcome())), path("setup_welcome.bmp"));
    ok &= report(writeFile(path("setup_header.bmp"), encodeBitmap32(drawSetupHeader())), path("setup_header.bmp"));
    ok &= report(savePng(drawContactSheet(pictures), path("contact-sheet.png")), path("contact-sheet.png"));
    return ok ? 0 : 1;
}
