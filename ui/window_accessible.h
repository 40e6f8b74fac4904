// SPDX-License-Identifier: MIT
// The main window as screen readers see it: the window with one child for
// each item it shows, read from the window's own list of items. Qt hands
// the tree on to AT-SPI on Linux and to UI Automation on Windows.
//
// Hidden markers and side pictures are left out of the tree; the window
// tells screen readers when they come and go and when the message changes.
// None of this changes what the window shows or how it takes the mouse.
//
// The items' interfaces have no QObject, so every event sent for them is one
// that Qt's AT-SPI bridge and its UI Automation plugin read through the
// interface alone: children added and removed, the name changed and, from
// Qt 6.8, an announcement of the new message (before Qt 6.8, the message
// box shown anew). Never an alert: Qt's UI
// Automation plugin reads the alert's object to choose a system sound, and a
// null one crashes it.
#pragma once

#include <QAccessibleWidget>

#include <functional>
#include <vector>

namespace quorvexr {

class ItemAccessible;
class TQuorvexR;
class WindowItem;

class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(TQuorvexR* window);
    ~WindowAccessible() override;

    // Lets Qt find this interface for every main window; once per program.
    static void install();
    // The item was shown or hidden: it joins or leaves the tree.
    static void shownChanged(TQuorvexR& window, const WindowItem& item);
    // The window became the active one: the first time, the message it
    // shows (the start text) is read out after the window's own name.
    static void activated(TQuorvexR& window);
    // The message box holds a new message, for screen readers to read out.
    static void messageChanged(TQuorvexR& window, const WindowItem& messageBox);

    // Every event above goes to QAccessible::updateAccessibility() while
    // accessibility is active (any client attached). A test may take them
    // instead, active or not (under the offscreen platform it never is); an
    // empty handler gives them back.
    using EventHandler = std::function<void(QAccessibleEvent&)>;
    static void setEventHandler(EventHandler handler);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    struct Child {
        ItemAccessible* accessible;
        QAccessible::Id id; // kept for deleting it, which Qt may have done already at the program's end
    };

    TQuorvexR& quorvexr() const;
    // Every item screen readers see, shown or hidden, in stacking order;
    // made on first use, as most runs have no screen reader.
    const std::vector<Child>& items() const;
    ItemAccessible* interfaceOf(const WindowItem& item) const;
    std::vector<ItemAccessible*> shownItems() const;
    // The interface of the window's item, while anyone listens.
    static ItemAccessible* listenedInterface(TQuorvexR& window, const WindowItem& item);
    static void notify(TQuorvexR& window, const WindowItem& item, QAccessible::Event event);
    static void send(QAccessibleEvent& event);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static void announce(TQuorvexR& window, const WindowItem& item, const QString& text);
#endif

    mutable std::vector<Child> items_;
    bool messageReadOnActivation_ = false;
    // The number entered by the click that runs, not yet confirmed.
    struct Confirmation {
        const WindowItem* item = nullptr;
        QString text;
    };
    Confirmation confirmation_;
};

} // namespace quorvexr
