// SPDX-License-Identifier: MIT
#include "chart_face.h"

#include <QFile>
#include <QTransform>

#include <stdexcept>

namespace quorvexr::odds {

// Turns text into outlines and widths that scale to any size. The constructor loads the font at
// one pixel a font unit, so dividing by the units per em gives ems. path() and width() both take
// their glyphs from the cache that glyphs() fills, and multiply by the wanted size at the end, so
// measured and drawn widths agree.
ChartFace::ChartFace()
{
    QFile file(QStringLiteral(":/odds/DejaVuSans.ttf"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the chart's face is missing from the program");
    const QByteArray data = file.readAll();
    // The 16 is provisional: the units per em, which set the real size, are known only once the
    // font is loaded.
    font_.loadFromData(data, 16, QFont::PreferNoHinting);
    if (!font_.isValid())
        throw std::runtime_error("the chart's face cannot be read");
    const double unitsPerEm = font_.unitsPerEm();
    font_.setPixelSize(unitsPerEm);
    ascent_ = font_.ascent() / unitsPerEm;
    descent_ = font_.descent() / unitsPerEm;
}

std::vector<const ChartFace::Glyph*> ChartFace::glyphs(const QString& text)
{
    const QList<quint32> indexes = font_.glyphIndexesForString(text);
    std::vector<const Glyph*> result;
    result.reserve(static_cast<std::size_t>(indexes.size()));
    const double unitsPerEm = font_.unitsPerEm();
    for (const quint32 index : indexes) {
        auto found = glyphs_.find(index);
        if (found == glyphs_.end()) {
            const QList<QPointF> advance =
                font_.advancesForGlyphIndexes(QList<quint32>{index}, QRawFont::UseDesignMetrics);
            const QPainterPath outline = QTransform::fromScale(1 / unitsPerEm, 1 / unitsPerEm)
                                             .map(font_.pathForGlyph(index));
            // A map's entries stay where they are when others are added, so pointers already in
            // the result remain valid.
            found = glyphs_.emplace(index, Glyph{outline, advance.value(0).x() / unitsPerEm}).first;
        }
        result.push_back(&found->second);
    }
    return result;
}

QPainterPath ChartFace::path(const QString& text, double size)
{
    QPainterPath line;
    double x = 0;
    for (const Glyph* glyph : glyphs(text)) {
        line.addPath(glyph->outline.translated(x, 0));
        // The pen moves by the advance, not by the outline's width, so a space takes room too.
        x += glyph->advance;
    }
    return QTransform::fromScale(size, size).map(line);
}

double ChartFace::width(const QString& text, double size)
{
    double x = 0;
    for (const Glyph* glyph : glyphs(text))
        x += glyph->advance;
    return x * size;
}

} // namespace quorvexr::odds
