// SPDX-License-Identifier: MIT
// Watches the paint events of one window: how many, how much area, and when
// the last one finished.
#pragma once

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace bench {

class FrameWatch : public QObject {
public:
    // Runs after the first paint event that covered the whole window.
    using FirstFrame = std::function<void()>;

    explicit FrameWatch(QWidget& window, FirstFrame firstFrame = {});

    int paints() const { return paints_; }
    std::int64_t paintedArea() const { return area_; } // pixels, summed over the paint regions
    std::int64_t lastPaintEndNs() const { return lastEndNs_; }
    void resetCounts();

    // Processes events until the window has been painted more than
    // `paintsBefore` times; false if that takes over `timeoutMs`.
    bool waitForPaint(int paintsBefore, int timeoutMs = 5000);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    FirstFrame firstFrame_;
    bool sawWholeFrame_ = false;
    int paints_ = 0;
    std::int64_t area_ = 0;
    std::int64_t lastEndNs_ = 0;
};

// The number of pixels in a region (its rectangles never overlap).
std::int64_t regionArea(const QRegion& region);

} // namespace bench
