// SPDX-License-Identifier: MIT
// The pictures of the main window, built into the program.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace quorvexr {

struct Pictures {
    QImage sfondo;     // the betting layout, opaque
    QImage manoqui;    // the pointing hand
    QImage soldi;      // the pile of money
    QImage dollaro;    // the marker strip: eight frames side by side
    QImage tastoreset; // the reset glyph
    QIcon icon;
};

// The first frame shows only the background, the reset glyph and the icon;
// the hand, the money and the marker strip stay hidden until a click.
enum class PictureStage { FirstFrame, Hidden };

inline const QString builtInPictureFolder = QStringLiteral(":/assets/");

// Decodes the pictures of one stage from `folder` into `pictures`, naming
// those that could not be decoded in `failures`.
void loadPictures(Pictures& pictures, PictureStage stage, QStringList& failures,
                  const QString& folder = builtInPictureFolder);

// Loads every picture. Names the ones that could not be decoded in
// `failures`; the result is only usable when that stays empty.
Pictures loadPictures(QStringList& failures, const QString& folder = builtInPictureFolder);

// What the program says when pictures could not be decoded.
QString picturesFailureText(const QStringList& failures);

// Reads an uncompressed 32-bit Windows bitmap and keeps its fourth byte as
// straight alpha (Qt's own reader treats that byte as padding). Returns a
// null image for anything else or for a damaged file.
QImage readBitmapWithAlpha(const QByteArray& data);

} // namespace quorvexr
