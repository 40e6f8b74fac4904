// SPDX-License-Identifier: MIT
// A picture of the window: its image at the image's own size from the item's
// top-left corner, cut to the item's rectangle, alpha honoured pixel by pixel.
#pragma once

#include <QImage>

#include "window_item.h"

namespace quorvexr {

class PictureItem : public WindowItem {
public:
    // `image` must outlive the item.
    PictureItem(ItemId id, QRect rect, const QImage& image, bool shown);
    // Takes the image's size anew, when the image has been replaced.
    void refit();

    void paint(QPainter& painter) const override;

private:
    const QImage& image_;
};

} // namespace quorvexr
