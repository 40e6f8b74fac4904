// SPDX-License-Identifier: MIT
#include "tquorvexr.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>

#include "layout_qrect.h"
#include "messages.h"
#include "native_window.h"
#include "overloaded.h"
#include "time_settings.h"
#include "window_accessible.h"

namespace quorvexr {

namespace {

using Kind = ItemId::Kind;

PictureItem sidePicture(SidePicture picture, const layout::Rect& rect, const QImage& image)
{
    return {{Kind::SidePicture, int(picture)}, toQRect(rect), image, false};
}

} // namespace

TQuorvexR::TQuorvexR(const Pictures& pictures, WindowSeams seams)
    : pictures_(pictures),
      settingsReader_(std::move(seams.settingsReader)),
      round_(*this, std::move(seams.clock), settingsReader_()),
      sfondo_({Kind::Sfondo}, toQRect(layout::sfondo), pictures_.sfondo, true),
      messaggi_(toQRect(layout::messaggi)),
      tastoreset_(pictures_.tastoreset, toQRect(layout::tastoreset)),
      sidePictures_{{
          sidePicture(SidePicture::Tmanoqui1, layout::tmanoqui1, pictures_.manoqui),
          sidePicture(SidePicture::Tsoldi1, layout::tsoldi1, pictures_.soldi),
          sidePicture(SidePicture::Tmanoqui2, layout::tmanoqui2, pictures_.manoqui),
          sidePicture(SidePicture::Tsoldi2, layout::tsoldi2, pictures_.soldi),
      }},
      window_({Kind::Window}, WindowItem::Layer::Lower, {}),
      markerClock_(
          MoneyMarker::frameInterval, [this](std::int64_t steps) { stepMarkers(steps); },
          std::move(seams.monotonicClock)),
      input_([this](const InputQueue::Input& input) { handle(input); })
{
    // Never early: a coarse timer may fire 5 % before its time.
    pauseTimer_.setSingleShot(true);
    pauseTimer_.setTimerType(Qt::PreciseTimer);
    connect(&pauseTimer_, &QTimer::timeout, this, &TQuorvexR::endPause);
    // Before the title: from Qt 6.8 on, setWindowTitle() asks for the
    // window's accessible interface, and the one made then is kept for good.
    WindowAccessible::install();
    setObjectName(QStringLiteral("quorvexr"));
    setWindowTitle(QStringLiteral("quorvexr"));
    setWindowIcon(pictures_.icon);
    // The items are painted over the whole client area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    resize(layout::clientWidth, layout::clientHeight);
    move(layout::framePosition.x, layout::framePosition.y);

    messaggi_.setText(QString::fromLatin1(messages::start));
    hotspots_.reserve(37);
    for (int n = 0; n <= 36; ++n)
        hotspots_.emplace_back(ItemId{Kind::Hotspot, n}, WindowItem::Layer::Upper,
                               toQRect(layout::hotspots[size_t(n)]));
    markers_.reserve(36);
    for (int n = 1; n <= 36; ++n)
        markers_.emplace_back(n, pictures_.dollaro, toQRect(layout::markerRect(n)));

    // The items in creation order; each layer keeps that order, and the
    // upper layer lies above the whole lower layer.
    items_ = {&sfondo_, &messaggi_};
    for (const WindowItem& hotspot : hotspots_)
        items_.push_back(&hotspot);
    items_.insert(items_.end(), {&tastoreset_, &sidePictures_[size_t(SidePicture::Tsoldi2)],
                                 &sidePictures_[size_t(SidePicture::Tsoldi1)]});
    for (const MoneyMarker& marker : markers_)
        items_.push_back(&marker);
    items_.insert(items_.end(),
                  {&sidePictures_[size_t(SidePicture::Tmanoqui2)], &sidePictures_[size_t(SidePicture::Tmanoqui1)]});
    std::stable_partition(items_.begin(), items_.end(),
                          [](const WindowItem* item) { return item->layer() == WindowItem::Layer::Lower; });
    collectPaintedItems();
    refreshColour();
    answerSystemMessages(this, [this] { refreshColour(); });
}

void TQuorvexR::collectPaintedItems()
{
    painted_.clear();
    std::copy_if(items_.begin(), items_.end(), std::back_inserter(painted_),
                 [](const WindowItem* item) { return !item->paintedRect().isEmpty(); });
}

void TQuorvexR::setPictures(const Pictures& pictures)
{
    // The items refer to the window's own copy, which stays where it is;
    // what they paint follows the pictures' sizes.
    pictures_ = pictures;
    for (PictureItem& picture : sidePictures_)
        picture.refit();
    for (MoneyMarker& m : markers_)
        m.refit();
    collectPaintedItems();
    update();
}

// A picture takes every point of its rectangle, transparent pixels included.
const WindowItem& TQuorvexR::itemAt(QPoint p) const
{
    for (auto item = items_.rbegin(); item != items_.rend(); ++item)
        if ((*item)->isShown() && (*item)->rect().contains(p))
            return **item;
    return window_;
}

void TQuorvexR::stepMarkers(std::int64_t steps)
{
    for (MoneyMarker& m : markers_) {
        m.advance(steps);
        if (m.isShown())
            update(m.paintedRect());
    }
}

void TQuorvexR::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& region = event->region();
    if (region.rectCount() == 1) {
        paintArea(painter, region.boundingRect());
        return;
    }
    // One plain rectangle clip at a time keeps every drawing call on the
    // painter's fast path, where a clip of several rectangles would not.
    for (const QRect& area : region) {
        painter.setClipRect(area);
        paintArea(painter, area);
    }
}

void TQuorvexR::paintArea(QPainter& painter, const QRect& area) const
{
    // Painting starts at the topmost shown item that covers the whole area
    // (a marker's frame on every animation step, else mostly the
    // background): nothing beneath it shows. Where no item covers it, the
    // window's colour goes first.
    auto start = painted_.begin();
    const auto covering = std::find_if(painted_.rbegin(), painted_.rend(), [&](const WindowItem* item) {
        return item->isShown() && item->opaqueRect().contains(area);
    });
    if (covering == painted_.rend())
        painter.fillRect(area, colour_);
    else
        start = std::prev(covering.base());
    for (auto item = start; item != painted_.end(); ++item)
        if ((*item)->isShown() && (*item)->paintedRect().intersects(area))
            (*item)->paint(painter);
}

void TQuorvexR::takeMouseButton(const QMouseEvent* event, bool press)
{
    input_.take(InputQueue::MouseButton{press, event->position().toPoint(), event->button(), event->buttons()});
}

void TQuorvexR::mousePressEvent(QMouseEvent* event) { takeMouseButton(event, true); }

// Qt reports some presses as double-clicks by rules of its own; the press is
// judged by ours like any other.
void TQuorvexR::mouseDoubleClickEvent(QMouseEvent* event) { takeMouseButton(event, true); }

void TQuorvexR::mouseReleaseEvent(QMouseEvent* event) { takeMouseButton(event, false); }

void TQuorvexR::handle(const InputQueue::Input& input)
{
    std::visit(Overloaded{
                   [&](const InputQueue::MouseButton& m) {
                       if (m.press)
                           press(m);
                       else
                           release(m);
                   },
                   [&](const InputQueue::ItemPress& p) { click(*p.item); },
               },
               input);
}

void TQuorvexR::press(const InputQueue::MouseButton& input)
{
    const QPoint pos = input.position;
    const bool left = input.button == Qt::LeftButton;
    // A left press goes to the topmost shown item at its point, whatever
    // other button is down, and that item holds the mouse from then on. A
    // right or middle press takes the item under it only while nothing holds
    // the mouse; during a left press it goes to the item that holds it.
    if (left || !holder_ || (input.buttons & ~input.button) == Qt::NoButton)
        holder_ = &itemAt(pos);
    // The press is timed when it is handled, on the clock of the markers, not
    // by the event's time stamp: presses made during the pause after zero are
    // sorted as they are handled after it. The double-click time is the
    // system's as it is now: the user may change it while the program runs.
    const bool counts =
        clicks_.press({holder_, int(input.button), markerClock_.now(), pos.x(), pos.y()},
                      std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    if (!left)
        return;
    leftPressCounts_ = counts;
    if (holder_ == &tastoreset_) {
        tastoreset_.leftPressed();
        update(tastoreset_.rect());
    }
}

void TQuorvexR::release(const InputQueue::MouseButton& input)
{
    if (!holder_)
        return;
    const WindowItem& item = *holder_;
    const QPoint pos = input.position;
    if (input.buttons == Qt::NoButton)
        holder_ = nullptr;

    const bool left = input.button == Qt::LeftButton;
    if (left) {
        const bool counts = leftPressCounts_;
        leftPressCounts_ = false;
        // The whole rectangle counts, also where it reaches beyond the client
        // area: the item holds the mouse, so the release reaches it there too.
        if (counts && item.rect().contains(pos))
            click(item);
    }
    // The click runs first, as it may hide markers that lay over the button;
    // then the button comes up.
    const bool overButton = rect().contains(pos) && &itemAt(pos) == &tastoreset_;
    if (left && tastoreset_.state() == ResetButton::State::Pressed) {
        tastoreset_.leftReleased(overButton);
        update(tastoreset_.rect());
    }
    // Once the mouse is free again the pointer's position counts as if it had just moved there.
    if (!holder_)
        tastoreset_.pointerMoved(overButton);
}

void TQuorvexR::mouseMoveEvent(QMouseEvent* event)
{
    // While an item holds the mouse nothing else learns of the pointer.
    if (!holder_)
        tastoreset_.pointerMoved(&itemAt(event->position().toPoint()) == &tastoreset_);
}

void TQuorvexR::leaveEvent(QEvent* event)
{
    if (!holder_)
        tastoreset_.pointerMoved(false);
    QWidget::leaveEvent(event);
}

void TQuorvexR::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        round_.setTimeSettings(settingsReader_());
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        WindowAccessible::activated(*this);
    if (event->type() == QEvent::PaletteChange)
        refreshColour();
    QWidget::changeEvent(event);
}

void TQuorvexR::refreshColour()
{
    colour_ = windowColour(palette());
    update();
}

void TQuorvexR::click(const WindowItem& item)
{
    if (item.id().kind == Kind::Hotspot && item.id().index == 0)
        Button0Click();
    else if (item.id().kind == Kind::Hotspot)
        buttonClick(item.id().index);
    else if (&item == &tastoreset_)
        TastoresetClick();
}

// The round sorts each number into its class (zero(), instant() or
// number()), zero included: the handlers only name the button.
void TQuorvexR::Button0Click() { round_.enter(0); }

void TQuorvexR::buttonClick(int number) { round_.enter(number); }

void TQuorvexR::TastoresetClick() { round_.reset(); }

void TQuorvexR::setShown(WindowItem& item, bool shown)
{
    if (item.isShown() == shown)
        return;
    if (shown)
        item.show();
    else
        item.hide();
    update(item.paintedRect());
    WindowAccessible::shownChanged(*this, item);
}

void TQuorvexR::apply(const Effect& effect)
{
    std::visit(Overloaded{
                   [&](const ShowMarker& e) {
                       MoneyMarker& m = markers_[size_t(e.number - 1)];
                       if (!m.isShown()) {
                           markerClock_.poll(); // the counters as they stand now, before one is seen
                           setShown(m, true);
                           markerClock_.start();
                       }
                   },
                   [&](const HideAllMarkers&) {
                       for (MoneyMarker& m : markers_)
                           setShown(m, false);
                       // With no marker shown nothing moves: the clock sleeps and keeps the count.
                       markerClock_.stop();
                   },
                   [&](const ShowPicture& e) { setShown(sidePictures_[size_t(e.picture)], true); },
                   [&](const HidePicture& e) { setShown(sidePictures_[size_t(e.picture)], false); },
                   [&](const SetMessage& e) {
                       messaggi_.setText(QString::fromStdString(e.text));
                       update(messaggi_.rect());
                       WindowAccessible::messageChanged(*this, messaggi_);
                   },
                   [&](const Pause& e) {
                       // The notice set just before shows from the next paint on.
                       markerClock_.pause();
                       input_.hold();
                       pauseTimer_.start(e.duration);
                   },
               },
               effect);
}

void TQuorvexR::endPause()
{
    if (!isPaused())
        return;
    pauseTimer_.stop();
    markerClock_.resume();
    round_.endPause();
    input_.release();
}

} // namespace quorvexr
