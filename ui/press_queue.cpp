// SPDX-License-Identifier: MIT
#include "press_queue.h"

#include <QCoreApplication>
#include <QEvent>

#include "tquorvexr.h"

namespace quorvexr {

namespace {

// A posted event of its own type, never a queued call: the pause after zero
// answers screen readers' questions, which come as queued calls, but runs
// no press.
class PressEvent : public QEvent {
public:
    PressEvent()
        : QEvent(type())
    {
    }
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
};

} // namespace

PressQueue::PressQueue(TQuorvexR& window)
    : QObject(&window),
      window_(window)
{
}

PressQueue* PressQueue::find(TQuorvexR& window)
{
    return window.findChild<PressQueue*>(QString(), Qt::FindDirectChildrenOnly);
}

void PressQueue::press(TQuorvexR& window, const WindowItem& item)
{
    PressQueue* queue = find(window);
    if (!queue)
        queue = new PressQueue(window);
    queue->presses_.push_back({&item, window.inputTime()});
    QCoreApplication::postEvent(queue, new PressEvent);
}

void PressQueue::runMadeBefore(TQuorvexR& window, quint64 timestamp)
{
    PressQueue* queue = find(window);
    // Both clocks wrap at 32 bits.
    while (queue && !queue->presses_.empty()
           && std::int32_t(std::uint32_t(timestamp) - queue->presses_.front().madeAt) > 0)
        queue->runFront();
}

void PressQueue::runFront()
{
    const WindowItem& item = *presses_.front().item;
    presses_.pop_front();
    window_.click(item);
}

// Qt hands the program's posted events out before the input that waits in
// the window system, which after a pause holds the mouse presses made
// during it. So each click first lets that input in: a mouse press made
// before the click is handled before it, one made after it runs the click
// on its way (runMadeBefore()).
bool PressQueue::event(QEvent* event)
{
    if (event->type() != PressEvent::type())
        return QObject::event(event);
    if (running_) // the loop below takes this press too
        return true;
    running_ = true;
    while (!presses_.empty()) {
        QCoreApplication::processEvents();
        if (!presses_.empty())
            runFront();
    }
    running_ = false;
    return true;
}

} // namespace quorvexr
