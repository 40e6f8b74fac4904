// SPDX-License-Identifier: MIT
#include "window_accessible.h"

#include <algorithm>

#include "item_accessible.h"
#include "tquorvexr.h"

namespace quorvexr {

namespace {

QAccessibleInterface* createInterface(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<TQuorvexR*>(object))
        return new WindowAccessible(window);
    return nullptr;
}

WindowAccessible::EventHandler& eventHandler()
{
    static WindowAccessible::EventHandler handler;
    return handler;
}

} // namespace

WindowAccessible::WindowAccessible(TQuorvexR* window)
    : QAccessibleWidget(window, QAccessible::Window)
{
}

WindowAccessible::~WindowAccessible()
{
    for (const Child& child : items_)
        QAccessible::deleteAccessibleInterface(child.id);
}

void WindowAccessible::install()
{
    static const bool installed = (QAccessible::installFactory(createInterface), true);
    Q_UNUSED(installed);
}

TQuorvexR& WindowAccessible::quorvexr() const { return *static_cast<TQuorvexR*>(widget()); }

auto WindowAccessible::items() const -> const std::vector<Child>&
{
    if (items_.empty())
        for (const WindowItem* item : quorvexr().items())
            if (ItemAccessible::isSeen(*item)) {
                auto* accessible = new ItemAccessible(quorvexr(), *item);
                items_.push_back({accessible, QAccessible::registerAccessibleInterface(accessible)});
            }
    return items_;
}

ItemAccessible* WindowAccessible::interfaceOf(const WindowItem& item) const
{
    const auto& all = items();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Child& c) { return &c.accessible->item() == &item; });
    return found == all.end() ? nullptr : found->accessible;
}

std::vector<ItemAccessible*> WindowAccessible::shownItems() const
{
    std::vector<ItemAccessible*> shown;
    for (const Child& child : items())
        if (child.accessible->item().isShown())
            shown.push_back(child.accessible);
    return shown;
}

int WindowAccessible::childCount() const { return int(shownItems().size()); }

QAccessibleInterface* WindowAccessible::child(int index) const
{
    const std::vector<ItemAccessible*> shown = shownItems();
    return index >= 0 && index < int(shown.size()) ? shown[size_t(index)] : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<ItemAccessible*> shown = shownItems();
    const auto found = std::find(shown.begin(), shown.end(), child);
    return found == shown.end() ? -1 : int(found - shown.begin());
}

QAccessibleInterface* WindowAccessible::childAt(int x, int y) const
{
    const QPoint local = quorvexr().mapFromGlobal(QPoint(x, y));
    if (!quorvexr().rect().contains(local))
        return nullptr;
    return interfaceOf(quorvexr().itemAt(local));
}

void WindowAccessible::setEventHandler(EventHandler handler) { eventHandler() = std::move(handler); }

void WindowAccessible::send(QAccessibleEvent& event)
{
    if (eventHandler())
        eventHandler()(event);
    else
        QAccessible::updateAccessibility(&event);
}

ItemAccessible* WindowAccessible::listenedInterface(TQuorvexR& window, const WindowItem& item)
{
    if (!QAccessible::isActive() && !eventHandler())
        return nullptr;
    auto* accessible = static_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(&window));
    return accessible ? accessible->interfaceOf(item) : nullptr;
}

void WindowAccessible::notify(TQuorvexR& window, const WindowItem& item, QAccessible::Event event)
{
    if (ItemAccessible* child = listenedInterface(window, item)) {
        QAccessibleEvent change(child, event);
        send(change);
    }
}

void WindowAccessible::shownChanged(TQuorvexR& window, const WindowItem& item)
{
    notify(window, item, item.isShown() ? QAccessible::ObjectCreated : QAccessible::ObjectDestroyed);
}

void WindowAccessible::messageChanged(TQuorvexR& window, const WindowItem& messageBox)
{
    // Its name is the message. Screen readers present a changed name only
    // on the item with the focus, which the message box never has.
    notify(window, messageBox, QAccessible::NameChanged);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 the message is announced: AT-SPI's announcement on Linux,
    // UiaRaiseNotificationEvent on Windows. Polite: it waits for what the
    // screen reader is saying.
    if (ItemAccessible* box = listenedInterface(window, messageBox)) {
        QAccessibleAnnouncementEvent announcement(box, box->text(QAccessible::Name));
        announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
        send(announcement);
    }
#endif
}

} // namespace quorvexr
