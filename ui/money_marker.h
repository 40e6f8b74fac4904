// SPDX-License-Identifier: MIT
// A small waving banknote that marks a number entered on the layout.
//
// The marker is drawn by the window onto its own surface. Its picture is a
// strip of equal frames side by side; the window's marker clock steps the
// frame counter every frame interval, whether the marker is shown or hidden,
// so a marker shown again carries on where its counter stands.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <chrono>
#include <cstdint>

#include "layout_table.h"
#include "window_item.h"

namespace quorvexr {

class MoneyMarker : public WindowItem {
public:
    static constexpr int frameCount = layout::markerFrameCount;
    static constexpr std::chrono::milliseconds frameInterval{65};

    // Marker `number` (1-36), hidden; `strip` is shared by all markers and
    // must outlive them. Of its rectangle the marker paints only the frame
    // (its painted rectangle) and leaves the rest to what lies beneath.
    MoneyMarker(int number, const QImage& strip, QRect rect);
    // Places the frame anew when the strip has been replaced, as it is when
    // the window receives its pictures after the first frame.
    void refit();

    int frame() const { return frame_; } // 1 .. frameCount
    // Steps the counter `steps` times: 8 is followed by 1.
    void advance(std::int64_t steps) { frame_ = int((frame_ - 1 + steps % frameCount) % frameCount) + 1; }

    // Where frame k comes from in the strip.
    QRect frameSource(int k) const;

    void paint(QPainter& painter) const override;

private:
    const QImage& strip_;
    int frame_ = 1;
};

// Fits a frame of fw x fh into a cw x ch control with its aspect ratio kept,
// centred, in whole pixels with every division truncating.
QRect fitFrame(int fw, int fh, int cw, int ch);

} // namespace quorvexr
