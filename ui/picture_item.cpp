// SPDX-License-Identifier: MIT
#include "picture_item.h"

namespace quorvexr {

namespace {

QRect drawnPart(QRect rect, const QImage& image) { return rect & QRect(rect.topLeft(), image.size()); }

} // namespace

PictureItem::PictureItem(ItemId id, QRect rect, const QImage& image, bool shown)
    : WindowItem(id, Layer::Lower, rect, {}, {}, shown),
      image_(image)
{
    refit();
}

// A picture without alpha, such as the background, covers what lies beneath.
void PictureItem::refit()
{
    const QRect drawn = drawnPart(rect(), image_);
    setPaintedArea(drawn, image_.hasAlphaChannel() ? QRect() : drawn);
}

void PictureItem::paint(QPainter& painter) const
{
    painter.drawImage(paintedRect().topLeft(), image_, QRect(QPoint(0, 0), paintedRect().size()));
}

} // namespace quorvexr
