#include "picture_item.h"

namespace quorvexr {

namespace {

QRect drawnPart(QRect rect, const QImage& image)
{
    return rect & QRect(rect.topLeft(), image.size());
}

} // namespace

// A picture without alpha, such as the background, covers what lies beneath.
PictureItem::PictureItem(ItemId id, QRect rect, const QImage& image, bool shown)
    : WindowItem(id, Layer::Lower, rect, drawnPart(rect, image),
                 image.hasAlphaChannel() ? QRect() : drawnPart(rect, image), shown),
      image_(image)
{
}

void PictureItem::paint(QPainter& painter) const
{
    painter.drawImage(paintedRect().topLeft(), image_, QRect(QPoint(0, 0), paintedRect().size()));
}

} // namespace quorvexr
