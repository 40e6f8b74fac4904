// SPDX-License-Identifier: MIT
#include "mouse.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace bench {

// Builds left-button events and sends them straight to the window, without the event queue.
// press() moves the clock on and release() reuses its time, so a click is one press, then one
// release.
void Mouse::send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(window_.mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    event.setTimestamp(time_);
    QCoreApplication::sendEvent(&window_, &event);
}

void Mouse::press(QPoint at)
{
    time_ += 1000;
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
}

void Mouse::release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::NoButton); }

} // namespace bench
