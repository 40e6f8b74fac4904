// SPDX-License-Identifier: MIT
#include "input_queue.h"

#include <QMetaObject>

#include <utility>

namespace quorvexr {

InputQueue::InputQueue(Handler handle)
    : handle_(std::move(handle))
{
}

void InputQueue::take(const MouseButton& input)
{
    if (held_ || running_ || !waiting_.empty()) {
        waiting_.emplace_back(input);
        return;
    }
    handle_(input);
}

void InputQueue::take(const ItemPress& input)
{
    waiting_.emplace_back(input);
    // A queued call dies with the queue, and the window's inputs with it.
    QMetaObject::invokeMethod(this, &InputQueue::run, Qt::QueuedConnection);
}

void InputQueue::hold() { held_ = true; }

void InputQueue::release()
{
    held_ = false;
    run();
}

void InputQueue::run()
{
    // A handler that holds the queue (a zero that pauses again) stops the loop.
    if (running_)
        return;
    running_ = true;
    while (!held_ && !waiting_.empty()) {
        const Input input = waiting_.front();
        waiting_.pop_front();
        handle_(input);
    }
    running_ = false;
}

} // namespace quorvexr
