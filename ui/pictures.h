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

// Loads every picture. Names the ones that could not be decoded in
// `failures`; the result is only usable when that stays empty.
Pictures loadPictures(QStringList& failures);

// Reads an uncompressed 32-bit Windows bitmap and keeps its fourth byte as
// straight alpha (Qt's own reader treats that byte as padding). Returns a
// null image for anything else or for a damaged file.
QImage readBitmapWithAlpha(const QByteArray& data);

} // namespace quorvexr
