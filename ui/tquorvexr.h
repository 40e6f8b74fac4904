// SPDX-License-Identifier: MIT
// The main window: the betting layout, the 37 number hotspots, the money
// markers, the side pictures, the message box and the reset button.
//
// Every item is light-weight: the window paints them all onto its own
// surface in a fixed stacking order and routes the mouse to them itself,
// reading one list of its items for both. Items never move or scale,
// whatever the window's size.
#pragma once

#include <QTimer>
#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <vector>

#include "click_classifier.h"
#include "input_queue.h"
#include "marker_clock.h"
#include "message_box.h"
#include "time_settings.h"
#include "money_marker.h"
#include "picture_item.h"
#include "pictures.h"
#include "reset_button.h"
#include "round.h"
#include "window_item.h"

namespace quorvexr {

// What the window takes from outside itself, each replaceable so that a test
// or a benchmark can stand in for it (name the ones replaced:
// {.clock = ..., .monotonicClock = ...}); the defaults are the real ones.
struct WindowSeams {
    // The wall-clock time of the messages' time stamp.
    Clock clock = localClock;
    // The monotonic time that steps the money markers and times the mouse
    // presses, read when the window handles each.
    MarkerClock::Now monotonicClock = std::chrono::steady_clock::now;
    // Reads the regional settings of the time stamp, at start and whenever
    // the system reports that they changed.
    std::function<TimeSettings()> settingsReader = systemTimeSettings;
};

class TQuorvexR : public QWidget, public EffectSink {
    Q_OBJECT

public:
    explicit TQuorvexR(const Pictures& pictures, WindowSeams seams = {});

    // Takes the pictures anew, complete: those that stay hidden until a
    // click may come after the window was made.
    void setPictures(const Pictures& pictures);

    // Shows what the round asks for, at once.
    void apply(const Effect& effect) override;

    // Every item in stacking order, from the bottom up.
    const std::vector<const WindowItem*>& items() const { return items_; }
    // The topmost shown item at a point of the client area, or the window itself.
    const WindowItem& itemAt(QPoint point) const;
    // The part of the item inside the client area: what shows of it, and where it can be pressed.
    QRect visibleRect(const WindowItem& item) const { return item.rect() & rect(); }
    // Does what a left click on the item does.
    void click(const WindowItem& item);
    // A screen reader's press of the item: a left click, made from the
    // event loop after the inputs the window received before it.
    void pressItem(const WindowItem& item) { input_.take(InputQueue::ItemPress{&item}); }

    // The pause after zero: the zero notice shows, no marker moves, and the
    // window holds every input until the pause's timer ends it; then the
    // round resets and the inputs held are handled in their order.
    bool isPaused() const { return round_.isPaused(); }
    const QTimer& pauseTimer() const { return pauseTimer_; }
    // What the pause's timer calls; a test lets the pause pass at once with it.
    void endPause();

    const Round& round() const { return round_; }
    const MoneyMarker& marker(int number) const { return markers_[size_t(number - 1)]; }
    const ResetButton& resetButton() const { return tastoreset_; }
    bool isShown(SidePicture picture) const { return sidePictures_[size_t(picture)].isShown(); }
    QString message() const { return messaggi_.text(); }
    const WindowItem& messageBox() const { return messaggi_; }
    // Drives every money marker; it runs only while one is shown.
    MarkerClock& markerClock() { return markerClock_; }
    // The inputs that wait, held by the pause or for the event loop.
    const InputQueue& inputQueue() const { return input_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Steps every frame counter; repaints the shown markers.
    void stepMarkers(std::int64_t steps);
    // The items that paint anything, in stacking order, from what they paint now.
    void collectPaintedItems();
    void setShown(WindowItem& item, bool shown);
    void takeMouseButton(const QMouseEvent* event, bool press);
    void handle(const InputQueue::Input& input);
    void press(const InputQueue::MouseButton& input);
    void release(const InputQueue::MouseButton& input);
    void paintArea(QPainter& painter, const QRect& area) const;
    // Reads the window's colour anew and repaints with it.
    void refreshColour();

    // Click handlers.
    void Button0Click();
    void buttonClick(int number); // button1Click ... button36Click: one for all the numbers
    void TastoresetClick();

    Pictures pictures_;
    std::function<TimeSettings()> settingsReader_;
    Round round_;
    PictureItem sfondo_;
    MessageBox messaggi_;
    std::vector<WindowItem> hotspots_; // button0 ... button36
    ResetButton tastoreset_;
    std::array<PictureItem, 4> sidePictures_; // indexed by SidePicture
    std::vector<MoneyMarker> markers_;        // dollaro1 ... dollaro36
    WindowItem window_;                       // what a press outside every item finds
    std::vector<const WindowItem*> items_;    // every item, in stacking order
    std::vector<const WindowItem*> painted_;  // the items that paint anything, in stacking order
    MarkerClock markerClock_;
    QTimer pauseTimer_;
    InputQueue input_;
    ClickClassifier clicks_;
    QColor colour_; // where no item lies: opaque, see windowColour()

    // The item that took the last left press, or a right or middle press
    // made while no button was down; it holds the mouse until every button
    // is up again.
    const WindowItem* holder_ = nullptr;
    bool leftPressCounts_ = false;
};

} // namespace quorvexr
