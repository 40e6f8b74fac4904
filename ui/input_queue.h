// SPDX-License-Identifier: MIT
// The inputs that act on the main window, handled one at a time in the
// order the window receives them: the mouse's button presses and releases
// (a double-click is a press), and the presses of items by screen readers
// (AT-SPI's DoAction, UI Automation's Invoke).
//
// During the pause after zero the window holds the queue: every input waits
// and is handled after the pause, one right after the other, through the
// same handler as any other. A held queue is all there is to the pause: the
// event loop runs on, so screen readers are answered, the window repaints
// and can be moved, and no input is lost or reordered, whichever order Qt
// hands out window-system input and posted events in.
#pragma once

#include <QObject>
#include <QPoint>

#include <deque>
#include <functional>
#include <variant>

namespace quorvexr {

class WindowItem;

class InputQueue : public QObject {
    Q_OBJECT

public:
    struct MouseButton {
        bool press; // a press or a double-click; else a release
        QPoint position;
        Qt::MouseButton button;
        Qt::MouseButtons buttons; // held after the event
    };
    struct ItemPress {
        const WindowItem* item;
    };
    using Input = std::variant<MouseButton, ItemPress>;
    using Handler = std::function<void(const Input&)>;

    explicit InputQueue(Handler handle);

    // Handled at once, unless the queue is held or other inputs wait.
    void take(const MouseButton& input);
    // Always handled from the event loop: a screen reader waits inside its
    // press until it returns, and goes on at once.
    void take(const ItemPress& input);

    // From now on every input waits.
    void hold();
    // Handles what waits, in order, until it is all done or a handler holds
    // the queue again; what is left then waits for the next release().
    void release();
    size_t waiting() const { return waiting_.size(); }

private:
    void run();

    Handler handle_;
    std::deque<Input> waiting_;
    bool held_ = false;
    bool running_ = false;
};

} // namespace quorvexr
