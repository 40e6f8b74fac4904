// SPDX-License-Identifier: MIT
// One item of the main window as screen readers see it: the message box as
// a text, the numbers and RESET as buttons that can be pressed, the side
// pictures and markers as graphics named for what they mean.
//
// The interface has no object of its own; the window's interface creates
// one for every item that screen readers see and deletes them with itself.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

#include "window_item.h"

namespace quorvexr {

class TQuorvexR;

class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccessible(TQuorvexR& window, const WindowItem& item);

    // Whether screen readers see the item at all: the background, for one, is decoration.
    static bool isSeen(const WindowItem& item);

    const WindowItem& item() const { return item_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    // In screen coordinates, cut to the client area.
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Buttons have the press action, which does what a left click does,
    // from the event loop: the action returns at once.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool isButton() const;

    QPointer<TQuorvexR> window_;
    const WindowItem& item_;
};

} // namespace quorvexr
