// SPDX-License-Identifier: MIT
// The inputs held during the pause after zero: handled after it in the
// order the window received them, whatever clock the window system stamps
// the mouse with, and gone with the window when it closes first.
#include "window_fixture.h"

#include <QPointer>

#include <algorithm>

namespace quorvexr {
namespace {

using namespace std::chrono_literals;

using testing_support::hotspotCentre;
using testing_support::WindowTest;

// A left click during the pause: with the mouse, or by a screen reader.
struct Input {
    bool byReader;
    QPoint at;
};

const QPoint resetAt = layout::centre(layout::tastoreset);
Input mouse(QPoint at) { return {false, at}; }
Input reader(QPoint at) { return {true, at}; }

struct OrderCase {
    const char* name;
    std::vector<Input> inputs; // in the order Qt hands them to the window
    RoundState state;          // after the pause, had they been handled in that order
};

class HeldInput : public WindowTest, public ::testing::WithParamInterface<OrderCase> {
protected:
    // Posted as they reach the program: the mouse's as the window system's
    // events, stamped on the clock of an X server far from the program's,
    // and a screen reader's as the call that Qt's accessibility bridge gets
    // from its own thread. Qt hands out posted events of one priority in the
    // order they were posted.
    void post(const Input& input)
    {
        if (input.byReader) {
            QMetaObject::invokeMethod(
                &window, [this, at = input.at] { pressAction(at); }, Qt::QueuedConnection);
            return;
        }
        for (auto [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                     std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
            auto e = event(type, input.at, Qt::LeftButton, buttons);
            e->setTimestamp(serverTime_);
            serverTime_ += 10;
            QCoreApplication::postEvent(&window, e.release());
        }
    }

private:
    quint64 serverTime_ = 1000; // milliseconds since the server started, hours behind the program's clock
};

TEST_P(HeldInput, IsHandledInTheOrderTheWindowReceivedIt)
{
    // Zero's release sent by hand: release() would let the pause pass at once.
    press(hotspotCentre(0));
    held = Qt::NoButton;
    QCoreApplication::sendEvent(&window,
                                event(QEvent::MouseButtonRelease, hotspotCentre(0), Qt::LeftButton, held).get());
    ASSERT_TRUE(window.isPaused());
    for (const Input& input : GetParam().inputs)
        post(input);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.round().state(), RoundState{}) << "an input took effect during the pause";
    // A press and a release of the mouse, a press of a screen reader.
    const auto readers =
        std::count_if(GetParam().inputs.begin(), GetParam().inputs.end(), [](const Input& i) { return i.byReader; });
    EXPECT_EQ(window.inputQueue().waiting(), 2 * GetParam().inputs.size() - size_t(readers));
    passTime(2s);
    window.endPause();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.round().state(), GetParam().state);
    EXPECT_EQ(window.inputQueue().waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeldInput,
    ::testing::Values(
        OrderCase{"MouseThenReader", {mouse(hotspotCentre(1)), reader(resetAt)}, {}},
        OrderCase{"ReaderThenMouse", {reader(resetAt), mouse(hotspotCentre(1))}, {1, 0, 0, 0}},
        OrderCase{"MouseReaderMouseReader",
                  {mouse(hotspotCentre(1)), reader(hotspotCentre(3)), mouse(resetAt), reader(hotspotCentre(5))},
                  {5, 0, 0, 0}},
        OrderCase{"ReaderMouseReader",
                  {reader(hotspotCentre(1)), mouse(hotspotCentre(3)), reader(hotspotCentre(5))},
                  {1, 5, 4, 1}},
        OrderCase{"TwoReadersThenTheMouse", {reader(hotspotCentre(1)), reader(hotspotCentre(3)), mouse(resetAt)}, {}}),
    caseName);

// The window closes while inputs wait for it, as a program closes a window
// that deletes itself on close: a close queued behind screen readers'
// presses, with the pause after zero running or not. The inputs go with the
// window, and nothing of it runs after.
struct ClosingCase {
    const char* name;
    bool paused;
};

class ClosingWithInputsWaiting : public ::testing::TestWithParam<ClosingCase> { };

void pressByAction(TQuorvexR& window, QPoint at)
{
    const QPoint global = window.mapToGlobal(at);
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&window)->childAt(global.x(), global.y());
    ASSERT_TRUE(item && item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

TEST_P(ClosingWithInputsWaiting, TakesTheInputsWithTheWindow)
{
    QPointer<TQuorvexR> window = new TQuorvexR(builtInPictures());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QCoreApplication::processEvents();
    if (GetParam().paused) {
        pressByAction(*window, hotspotCentre(0));
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(window->isPaused());
    }
    for (int n : {1, 2, 3})
        pressByAction(*window, hotspotCentre(n));
    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    for (int turn = 0; window && turn < 100; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(window) << "the window outlived its close";
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Table, ClosingWithInputsWaiting,
                         ::testing::Values(ClosingCase{"OutsideThePause", false}, ClosingCase{"DuringThePause", true}),
                         caseName);

} // namespace
} // namespace quorvexr
