// SPDX-License-Identifier: MIT
#include "money_marker.h"

namespace quorvexr {

namespace {

QRect frameRect(const QImage& strip, QRect rect)
{
    return fitFrame(strip.width() / MoneyMarker::frameCount, strip.height(), rect.width(), rect.height())
        .translated(rect.topLeft());
}

} // namespace

QRect fitFrame(int fw, int fh, int cw, int ch)
{
    // A strip that is null, or narrower than its frame count, gives a zero size here, which would
    // divide by zero below.
    if (fw <= 0 || fh <= 0)
        return {};
    int w = cw;
    // Full width is tried first, then full height: a 20 x 40 frame in 30 x 30 gives h = 60, too
    // tall, so h = 30, w = 15 and x = 7.
    int h = cw * fh / fw;
    if (h > ch) {
        h = ch;
        w = ch * fw / fh;
    }
    return {(cw - w) / 2, (ch - h) / 2, w, h};
}

MoneyMarker::MoneyMarker(int number, const QImage& strip, QRect rect)
    : WindowItem({ItemId::Kind::Marker, number}, Layer::Lower, rect, {}, {}, false),
      strip_(strip)
{
    refit();
}

// An opaque strip (the usual one) covers everything beneath the frame.
void MoneyMarker::refit()
{
    const QRect frame = frameRect(strip_, rect());
    setPaintedArea(frame, strip_.hasAlphaChannel() ? QRect() : frame);
}

QRect MoneyMarker::frameSource(int k) const
{
    // Frames count from 1, so frame 1 starts at x = 0.
    const int width = strip_.width() / frameCount;
    return {width * (k - 1), 0, width, strip_.height()};
}

void MoneyMarker::paint(QPainter& painter) const { painter.drawImage(paintedRect(), strip_, frameSource(frame_)); }

} // namespace quorvexr
