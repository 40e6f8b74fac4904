// SPDX-License-Identifier: MIT
#include "window_accessible.h"

#include <algorithm>
#include <utility>

#include "item_accessible.h"
#include "message_box.h"
#include "tquorvexr.h"

namespace quorvexr {

namespace {

QAccessibleInterface* createInterface(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<TQuorvexR*>(object))
        return new WindowAccessible(window);
    return nullptr;
}

WindowAccessible* interfaceOfWindow(TQuorvexR& window)
{
    return static_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(&window));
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

// In the order a player reads the window: the message, the numbers from 0
// to 36, RESET, then whatever pictures and markers show, in stacking order.
auto WindowAccessible::items() const -> const std::vector<Child>&
{
    if (!items_.empty())
        return items_;
    std::vector<const WindowItem*> seen;
    for (const WindowItem* item : quorvexr().items())
        if (ItemAccessible::isSeen(*item))
            seen.push_back(item);
    const auto readingRank = [](const WindowItem* item) {
        switch (item->id().kind) {
        case ItemId::Kind::Messaggi: return -1;
        case ItemId::Kind::Hotspot: return item->id().index;
        case ItemId::Kind::Tastoreset: return 37;
        default: return 38;
        }
    };
    std::stable_sort(seen.begin(), seen.end(),
                     [&](const WindowItem* a, const WindowItem* b) { return readingRank(a) < readingRank(b); });
    for (const WindowItem* item : seen) {
        auto* accessible = new ItemAccessible(quorvexr(), *item);
        items_.push_back({accessible, QAccessible::registerAccessibleInterface(accessible)});
    }
    return items_;
}

// The window's description is the message it shows: a screen reader reads
// it with the window when the window opens (the start text) and when asked
// where the player is.
QString WindowAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description)
        return withoutMnemonics(quorvexr().message());
    return QAccessibleWidget::text(t);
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
    auto* accessible = interfaceOfWindow(window);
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Each number entered is confirmed as its marker appears, once the
    // click is done: a message the click brings is said with it, as one
    // announcement, since a screen reader drops the second of two quick ones.
    auto* accessible = interfaceOfWindow(window);
    if (accessible && item.id().kind == ItemId::Kind::Marker && item.isShown() && listenedInterface(window, item)) {
        accessible->confirmation_ = {&item, QStringLiteral("Number %1").arg(item.id().index)};
        QMetaObject::invokeMethod(
            &window,
            [&window] {
                auto* later = interfaceOfWindow(window);
                if (later && later->confirmation_.item) {
                    const Confirmation confirmation = std::exchange(later->confirmation_, {});
                    announce(window, *confirmation.item, confirmation.text);
                }
            },
            Qt::QueuedConnection);
    }
#endif
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// AT-SPI's announcement on Linux, UiaRaiseNotificationEvent on Windows.
// Polite: it waits for what the screen reader is saying.
void WindowAccessible::announce(TQuorvexR& window, const WindowItem& item, const QString& text)
{
    if (ItemAccessible* source = listenedInterface(window, item)) {
        QAccessibleAnnouncementEvent announcement(source, text);
        announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
        send(announcement);
    }
}
#endif

void WindowAccessible::activated(TQuorvexR& window)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    auto* accessible = interfaceOfWindow(window);
    if (!accessible || accessible->messageReadOnActivation_ || !listenedInterface(window, window.messageBox()))
        return;
    accessible->messageReadOnActivation_ = true;
    announce(window, window.messageBox(), withoutMnemonics(window.message()));
#else
    Q_UNUSED(window);
#endif
}

void WindowAccessible::messageChanged(TQuorvexR& window, const WindowItem& messageBox)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Before Qt 6.8 there is no announcement; Orca 43 speaks a notification
    // as it shows, and the message box is one there. First: Orca takes the
    // events in order, and on a busy machine it reads the message only once
    // the pause after zero is over when the name change comes before.
    notify(window, messageBox, QAccessible::ObjectShow);
#endif
    // Its name is the message. Screen readers present a changed name only
    // on the item with the focus, which the message box never has.
    notify(window, messageBox, QAccessible::NameChanged);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // From Qt 6.8 the message is announced, after the number the click entered.
    QString text = withoutMnemonics(window.message());
    auto* accessible = interfaceOfWindow(window);
    if (accessible && accessible->confirmation_.item)
        text = std::exchange(accessible->confirmation_, {}).text + QStringLiteral(". ") + text;
    announce(window, messageBox, text);
#endif
}

} // namespace quorvexr
