// SPDX-License-Identifier: MIT
// Click storm on the real window (offscreen): a hundred thousand random mouse
// events, and after every one the round, the shown markers and side pictures,
// the message and the reset button's pressed look must agree with the window
// model of routing_model.h fed the same events.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <sstream>

#include "pictures.h"
#include "layout_table.h"
#include "messages.h"
#include "routing_model.h"
#include "seed.h"
#include "tquorvexr.h"

namespace quorvexr {
namespace {


Qt::MouseButton qtButton(model::Button b)
{
    switch (b) {
    case model::Button::Left: return Qt::LeftButton;
    case model::Button::Right: return Qt::RightButton;
    case model::Button::Middle: return Qt::MiddleButton;
    }
    return Qt::NoButton;
}

const char* buttonName(model::Button b)
{
    return b == model::Button::Left ? "left" : b == model::Button::Right ? "right" : "middle";
}

model::Item toModel(const ItemId& id) { return {model::Item::Kind(int(id.kind)), id.index}; }

// Rectangles where the storm aims a good share of its events: hotspots, the
// reset button, markers and side pictures. Only the aim comes from the
// window's own table; what should happen there comes from the model.
using Box = layout::Rect;
const auto& targets = layout::hotspots;
const Box others[] = {
    layout::tastoreset,     layout::messaggi,       layout::tsoldi2,        layout::tsoldi1,
    layout::tmanoqui2,      layout::tmanoqui1,      layout::markerRect(1),  layout::markerRect(16),
    layout::markerRect(13), layout::markerRect(10), layout::markerRect(34), layout::markerRect(20),
};

class Storm {
public:
    Storm(std::uint64_t seed)
        : rng_(seed),
          window_(builtInPictures(),
                  {.clock = [this] { return now_; },
                   // The window times presses when it handles them: on the storm's clock.
                   .monotonicClock = [this] { return MarkerClock::TimePoint{} + std::chrono::milliseconds(time_); }}),
          model_(QGuiApplication::styleHints()->mouseDoubleClickInterval(),
                 {window_.round().timeSettings().leadingZeroHour, window_.round().timeSettings().separator},
                 std::string(messages::start)),
          interval_(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        window_.show();
        QCoreApplication::processEvents();
        width_ = window_.width();
        height_ = window_.height();
    }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return pick(0, 99) < percent; }

    QPoint inBox(const Box& b) { return {pick(b.left, b.left + b.width - 1), pick(b.top, b.top + b.height - 1)}; }
    QPoint onEdge(const Box& b)
    {
        // One of the rows or columns just inside or just outside an edge.
        const int side = pick(0, 3);
        const int d = pick(-1, 1);
        switch (side) {
        case 0: return {b.left + d, pick(b.top - 1, b.top + b.height)};
        case 1: return {b.left + b.width - 1 + d, pick(b.top - 1, b.top + b.height)};
        case 2: return {pick(b.left - 1, b.left + b.width), b.top + d};
        default: return {pick(b.left - 1, b.left + b.width), b.top + b.height - 1 + d};
        }
    }

    // A point to aim at: biased towards hotspots, the reset button, other
    // items and the edges between them.
    QPoint aim()
    {
        const int roll = pick(0, 99);
        if (roll < 35)
            return inBox(targets[pick(0, 36)]);
        if (roll < 55)
            return onEdge(targets[pick(0, 36)]);
        if (roll < 62)
            return inBox(others[0]);
        if (roll < 68)
            return onEdge(others[0]);
        if (roll < 76)
            return pick(0, 1) ? inBox(others[pick(1, 11)]) : onEdge(others[pick(1, 11)]);
        if (roll < 80) {
            // The columns that two hotspots share, and the reset button's rows under hotspot 13.
            static const QPoint shared[] = {{328, 188}, {288, 216}, {208, 188}, {160, 248}, {330, 184}, {367, 185}};
            const QPoint p = shared[pick(0, 5)];
            return {p.x(), p.y() + pick(0, 19)};
        }
        if (roll < 95)
            return {pick(0, width_ - 1), pick(0, height_ - 1)};
        // Beyond the client area; only a held mouse gets events there.
        return {pick(-40, width_ + 40), pick(-40, height_ + 40)};
    }
    QPoint clampToClient(QPoint p) const
    {
        return {std::clamp(p.x(), 0, width_ - 1), std::clamp(p.y(), 0, height_ - 1)};
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button)
    {
        QMouseEvent event(type, QPointF(at), QPointF(window_.mapToGlobal(at)), button, held_, Qt::NoModifier);
        event.setTimestamp(time_);
        QCoreApplication::sendEvent(&window_, &event);
        // The pause after zero passes at once, moving the storm's clock on by its length.
        while (window_.isPaused()) {
            ++pauses_;
            time_ += ulong(window_.pauseTimer().interval());
            window_.endPause();
        }
    }

    model::Button randomButton()
    {
        const int roll = pick(0, 99);
        return roll < 70 ? model::Button::Left : roll < 85 ? model::Button::Right : model::Button::Middle;
    }

    void advanceTime()
    {
        const int roll = pick(0, 99);
        if (roll < 10)
            return; // same millisecond
        if (roll < 55)
            time_ += ulong(pick(1, interval_)); // inside a burst
        else if (roll < 60)
            time_ += ulong(interval_ + pick(0, 1)); // on the edge of the double-click time
        else if (roll < 90)
            time_ += ulong(pick(interval_, 3 * interval_));
        else
            time_ += ulong(pick(2000, 20000));
    }

    // One step of the storm; returns its description.
    std::string step()
    {
        advanceTime();
        now_ = {pick(0, 23), pick(0, 59), pick(0, 59)};
        std::ostringstream out;
        const int roll = pick(0, 999);
        const bool burst = lastPress_ && chance(50); // stay near the last press, as a double-click does
        if (roll < 380) {
            // A press of a button that is up.
            const model::Button b = randomButton();
            if (held_ & qtButton(b))
                return step();
            QPoint at = burst ? lastPress_->p + QPoint(pick(-4, 4), pick(-4, 4)) : aim();
            if (burst) {
                // Time the press from the last one, often right on the edge
                // of the double-click time.
                const int roll = pick(0, 9);
                const int dt = roll < 3 ? interval_ + pick(-1, 1) : pick(0, interval_ + 100);
                time_ = std::max(time_, lastPress_->t + ulong(dt));
            }
            if (held_ == Qt::NoButton)
                at = clampToClient(at); // the window only sees presses outside while it holds the mouse
            doPress(b, at, out);
        } else if (roll < 740) {
            // A release of a button that is down, here or after a drag.
            if (held_ == Qt::NoButton)
                return step();
            model::Button b = randomButton();
            while (!(held_ & qtButton(b)))
                b = randomButton();
            const QPoint at = chance(60) && lastPress_ ? lastPress_->p + QPoint(pick(-2, 2), pick(-2, 2)) : aim();
            held_ &= ~qtButton(b);
            send(QEvent::MouseButtonRelease, at, qtButton(b));
            model_.release(b, at.x(), at.y(), held_ != Qt::NoButton, now_);
            out << "release " << buttonName(b) << " at " << at.x() << "," << at.y();
        } else if (roll < 900) {
            const QPoint at = aim();
            send(QEvent::MouseMove, at, Qt::NoButton);
            out << "move to " << at.x() << "," << at.y();
        } else if (roll < 930) {
            // A release of a button that is not down (its press went elsewhere).
            const model::Button b = randomButton();
            if (held_ & qtButton(b))
                return step();
            const QPoint at = aim();
            send(QEvent::MouseButtonRelease, at, qtButton(b));
            model_.release(b, at.x(), at.y(), held_ != Qt::NoButton, now_);
            out << "stray release " << buttonName(b) << " at " << at.x() << "," << at.y();
        } else if (roll < 945) {
            // A press of a button that is already down (its release was lost).
            if (held_ == Qt::NoButton)
                return step();
            model::Button b = randomButton();
            while (!(held_ & qtButton(b)))
                b = randomButton();
            doPress(b, clampToClient(aim()), out);
            out << " (again)";
        } else if (roll < 975) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&window_, &leave);
            out << "leave";
        } else if (roll < 990) {
            QCoreApplication::processEvents();
            out << "process events";
        } else if (roll < 996) {
            resize(out);
        } else {
            hideAndShow(out);
        }
        if (++sinceProcess_ >= 25) {
            sinceProcess_ = 0;
            QCoreApplication::processEvents(); // let the window paint what changed
        }
        return out.str();
    }

    void doPress(model::Button b, QPoint at, std::ostringstream& out)
    {
        const bool othersHeld = (held_ & ~qtButton(b)) != Qt::NoButton;
        // Qt itself turns a quick second press of the same button into a
        // double-click event in place of the press; the window must take
        // both as presses.
        const bool asDoubleClick =
            lastPress_ && lastPress_->b == b && time_ - lastPress_->t < ulong(interval_) && chance(50);
        held_ |= qtButton(b);
        if (!othersHeld)
            checkItemAt(at);
        send(asDoubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at, qtButton(b));
        model_.press(b, at.x(), at.y(), time_, othersHeld, now_);
        lastPress_ = LastPress{b, at, time_};
        out << (asDoubleClick ? "double-click " : "press ") << buttonName(b) << " at " << at.x() << "," << at.y()
            << " t " << time_ << " (holder " << (model_.holder() ? model::itemName(*model_.holder()) : "-") << ")";
    }

    void checkItemAt(QPoint at)
    {
        const model::Item want = model_.itemAt(at.x(), at.y());
        const model::Item got = toModel(window_.itemAt(at).id());
        if (!(want == got))
            itemMismatch_ = "itemAt(" + std::to_string(at.x()) + "," + std::to_string(at.y()) + ") is "
                            + model::itemName(got) + ", the model says " + model::itemName(want);
    }

    void resize(std::ostringstream& out)
    {
        int w = 583, h = 348;
        if (chance(70)) {
            w = pick(60, 900);
            h = pick(60, 700);
        }
        window_.resize(w, h);
        QCoreApplication::processEvents();
        width_ = window_.width();
        height_ = window_.height();
        if (width_ != w || height_ != h)
            sizeMismatch_ = "asked for " + std::to_string(w) + "x" + std::to_string(h) + ", got "
                            + std::to_string(width_) + "x" + std::to_string(height_);
        out << "resize to " << w << "x" << h;
    }

    void hideAndShow(std::ostringstream& out)
    {
        window_.hide();
        QCoreApplication::processEvents();
        out << "hide";
        // Buttons let go while the window is hidden: their releases go elsewhere.
        for (model::Button b : {model::Button::Left, model::Button::Right, model::Button::Middle})
            if ((held_ & qtButton(b)) && chance(50)) {
                held_ &= ~qtButton(b);
                out << ", " << buttonName(b) << " let go unseen";
            }
        time_ += ulong(pick(0, 3000));
        window_.show();
        QCoreApplication::processEvents();
        out << ", show";
    }

    // Empty when the window agrees with the model.
    std::string compare() const
    {
        std::ostringstream out;
        if (!itemMismatch_.empty())
            out << itemMismatch_ << "\n";
        if (!sizeMismatch_.empty())
            out << "window size: " << sizeMismatch_ << "\n";
        const RoundState got = window_.round().state();
        const RoundState want = model_.round().state();
        if (got != want)
            out << "round state {" << got.numero1 << ", " << got.numero2 << ", " << got.risultato << ", " << got.test
                << "}, model {" << want.numero1 << ", " << want.numero2 << ", " << want.risultato << ", " << want.test
                << "}\n";
        for (int n = 1; n <= 36; ++n)
            if (window_.marker(n).isShown() != model_.markerShown(n))
                out << "dollaro" << n
                    << (model_.markerShown(n) ? " hidden, model shows it\n" : " shown, model hides it\n");
        for (SidePicture p :
             {SidePicture::Tmanoqui1, SidePicture::Tsoldi1, SidePicture::Tmanoqui2, SidePicture::Tsoldi2})
            if (window_.isShown(p) != model_.pictureShown(p))
                out << sidePictureName(p)
                    << (model_.pictureShown(p) ? " hidden, model shows it\n" : " shown, model hides it\n");
        if (window_.message().toStdString() != model_.message())
            out << "message \"" << window_.message().toStdString() << "\", model \"" << model_.message() << "\"\n";
        if (pauses_ != model_.pauses())
            out << pauses_ << " pauses, model " << model_.pauses() << "\n";
        const bool pressed = window_.resetButton().state() == ResetButton::State::Pressed;
        if (pressed != model_.resetPressed())
            out << "reset button " << (pressed ? "pressed" : "not pressed") << ", model "
                << (model_.resetPressed() ? "pressed" : "not pressed") << "\n";
        return out.str();
    }

    const model::WindowModel& model() const { return model_; }

private:
    struct LastPress {
        model::Button b;
        QPoint p;
        ulong t;
    };

    std::mt19937_64 rng_;
    WallTime now_{12, 0, 0};
    int pauses_ = 0;
    ulong time_ = 1000000; // milliseconds; a pause moves it on by its length
    TQuorvexR window_;
    model::WindowModel model_;
    int interval_;
    int width_ = 0, height_ = 0;
    Qt::MouseButtons held_;
    std::optional<LastPress> lastPress_;
    int sinceProcess_ = 0;
    std::string itemMismatch_, sizeMismatch_;
};

TEST(ClickStorm, AHundredThousandRandomEventsAgreeWithTheModel)
{
    const std::uint64_t seed = robustness::testSeed("ClickStorm");
    const long events = robustness::envCount("QUORVEXR_STORM_EVENTS", 100000);
    QElapsedTimer timer;
    timer.start();
    Storm storm(seed);
    std::deque<std::string> history;
    for (long i = 0; i < events; ++i) {
        history.push_back(std::to_string(i) + ": " + storm.step());
        if (history.size() > 16)
            history.pop_front();
        const std::string wrong = storm.compare();
        if (!wrong.empty()) {
            std::string trail;
            for (const std::string& h : history)
                trail += "  " + h + "\n";
            FAIL() << "seed " << seed << ", after event " << i << ":\n"
                   << wrong << "last events:\n"
                   << trail << "repeat with QUORVEXR_SEED=" << seed;
        }
    }
    std::printf("ClickStorm: %ld events, %d clicks reached an item, %d pauses, %lld ms\n", events,
                storm.model().clicks(), storm.model().pauses(), (long long)timer.elapsed());
}

} // namespace
} // namespace quorvexr
