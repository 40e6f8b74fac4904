// SPDX-License-Identifier: MIT
// The contact sheet: every picture on one page with its name, transparent
// ones over a checkerboard, the marker frames one by one and the icon at
// every size, so that a reviewer sees the whole set at a glance.
#include "assetgen.h"
#include "icon_sizes.h"
#include "layout_table.h"
#include "painting.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace quorvexr::assetgen {

namespace {

// Paints a set of finished pictures onto one image of fixed size. The drawing function moves a y
// position down row by row, where y is the top of the pictures and their captions end 6 pixels
// above it. Row and column steps come from the pictures' own sizes, while the sheet does not grow,
// so larger pictures may need a larger sheet.
constexpr int sheetWidth = 1060;
constexpr int sheetHeight = 910;
constexpr int margin = 20;
constexpr int captionSize = 15;
const QColor sheetColour(0x2B, 0x2D, 0x33);
const QColor captionColour(0xE8, 0xE8, 0xEC);
const QColor checkLight(0xCC, 0xCC, 0xCC);
const QColor checkDark(0x99, 0x99, 0x99);
constexpr int checkSize = 8;

void checkerboard(QPainter& p, const QRect& area)
{
    p.save();
    // Squares are painted whole, so the clip cuts those that stick out: an area 20 wide gets
    // columns at 0, 8 and 16, the last only 4 wide.
    p.setClipRect(area);
    for (int y = area.top(); y < area.bottom() + 1; y += checkSize)
        for (int x = area.left(); x < area.right() + 1; x += checkSize)
            p.fillRect(x, y, checkSize, checkSize,
                       ((x - area.left()) / checkSize + (y - area.top()) / checkSize) % 2 ? checkDark : checkLight);
    p.restore();
}

void caption(QPainter& p, const QString& text, QPoint bottomLeft)
{
    QPainterPath path = centredText(text, captionSize, {0, 0});
    // Moves the text so that the lower left corner of its outline lands on the given point,
    // wherever the path was first laid out.
    path.translate(bottomLeft - QPointF(path.boundingRect().left(), path.boundingRect().bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(captionColour);
    p.drawPath(path);
}

// A picture at a whole-number zoom, with its caption above it.
void tile(QPainter& p, const QImage& image, const QString& name, QPoint at, int zoom, bool checks)
{
    caption(p, name, at + QPoint(0, -6));
    const QRect area(at, image.size() * zoom);
    if (checks)
        checkerboard(p, area);
    // Smooth scaling is not switched on, so a zoomed pixel stays a hard-edged block.
    p.drawImage(area, image);
}

} // namespace

QImage drawContactSheet(const PictureSet& pictures)
{
    QImage sheet(sheetWidth, sheetHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(sheetColour);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);

    int y = margin + captionSize + 6;
    tile(p, pictures.background, QStringLiteral("sfondo.jpg"), {margin, y}, 1, false);
    const int right = margin * 2 + pictures.background.width();
    tile(p, pictures.hand, QStringLiteral("manoqui.png"), {right, y}, 1, true);
    tile(p, pictures.money, QStringLiteral("soldi.png ×2"), {right + pictures.hand.width() + margin, y}, 2, true);
    tile(p, pictures.resetGlyph, QStringLiteral("tastoreset.bmp ×2"),
         {right + pictures.hand.width() + margin, y + 2 * pictures.money.height() + captionSize + 2 * margin}, 2, true);

    // Only the background's height sets this step; the pictures to its right do not push the next
    // row down.
    y += pictures.background.height() + margin + captionSize + 6;
    tile(p, pictures.markerStrip, QStringLiteral("dollaro.bmp ×2"), {margin, y}, 2, false);

    // The eight frames apart, as the markers show them one after another.
    y += 2 * pictures.markerStrip.height() + margin + captionSize + 6;
    // The strip holds its frames side by side at equal width; a remainder of the division would be
    // left off at the right.
    const int frameWidth = pictures.markerStrip.width() / layout::markerFrameCount;
    caption(p, QStringLiteral("frames 1–%1 ×2").arg(layout::markerFrameCount), {margin, y - 6});
    for (int k = 0; k < layout::markerFrameCount; ++k) {
        const QImage frame = pictures.markerStrip.copy(k * frameWidth, 0, frameWidth, pictures.markerStrip.height());
        p.drawImage(QRect(margin + k * (2 * frameWidth + 10), y, 2 * frameWidth, 2 * frame.height()), frame);
    }

    y += 2 * pictures.markerStrip.height() + margin + captionSize + 6;
    QStringList sizes;
    // The caption lists the sizes from the layout table, but the pictures come from the set, so
    // both must keep the same order.
    for (int size : layout::iconSizes)
        sizes << QString::number(size);
    caption(p, QStringLiteral("mainicon.ico: ") + sizes.join(QStringLiteral(", ")), {margin, y - 6});
    int x = margin;
    for (const QImage& icon : pictures.icons) {
        checkerboard(p, QRect(QPoint(x, y), icon.size()));
        p.drawImage(x, y, icon);
        x += icon.width() + margin;
    }
    // The painter works on the local image, so it has to finish before the sheet is handed back.
    p.end();
    return sheet;
}

} // namespace quorvexr::assetgen
