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

namespace quorvexr {

class MoneyMarker {
public:
    static constexpr int frameCount = 8;
    static constexpr std::chrono::milliseconds frameInterval{65};

    // `strip` is shared by all markers and must outlive them.
    MoneyMarker(const QImage& strip, QRect rect);
    // Places the frame anew when the strip has been replaced, as it is when
    // the window receives its pictures after the first frame.
    void refit();

    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    bool isVisible() const { return visible_; }

    int frame() const { return frame_; } // 1 .. frameCount
    // Steps the counter `steps` times: 8 is followed by 1.
    void advance(std::int64_t steps) { frame_ = int((frame_ - 1 + steps % frameCount) % frameCount) + 1; }

    QRect rect() const { return rect_; }
    // The part of the window the frame covers; the rest of the rectangle is
    // left to what lies beneath.
    QRect paintedRect() const { return paintedRect_; }
    // Where frame k comes from in the strip.
    QRect frameSource(int k) const;

    void paint(QPainter& painter) const;

private:
    const QImage& strip_;
    QRect rect_;
    QRect paintedRect_;
    int frame_ = 1;
    bool visible_ = false;
};

// Fits a frame of fw x fh into a cw x ch control with its aspect ratio kept,
// centred, in whole pixels with every division truncating.
QRect fitFrame(int fw, int fh, int cw, int ch);

} // namespace quorvexr
