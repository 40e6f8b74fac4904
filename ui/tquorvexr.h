// The main window: the betting layout, the 37 number hotspots, the money
// markers, the side pictures, the message box and the reset button.
//
// Every item is light-weight: the window paints them all onto its own
// surface in a fixed stacking order and routes the mouse to them itself.
// Items never move or scale, whatever the window's size.
#pragma once

#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "click_classifier.h"
#include "marker_clock.h"
#include "message_box.h"
#include "money_marker.h"
#include "pictures.h"
#include "reset_button.h"
#include "round.h"

namespace quorvexr {

// One item of the window, as the mouse finds it.
struct ItemId {
    enum class Kind { Window, Sfondo, Tastoreset, SidePicture, Marker, Messaggi, Hotspot };
    Kind kind = Kind::Window;
    int index = 0; // the number of a hotspot or marker; the SidePicture value of a side picture

    bool operator==(const ItemId&) const = default;
};

// The name of the item: "button7", "dollaro12", "Tsoldi1", ...
QString itemName(const ItemId& item);

class TQuorvexR : public QWidget, public EffectSink {
    Q_OBJECT

public:
    // Blocks the user-interface thread; replaceable so that a test can watch
    // the pause without waiting for it.
    using Sleeper = std::function<void(std::chrono::milliseconds)>;
    static void sleep(std::chrono::milliseconds duration);

    explicit TQuorvexR(const Pictures& pictures, Sleeper sleeper = sleep, Clock clock = localClock,
                       MarkerClock::Now monotonic = std::chrono::steady_clock::now);

    // Takes the pictures anew, complete: those that stay hidden until a
    // click may come after the window was made.
    void setPictures(const Pictures& pictures);

    // Shows what the round asks for, at once.
    void apply(const Effect& effect) override;

    // The topmost shown item at a point of the client area.
    ItemId itemAt(QPoint point) const;

    const Round& round() const { return round_; }
    const MoneyMarker& marker(int number) const { return markers_[size_t(number - 1)]; }
    const ResetButton& resetButton() const { return tastoreset_; }
    bool isShown(SidePicture picture) const { return sidePictures_[size_t(picture)].shown; }
    QString message() const { return messaggi_.text(); }
    // Drives every money marker; it runs only while one is shown.
    MarkerClock& markerClock() { return markerClock_; }

    static const QString startText;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct SideItem {
        QRect rect;
        const QImage* image;
        bool shown = false;
    };

    // Steps every frame counter; repaints the shown markers.
    void stepMarkers(std::int64_t steps);
    void setSidePicture(SidePicture picture, bool shown);
    void press(QMouseEvent* event);
    void click(const ItemId& item);
    QRect visibleRect(const ItemId& item) const;
    void paintArea(QPainter& painter, const QRect& area) const;
    // The topmost shown marker whose frame covers the whole area, or 0.
    int markerCovering(const QRect& area) const;
    void paintPicture(QPainter& painter, const SideItem& item, const QRect& area) const;

    // Click handlers.
    void Button0Click();
    void buttonClick(int number); // button1Click ... button36Click: one for all the numbers
    void TastoresetClick();

    Pictures pictures_;
    Sleeper sleeper_;
    Round round_;
    MessageBox messaggi_;
    ResetButton tastoreset_;
    std::vector<MoneyMarker> markers_;
    std::array<SideItem, 4> sidePictures_; // indexed by SidePicture
    MarkerClock markerClock_;
    ClickClassifier clicks_;

    // The item that took the first press while no button was down; it holds
    // the mouse until every button is up again.
    std::optional<ItemId> holder_;
    bool leftPressCounts_ = false;
};

} // namespace quorvexr
