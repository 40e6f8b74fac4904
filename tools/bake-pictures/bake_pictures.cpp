// SPDX-License-Identifier: MIT
// Decodes the program's pictures once, at build time, into C++ source that
// holds their pixels ready to draw, so that the program decodes nothing
// when it starts.
//
// Usage: bake_pictures OUT_DIR FILE...
// Writes OUT_DIR/baked_pictures.h and OUT_DIR/baked_pictures.cpp, one array
// of images for each FILE, named after the file without its extension.
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

#include "picture_files.h"

namespace {

struct Picture {
    QString name;
    QList<QImage> images;
};

const char* formatName(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32: return "QImage::Format_RGB32";
    case QImage::Format_ARGB32: return "QImage::Format_ARGB32";
    case QImage::Format_ARGB32_Premultiplied: return "QImage::Format_ARGB32_Premultiplied";
    default: return nullptr;
    }
}

// Each pixel's four bytes as they lie in memory on a little-endian machine
// (the program refuses to build for any other), as octal escapes of a
// string literal, which the compiler reads far faster than a list of numbers.
void writePixels(QTextStream& out, const QImage& image)
{
    const auto* bytes = image.constBits();
    const qsizetype size = image.sizeInBytes();
    for (qsizetype start = 0; start < size; start += 64) {
        out << "    \"";
        for (qsizetype i = start; i < qMin(size, start + 64); ++i)
            out << '\\' << char('0' + (bytes[i] >> 6)) << char('0' + ((bytes[i] >> 3) & 7)) << char('0' + (bytes[i] & 7));
        out << "\"\n";
    }
}

bool write(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "bake_pictures: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv); // Qt finds its image plugins through it
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bake_pictures OUT_DIR FILE...\n");
        return 2;
    }
    QList<Picture> pictures;
    for (const QString& path : args.mid(2)) {
        Picture picture{QFileInfo(path).baseName(), quorvexr::readPictureFile(path)};
        if (picture.images.isEmpty()) {
            std::fprintf(stderr, "bake_pictures: cannot decode %s\n", qPrintable(path));
            return 1;
        }
        for (const QImage& image : std::as_const(picture.images))
            if (!formatName(image.format())) {
                std::fprintf(stderr, "bake_pictures: %s is in no format of 32 bits a pixel\n", qPrintable(path));
                return 1;
            }
        pictures << picture;
    }

    QString header;
    QTextStream h(&header);
    h << "// Made by bake_pictures from the program's pictures.\n#pragma once\n\n#include \"baked_picture.h\"\n\n"
         "namespace quorvexr::baked {\n\n";
    QString source;
    QTextStream s(&source);
    s << "// Made by bake_pictures from the program's pictures.\n#include \"baked_pictures.h\"\n\n"
         "namespace quorvexr::baked {\n";
    for (const Picture& picture : std::as_const(pictures)) {
        h << "extern const BakedPicture " << picture.name << '[' << picture.images.size() << "];\n";
        for (qsizetype i = 0; i < picture.images.size(); ++i) {
            s << "\nnamespace {\nalignas(16) const unsigned char " << picture.name << "Pixels" << i << "[] =\n";
            writePixels(s, picture.images[i]);
            s << ";\n}\n";
        }
        s << "\nconst BakedPicture " << picture.name << '[' << picture.images.size() << "] = {\n";
        for (qsizetype i = 0; i < picture.images.size(); ++i) {
            const QImage& image = picture.images[i];
            s << "    {" << image.width() << ", " << image.height() << ", " << formatName(image.format()) << ", "
              << picture.name << "Pixels" << i << "},\n";
        }
        s << "};\n";
    }
    h << "\n} // namespace quorvexr::baked\n";
    s << "\n} // namespace quorvexr::baked\n";
    h.flush();
    s.flush();
    const QString folder = args[1] + u'/';
    return write(folder + QLatin1String("baked_pictures.h"), header)
                   && write(folder + QLatin1String("baked_pictures.cpp"), source)
               ? 0
               : 1;
}
