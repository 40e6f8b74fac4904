// SPDX-License-Identifier: MIT
// Presses from assistive technology, run from the event loop. UI Automation's
// Invoke and AT-SPI's DoAction wait inside the screen reader until the
// press action returns; the action only queues the click, so that the
// screen reader goes on at once, even when the click starts the pause after
// zero. The click then runs as a mouse click does: after whatever the
// window is doing, a pause included, through TQuorvexR::click(), and in the
// order the presses were made among the mouse's.
#pragma once

#include <QObject>

#include <cstdint>
#include <deque>

namespace quorvexr {

class TQuorvexR;
class WindowItem;

class PressQueue : public QObject {
    Q_OBJECT

public:
    // Queues a left click on one of the window's items, made now.
    static void press(TQuorvexR& window, const WindowItem& item);
    // Runs the queued clicks made before a mouse event of the given time
    // stamp; the window calls it before it handles each mouse button.
    static void runMadeBefore(TQuorvexR& window, quint64 timestamp);

protected:
    bool event(QEvent* event) override;

private:
    struct Press {
        const WindowItem* item;
        std::uint32_t madeAt; // on the clock of the mouse events' time stamps
    };

    explicit PressQueue(TQuorvexR& window);
    // The window's queue, made on its first press; it dies with the window
    // and takes the presses still queued with it.
    static PressQueue* find(TQuorvexR& window);
    void runFront();

    TQuorvexR& window_;
    std::deque<Press> presses_;
    bool running_ = false;
};

} // namespace quorvexr
