// SPDX-License-Identifier: MIT
// One item of the main window: what it is, where it lies, whether it is
// shown and how it paints. The window keeps every item in one list in
// stacking order, and hit-testing, painting, clicks and the accessibility
// tree all read that list.
#pragma once

#include <QPainter>
#include <QRect>
#include <QString>

namespace quorvexr {

// Which item it is: its kind and, for numbers, markers and side pictures, which one.
struct ItemId {
    enum class Kind { Window, Sfondo, Tastoreset, SidePicture, Marker, Messaggi, Hotspot };
    Kind kind = Kind::Window;
    int index = 0; // the number of a hotspot or marker; the SidePicture value of a side picture

    bool operator==(const ItemId&) const = default;
};

// The name of the item: "button7", "dollaro12", "Tsoldi1", ...
QString itemName(const ItemId& item);

class WindowItem {
public:
    // Every upper-layer item lies above the whole lower layer.
    enum class Layer { Lower, Upper };

    // An item that paints nothing, shown from the start: a hotspot, or the window itself.
    WindowItem(ItemId id, Layer layer, QRect rect)
        : WindowItem(id, layer, rect, {}, {}, true)
    {
    }
    virtual ~WindowItem() = default;
    WindowItem(const WindowItem&) = delete;
    WindowItem& operator=(const WindowItem&) = delete;
    WindowItem(WindowItem&&) = default;

    const ItemId& id() const { return id_; }
    QString name() const { return itemName(id_); }
    Layer layer() const { return layer_; }
    // Where it takes the mouse: every point of it, whatever it paints there.
    QRect rect() const { return rect_; }
    // What painting it touches (empty for an item that paints nothing), and
    // the part of that it covers completely, so that nothing beneath it shows.
    QRect paintedRect() const { return paintedRect_; }
    QRect opaqueRect() const { return opaqueRect_; }

    bool isShown() const { return shown_; }
    void show() { shown_ = true; }
    void hide() { shown_ = false; }

    // Paints the item, cut to its painted rectangle; called only while shown.
    virtual void paint(QPainter&) const { }

protected:
    WindowItem(ItemId id, Layer layer, QRect rect, QRect paintedRect, QRect opaqueRect, bool shown)
        : id_(id),
          layer_(layer),
          rect_(rect),
          paintedRect_(paintedRect),
          opaqueRect_(opaqueRect),
          shown_(shown)
    {
    }
    // For an item whose picture arrives or changes after it was made.
    void setPaintedArea(QRect paintedRect, QRect opaqueRect)
    {
        paintedRect_ = paintedRect;
        opaqueRect_ = opaqueRect;
    }

private:
    ItemId id_;
    Layer layer_;
    QRect rect_;
    QRect paintedRect_;
    QRect opaqueRect_;
    bool shown_;
};

} // namespace quorvexr
