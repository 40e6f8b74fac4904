#include "tquorvexr.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QThread>

#include <algorithm>

#include "layout_table.h"
#include "overloaded.h"
#include "time_settings.h"

namespace quorvexr {

namespace {

QRect toQRect(const layout::Rect& r)
{
    return {r.left, r.top, r.width, r.height};
}

const QRect sfondoRect = toQRect(layout::sfondo);

QRect hotspotRect(int number)
{
    return toQRect(layout::hotspots[size_t(number)]);
}

// The classifier only needs the items told apart.
int classifierKey(const ItemId& item)
{
    return int(item.kind) * 100 + item.index;
}

} // namespace

const QString TQuorvexR::startText = QStringLiteral(
    "Spin The Roulette 3 Times Without Betting...Then Select 2 Numbers From Quorvex... Bet From 0.10$ To 1$ Max To Win !");

QString itemName(const ItemId& item)
{
    switch (item.kind) {
    case ItemId::Kind::Window: return QStringLiteral("quorvexr");
    case ItemId::Kind::Sfondo: return QStringLiteral("sfondo");
    case ItemId::Kind::Tastoreset: return QStringLiteral("Tastoreset");
    case ItemId::Kind::SidePicture: return QString::fromLatin1(sidePictureName(SidePicture(item.index)));
    case ItemId::Kind::Marker: return QStringLiteral("dollaro%1").arg(item.index);
    case ItemId::Kind::Messaggi: return QStringLiteral("messaggi");
    case ItemId::Kind::Hotspot: return QStringLiteral("button%1").arg(item.index);
    }
    return {};
}

void TQuorvexR::sleep(std::chrono::milliseconds duration)
{
    QThread::msleep(static_cast<unsigned long>(duration.count()));
}

TQuorvexR::TQuorvexR(const Pictures& pictures, Sleeper sleeper, Clock clock, MarkerClock::Now monotonic)
    : pictures_(pictures),
      sleeper_(std::move(sleeper)),
      round_(*this, std::move(clock), systemTimeSettings()),
      messaggi_(toQRect(layout::messaggi)),
      tastoreset_(pictures_.tastoreset, toQRect(layout::tastoreset)),
      sidePictures_{{
          {toQRect(layout::tmanoqui1), &pictures_.manoqui},
          {toQRect(layout::tsoldi1), &pictures_.soldi},
          {toQRect(layout::tmanoqui2), &pictures_.manoqui},
          {toQRect(layout::tsoldi2), &pictures_.soldi},
      }},
      markerClock_(MoneyMarker::frameInterval, [this](std::int64_t steps) { stepMarkers(steps); }, std::move(monotonic)),
      clicks_(QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
    setObjectName(QStringLiteral("quorvexr"));
    setWindowTitle(QStringLiteral("quorvexr"));
    setWindowIcon(pictures_.icon);
    // The items are painted over the whole client area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    resize(layout::clientWidth, layout::clientHeight);
    move(layout::framePosition.x, layout::framePosition.y);

    messaggi_.setText(startText);
    markers_.reserve(36);
    for (int n = 1; n <= 36; ++n)
        markers_.emplace_back(pictures_.dollaro, toQRect(layout::markerRect(n)));
}

void TQuorvexR::setPictures(const Pictures& pictures)
{
    // The items refer to the window's own copy, which stays where it is.
    pictures_ = pictures;
    for (MoneyMarker& m : markers_)
        m.refit();
    update();
}

ItemId TQuorvexR::itemAt(QPoint p) const
{
    using Kind = ItemId::Kind;
    // The upper layer: the hotspots over the message box, a later one over an earlier one.
    for (int n = 36; n >= 0; --n)
        if (hotspotRect(n).contains(p))
            return {Kind::Hotspot, n};
    if (messaggi_.rect().contains(p))
        return {Kind::Messaggi};
    // The lower layer, from the top down.
    for (SidePicture picture : {SidePicture::Tmanoqui1, SidePicture::Tmanoqui2})
        if (isShown(picture) && sidePictures_[size_t(picture)].rect.contains(p))
            return {Kind::SidePicture, int(picture)};
    for (int n = 36; n >= 1; --n)
        if (marker(n).isVisible() && marker(n).rect().contains(p))
            return {Kind::Marker, n};
    for (SidePicture picture : {SidePicture::Tsoldi1, SidePicture::Tsoldi2})
        if (isShown(picture) && sidePictures_[size_t(picture)].rect.contains(p))
            return {Kind::SidePicture, int(picture)};
    if (tastoreset_.rect().contains(p))
        return {Kind::Tastoreset};
    if (sfondoRect.contains(p))
        return {Kind::Sfondo};
    return {Kind::Window};
}

QRect TQuorvexR::visibleRect(const ItemId& item) const
{
    QRect r;
    switch (item.kind) {
    case ItemId::Kind::Window: r = rect(); break;
    case ItemId::Kind::Sfondo: r = sfondoRect; break;
    case ItemId::Kind::Tastoreset: r = tastoreset_.rect(); break;
    case ItemId::Kind::SidePicture: r = sidePictures_[size_t(item.index)].rect; break;
    case ItemId::Kind::Marker: r = marker(item.index).rect(); break;
    case ItemId::Kind::Messaggi: r = messaggi_.rect(); break;
    case ItemId::Kind::Hotspot: r = hotspotRect(item.index); break;
    }
    return r & rect();
}

void TQuorvexR::stepMarkers(std::int64_t steps)
{
    for (MoneyMarker& m : markers_) {
        m.advance(steps);
        if (m.isVisible())
            update(m.paintedRect());
    }
}

void TQuorvexR::paintPicture(QPainter& painter, const SideItem& item, const QRect& area) const
{
    if (item.shown && item.rect.intersects(area))
        painter.drawImage(item.rect.topLeft(), *item.image, QRect(QPoint(0, 0), item.rect.size()));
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

int TQuorvexR::markerCovering(const QRect& area) const
{
    for (int n = 36; n >= 1; --n)
        if (marker(n).isVisible() && marker(n).paintedRect().contains(area))
            return n;
    return 0;
}

void TQuorvexR::paintArea(QPainter& painter, const QRect& area) const
{
    // A marker's frame is opaque: when one covers the whole area, as it does
    // on every animation step, nothing beneath it needs painting.
    const int covering = markerCovering(area);
    if (covering == 0) {
        // The background picture is opaque too: only what it leaves uncovered needs the window's colour.
        const QRect background = QRect(sfondoRect.topLeft(), pictures_.sfondo.size()) & sfondoRect;
        if (!background.contains(area))
            painter.fillRect(area, palette().color(QPalette::Button));

        // The lower layer in creation order, each item at its own size from its top-left corner.
        if (background.intersects(area))
            painter.drawImage(sfondoRect.topLeft(), pictures_.sfondo, QRect(QPoint(0, 0), sfondoRect.size()));
        if (tastoreset_.rect().intersects(area))
            tastoreset_.paint(painter);
        paintPicture(painter, sidePictures_[size_t(SidePicture::Tsoldi2)], area);
        paintPicture(painter, sidePictures_[size_t(SidePicture::Tsoldi1)], area);
    }
    for (int n = std::max(covering, 1); n <= 36; ++n)
        if (marker(n).isVisible() && marker(n).paintedRect().intersects(area))
            marker(n).paint(painter);
    paintPicture(painter, sidePictures_[size_t(SidePicture::Tmanoqui2)], area);
    paintPicture(painter, sidePictures_[size_t(SidePicture::Tmanoqui1)], area);

    // The upper layer: only the message box draws anything.
    if (messaggi_.rect().intersects(area))
        messaggi_.paint(painter);
}

void TQuorvexR::press(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!holder_ || (event->buttons() & ~event->button()) == Qt::NoButton)
        holder_ = itemAt(pos);
    const bool counts = clicks_.press({classifierKey(*holder_), int(event->button()),
                                       std::uint64_t(event->timestamp()), pos.x(), pos.y()});
    if (event->button() != Qt::LeftButton)
        return;
    leftPressCounts_ = counts;
    if (holder_->kind == ItemId::Kind::Tastoreset) {
        tastoreset_.leftPressed();
        update(tastoreset_.rect());
    }
}

void TQuorvexR::mousePressEvent(QMouseEvent* event)
{
    press(event);
}

// Qt reports some presses as double-clicks by rules of its own; the press is
// judged by ours like any other.
void TQuorvexR::mouseDoubleClickEvent(QMouseEvent* event)
{
    press(event);
}

void TQuorvexR::mouseReleaseEvent(QMouseEvent* event)
{
    if (!holder_)
        return;
    const ItemId item = *holder_;
    const QPoint pos = event->position().toPoint();
    if (event->buttons() == Qt::NoButton)
        holder_.reset();

    const bool left = event->button() == Qt::LeftButton;
    if (left) {
        const bool counts = leftPressCounts_;
        leftPressCounts_ = false;
        if (counts && visibleRect(item).contains(pos))
            click(item);
    }
    // The click runs first, as it may hide markers that lay over the button;
    // then the button comes up.
    const bool overButton = rect().contains(pos) && itemAt(pos).kind == ItemId::Kind::Tastoreset;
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
        tastoreset_.pointerMoved(itemAt(event->position().toPoint()).kind == ItemId::Kind::Tastoreset);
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
        round_.setTimeSettings(systemTimeSettings());
    QWidget::changeEvent(event);
}

void TQuorvexR::click(const ItemId& item)
{
    if (item.kind == ItemId::Kind::Hotspot) {
        if (item.index == 0)
            Button0Click();
        else
            buttonClick(item.index);
    } else if (item.kind == ItemId::Kind::Tastoreset) {
        TastoresetClick();
    }
}

void TQuorvexR::Button0Click()
{
    round_.zero();
}

void TQuorvexR::buttonClick(int number)
{
    round_.enter(number);
}

void TQuorvexR::TastoresetClick()
{
    round_.reset();
}

void TQuorvexR::setSidePicture(SidePicture picture, bool shown)
{
    SideItem& item = sidePictures_[size_t(picture)];
    if (item.shown == shown)
        return;
    item.shown = shown;
    update(item.rect);
}

void TQuorvexR::apply(const Effect& effect)
{
    std::visit(Overloaded{
                   [&](const ShowMarker& e) {
                       MoneyMarker& m = markers_[size_t(e.number - 1)];
                       if (!m.isVisible()) {
                           markerClock_.poll(); // the counters as they stand now, before one is seen
                           m.show();
                           markerClock_.start();
                           update(m.paintedRect());
                       }
                   },
                   [&](const HideAllMarkers&) {
                       for (MoneyMarker& m : markers_)
                           if (m.isVisible()) {
                               m.hide();
                               update(m.paintedRect());
                           }
                       // With no marker shown nothing moves: the clock sleeps and keeps the count.
                       markerClock_.stop();
                   },
                   [&](const ShowPicture& e) { setSidePicture(e.picture, true); },
                   [&](const HidePicture& e) { setSidePicture(e.picture, false); },
                   [&](const SetMessage& e) {
                       messaggi_.setText(QString::fromStdString(e.text));
                       update(messaggi_.rect());
                   },
                   [&](const Pause& e) {
                       // What was asked before the pause must be on screen during it.
                       repaint();
                       QGuiApplication::sync();
                       const MarkerClock::TimePoint blockedFrom = markerClock_.now();
                       sleeper_(e.duration);
                       markerClock_.blocked(blockedFrom);
                   },
               },
               effect);
}

} // namespace quorvexr
