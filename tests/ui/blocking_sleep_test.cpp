// SPDX-License-Identifier: MIT
// The pause after zero blocks the user-interface thread: nothing of the
// event loop runs in it but the calls queued to the objects through which
// screen readers' questions reach the window.
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "blocking_sleep.h"

namespace quorvexr {
namespace {

using namespace std::chrono_literals;

class Receiver : public QObject {
    Q_OBJECT

public:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ran.push_back("posted event");
        return true;
    }
    void queuedSlot() { ran.push_back("queued signal"); }
    std::vector<std::string> ran;

signals:
    void changed();
};

// Every kind of deferred work the program gives itself, queued before the
// pause: a queued call (the announcement of a number), a zero-time single
// shot, a queued signal, a posted event and a
// timer. A screen reader's question comes from another thread during it.
TEST(BlockingSleep, AnswersTheScreenReadersObjectsAndNothingElse)
{
    Receiver program;
    QObject screenReaders;
    QObject::connect(&program, &Receiver::changed, &program, &Receiver::queuedSlot, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&program, [&] { program.ran.push_back("queued call"); }, Qt::QueuedConnection);
    QTimer::singleShot(0, &program, [&] { program.ran.push_back("zero-time single shot"); });
    emit program.changed();
    QCoreApplication::postEvent(&program, new QEvent(QEvent::User));
    QTimer::singleShot(1ms, &program, [&] { program.ran.push_back("timer"); });

    std::atomic<bool> inPause = true;
    bool answeredInPause = false;
    std::thread asker([&] {
        std::this_thread::sleep_for(20ms);
        QMetaObject::invokeMethod(&screenReaders, [&] { answeredInPause = inPause; }, Qt::QueuedConnection);
    });
    sleepAnswering(200ms, {&screenReaders});
    inPause = false;
    asker.join();
    EXPECT_TRUE(answeredInPause);
    EXPECT_EQ(program.ran, std::vector<std::string>{});

    // Everything runs once the event loop runs again; the timer is long due.
    QCoreApplication::processEvents();
    EXPECT_EQ(std::multiset<std::string>(program.ran.begin(), program.ran.end()),
              (std::multiset<std::string>{"queued call", "zero-time single shot", "queued signal", "posted event",
                                          "timer"}));
}

// A screen reader asks one question after another as it reads a change,
// some sixty for a click (each waits for the answer to the last), and must
// be through before the pause ends to speak the zero notice in it. Answers
// paced by the pause's own waiting (5 ms a question, more on a busy
// machine) get through at most 200 questions in a second; 300 leave each
// question more than 3 ms, some ten times what an answer takes.
TEST(BlockingSleep, AnswersQuestionAfterQuestionWithoutWaitingBetween)
{
    constexpr int questions = 300;
    QObject screenReaders;
    std::atomic<bool> inPause = true;
    std::atomic<bool> done = false;
    int answeredInPause = 0;
    std::thread asker([&] {
        for (int i = 0; i < questions; ++i) {
            std::promise<void> answer;
            QMetaObject::invokeMethod(
                &screenReaders,
                [&] {
                    answeredInPause += inPause ? 1 : 0;
                    answer.set_value();
                },
                Qt::QueuedConnection);
            answer.get_future().wait();
        }
        done = true;
    });
    sleepAnswering(1000ms, {&screenReaders});
    inPause = false;
    while (!done)
        QCoreApplication::sendPostedEvents(&screenReaders, QEvent::MetaCall);
    asker.join();
    EXPECT_EQ(answeredInPause, questions);
}

// Without a screen reader the pause answers nobody and still lasts.
TEST(BlockingSleep, WithoutAScreenReaderRunsNothingForItsTime)
{
    Receiver program;
    QMetaObject::invokeMethod(&program, [&] { program.ran.push_back("queued call"); }, Qt::QueuedConnection);
    const auto start = std::chrono::steady_clock::now();
    blockingSleep(100ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_EQ(program.ran, std::vector<std::string>{});
    QCoreApplication::processEvents();
    EXPECT_EQ(program.ran, std::vector<std::string>{"queued call"});
}

} // namespace
} // namespace quorvexr

#include "blocking_sleep_test.moc"
