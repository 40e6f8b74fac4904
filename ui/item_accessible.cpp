// SPDX-License-Identifier: MIT
#include "item_accessible.h"

#include "effects.h"
#include "layout_table.h"
#include "message_box.h"
#include "tquorvexr.h"

namespace quorvexr {

namespace {

using Kind = ItemId::Kind;

QString numberColour(int number)
{
    // Zero is tested first because the choice below knows only red and black: a 0 that is not red
    // would come out as "black".
    if (number == 0)
        return QStringLiteral("green");
    return layout::isRed(number) ? QStringLiteral("red") : QStringLiteral("black");
}

// The side pictures say on which side to bet: a hand pointing at it and a
// pile of money, each named for itself.
QString sidePictureMeaning(SidePicture picture)
{
    // The two tests are independent and together pick one of four names: Tsoldi1 is low but no
    // hand, which gives "Money: bet on 1 to 18".
    const bool low = picture == SidePicture::Tmanoqui1 || picture == SidePicture::Tsoldi1;
    const bool hand = picture == SidePicture::Tmanoqui1 || picture == SidePicture::Tmanoqui2;
    return QStringLiteral("%1: bet on %2")
        .arg(hand ? QStringLiteral("Hand") : QStringLiteral("Money"),
             low ? QStringLiteral("1 to 18") : QStringLiteral("19 to 36"));
}

} // namespace

// The window is held by a QPointer, which turns null when the window is destroyed; the item is a
// plain reference and is not tracked that way.
ItemAccessible::ItemAccessible(TQuorvexR& window, const WindowItem& item)
    : window_(&window),
      item_(item)
{
}

bool ItemAccessible::isSeen(const WindowItem& item)
{
    return item.id().kind != Kind::Sfondo && item.id().kind != Kind::Window;
}

bool ItemAccessible::isButton() const
{
    // The one test behind interface_cast(), actionNames() and doAction(). role() lists the button
    // kinds itself, so a new kind of button has to be added in both places.
    return item_.id().kind == Kind::Hotspot || item_.id().kind == Kind::Tastoreset;
}

bool ItemAccessible::isValid() const { return !window_.isNull(); }

QWindow* ItemAccessible::window() const { return window_ ? window_->windowHandle() : nullptr; }

QAccessibleInterface* ItemAccessible::parent() const
{
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
}

QString ItemAccessible::text(QAccessible::Text t) const
{
    if (!window_)
        return {};
    const ItemId& id = item_.id();
    // The message box gives its text as name and as value alike; for the other kinds a value
    // request falls through to the empty string at the end.
    if (t == QAccessible::Name || (t == QAccessible::Value && id.kind == Kind::Messaggi)) {
        switch (id.kind) {
        case Kind::Messaggi: return withoutMnemonics(window_->message());
        case Kind::Hotspot: return QString::number(id.index);
        case Kind::Tastoreset: return QStringLiteral("Reset");
        case Kind::SidePicture: return sidePictureMeaning(SidePicture(id.index));
        case Kind::Marker: return QStringLiteral("Number %1 marked").arg(id.index);
        case Kind::Window:
        case Kind::Sfondo: break;
        }
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // UI Automation's AutomationId and AT-SPI's accessible id: the item's own name.
    if (t == QAccessible::Identifier)
        return item_.name();
#endif
    // The colour is kept out of the name: number 0 is named "0" and described as "green".
    if (t == QAccessible::Description && id.kind == Kind::Hotspot)
        return numberColour(id.index);
    return {};
}

QRect ItemAccessible::rect() const
{
    if (!window_)
        return {};
    // An item with no visible part returns an empty rectangle before the mapping, so it reports no
    // screen position.
    const QRect visible = window_->visibleRect(item_);
    if (visible.isEmpty())
        return {};
    return {window_->mapToGlobal(visible.topLeft()), visible.size()};
}

QAccessible::Role ItemAccessible::role() const
{
    switch (item_.id().kind) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    case Kind::Messaggi: return QAccessible::StaticText;
#else
    case Kind::Messaggi: return QAccessible::Notification;
#endif
    case Kind::Hotspot:
    case Kind::Tastoreset: return QAccessible::Button;
    case Kind::SidePicture:
    case Kind::Marker:
    case Kind::Sfondo: return QAccessible::Graphic;
    case Kind::Window: break;
    }
    return QAccessible::Client;
}

QAccessible::State ItemAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !item_.isShown() || !window_ || !window_->isVisible();
    state.readOnly = item_.id().kind == Kind::Messaggi;
    return state;
}

void* ItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters because the result travels as void*: the action interface is the second
    // base class, and a bare `this` would carry the address of the whole object instead of that
    // base.
    if (type == QAccessible::ActionInterface && isButton())
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList ItemAccessible::actionNames() const { return isButton() ? QStringList{pressAction()} : QStringList{}; }

void ItemAccessible::doAction(const QString& actionName)
{
    // Any other action name is ignored, as is a press that comes after the window is gone.
    if (window_ && isButton() && actionName == pressAction())
        window_->pressItem(item_);
}

} // namespace quorvexr
