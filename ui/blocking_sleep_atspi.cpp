// SPDX-License-Identifier: MIT
// The pause where screen readers ask through AT-SPI: Qt's D-Bus thread
// hands each of their calls to the object that Qt's accessibility bridge
// registered on its connection to the accessibility bus, as a call queued
// to this thread.
#include "blocking_sleep.h"

#include <QAccessible>
#include <QDBusConnection>

namespace quorvexr {

namespace {

std::vector<QObject*> atSpiObjects()
{
    // Without a screen reader Qt has no connection to the bus, and none is
    // made here.
    if (!QAccessible::isActive())
        return {};
    // The name Qt gives that connection; the paths are AT-SPI's: the tree of
    // every accessible object below the first, and its cache.
    const QDBusConnection bus(QStringLiteral("a11y"));
    std::vector<QObject*> objects;
    for (const char* path : {"/org/a11y/atspi/accessible", "/org/a11y/atspi/cache"})
        if (QObject* object = bus.objectRegisteredAt(QString::fromLatin1(path)))
            objects.push_back(object);
    return objects;
}

} // namespace

void blockingSleep(std::chrono::milliseconds duration) { sleepAnswering(duration, atSpiObjects()); }

} // namespace quorvexr
