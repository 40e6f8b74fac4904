#include "money_marker.h"

namespace quorvexr {

QRect fitFrame(int fw, int fh, int cw, int ch)
{
    if (fw <= 0 || fh <= 0)
        return {};
    int w = cw;
    int h = cw * fh / fw;
    if (h > ch) {
        h = ch;
        w = ch * fw / fh;
    }
    return {(cw - w) / 2, (ch - h) / 2, w, h};
}

MoneyMarker::MoneyMarker(const QImage& strip, QRect rect) : strip_(strip), rect_(rect)
{
    refit();
}

void MoneyMarker::refit()
{
    paintedRect_ = fitFrame(strip_.width() / frameCount, strip_.height(), rect_.width(), rect_.height())
                       .translated(rect_.topLeft());
}

QRect MoneyMarker::frameSource(int k) const
{
    const int width = strip_.width() / frameCount;
    return {width * (k - 1), 0, width, strip_.height()};
}

void MoneyMarker::paint(QPainter& painter) const
{
    if (visible_)
        painter.drawImage(paintedRect_, strip_, frameSource(frame_));
}

} // namespace quorvexr
