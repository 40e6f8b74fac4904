// SPDX-License-Identifier: MIT
#include "frame_watch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>

#include "process_stats.h"

namespace bench {

// Counts and times one window's paints from an event filter. The filter delivers each paint
// itself, then stamps and counts it, while waitForPaint() runs the event loop until the count
// passes a value the caller read from paints() before causing the repaint.
std::int64_t regionArea(const QRegion& region)
{
    std::int64_t area = 0;
    for (const QRect& r : region)
        area += std::int64_t(r.width()) * r.height();
    return area;
}

FrameWatch::FrameWatch(QWidget& window, FirstFrame firstFrame)
    : window_(window),
      firstFrame_(std::move(firstFrame))
{
    window_.installEventFilter(this);
}

void FrameWatch::resetCounts()
{
    paints_ = 0;
    area_ = 0;
}

bool FrameWatch::waitForPaint(int paintsBefore, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (paints_ <= paintsBefore) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_ || event->type() != QEvent::Paint)
        return false;
    // Deliver the paint event here, so that the time taken after it is the
    // time the window's own painting finished.
    const QRegion region = static_cast<QPaintEvent*>(event)->region();
    watched->event(event);
    lastEndNs_ = monotonicNs();
    ++paints_;
    area_ += regionArea(region);
    // Empty only when this single paint covered the whole window; earlier partial paints are not
    // added up.
    if (!sawWholeFrame_ && (QRegion(window_.rect()) - region).isEmpty()) {
        sawWholeFrame_ = true;
        if (firstFrame_)
            firstFrame_();
    }
    // The window has already handled the event; returning true keeps Qt from delivering it again.
    return true;
}

} // namespace bench
