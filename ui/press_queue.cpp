// SPDX-License-Identifier: MIT
#include "press_queue.h"

#include <QCoreApplication>
#include <QEvent>

#include "tquorvexr.h"

namespace quorvexr {

namespace {

// A posted event of its own type, never a queued call: the pause after zero
// runs the queued calls (screen readers' questions) but no press.
class PressEvent : public QEvent {
public:
    explicit PressEvent(const WindowItem& item)
        : QEvent(type()),
          item(item)
    {
    }
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    const WindowItem& item;
};

} // namespace

PressQueue::PressQueue(TQuorvexR& window)
    : QObject(&window),
      window_(window)
{
}

PressQueue& PressQueue::of(TQuorvexR& window)
{
    if (auto* queue = window.findChild<PressQueue*>(QString(), Qt::FindDirectChildrenOnly))
        return *queue;
    return *new PressQueue(window);
}

void PressQueue::press(TQuorvexR& window, const WindowItem& item)
{
    QCoreApplication::postEvent(&of(window), new PressEvent(item));
}

bool PressQueue::event(QEvent* event)
{
    if (event->type() != PressEvent::type())
        return QObject::event(event);
    window_.click(static_cast<PressEvent*>(event)->item);
    return true;
}

} // namespace quorvexr
