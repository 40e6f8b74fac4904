// SPDX-License-Identifier: MIT
// Presses from assistive technology, run from the event loop. UI Automation's
// Invoke and AT-SPI's DoAction wait inside the screen reader until the
// press action returns; the action only queues the click, so that the
// screen reader goes on at once, even when the click starts the pause after
// zero. The click then runs as a mouse click does: after whatever the
// window is doing, a pause included, and through TQuorvexR::click().
#pragma once

#include <QObject>

namespace quorvexr {

class TQuorvexR;
class WindowItem;

class PressQueue : public QObject {
    Q_OBJECT

public:
    // Queues a left click on one of the window's items.
    static void press(TQuorvexR& window, const WindowItem& item);

protected:
    bool event(QEvent* event) override;

private:
    explicit PressQueue(TQuorvexR& window);
    // The window's queue, made on its first press; it dies with the window
    // and takes the presses still queued with it.
    static PressQueue& of(TQuorvexR& window);

    TQuorvexR& window_;
};

} // namespace quorvexr
