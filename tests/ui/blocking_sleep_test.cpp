// SPDX-License-Identifier: MIT
// The pause after zero blocks the user-interface thread: nothing of the
// event loop runs in it but the calls queued to the thread, which is how
// screen readers' questions reach the window.
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

#include "blocking_sleep.h"

namespace quorvexr {
namespace {

class Receiver : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        posted = true;
        return true;
    }
    bool posted = false;
};

TEST(BlockingSleep, AnswersQueuedCallsAndNothingElse)
{
    Receiver receiver;
    bool timerFired = false;
    QTimer::singleShot(std::chrono::milliseconds(1), &receiver, [&] { timerFired = true; });
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // A call queued from another thread while the pause runs, as Qt's D-Bus thread queues them.
    bool answeredInPause = false;
    bool inPause = true;
    std::thread asker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QMetaObject::invokeMethod(
            &receiver, [&] { answeredInPause = inPause; }, Qt::QueuedConnection);
    });
    blockingSleep(std::chrono::milliseconds(200));
    inPause = false;
    asker.join();
    EXPECT_TRUE(answeredInPause);
    EXPECT_FALSE(timerFired);
    EXPECT_FALSE(receiver.posted);

    QCoreApplication::processEvents();
    EXPECT_TRUE(receiver.posted);
}

} // namespace
} // namespace quorvexr
