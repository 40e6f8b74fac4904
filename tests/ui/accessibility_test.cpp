// SPDX-License-Identifier: MIT
// The window as screen readers see it, through Qt's accessibility API: the
// children for the items, their names, roles and rectangles, the press
// action, and the events the window sends for them. The offscreen platform
// has no accessibility bridge, so the events are taken from the window's
// event handler; the end-to-end test reads them through AT-SPI.
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pictures.h"
#include "case_names.h"
#include "layout_qrect.h"
#include "messages.h"
#include "stamped_message.h"
#include "window_accessible.h"

namespace quorvexr {
namespace {

using testing_support::hotspotCentre;
using testing_support::WindowTest;

// A second window, clicked with the mouse, to hold the first one against.
class ClickedWindow : public WindowTest {
public:
    using WindowTest::clickNumber;
    using WindowTest::pauses;
    using WindowTest::window;

private:
    void TestBody() override { }
};

class Accessibility : public WindowTest {
protected:
    QAccessibleInterface* tree() { return QAccessible::queryAccessibleInterface(&window); }

    // The children by name; a name given to several children (the two
    // pictures of a side) maps to all of them.
    std::multimap<std::string, QAccessibleInterface*> children()
    {
        std::multimap<std::string, QAccessibleInterface*> byName;
        for (int i = 0; i < tree()->childCount(); ++i) {
            QAccessibleInterface* child = tree()->child(i);
            EXPECT_EQ(tree()->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), tree());
            byName.emplace(child->text(QAccessible::Name).toStdString(), child);
        }
        return byName;
    }
    QAccessibleInterface* child(const std::string& name)
    {
        const auto all = children();
        const auto found = all.find(name);
        return found == all.end() ? nullptr : found->second;
    }
    void pressThroughAction(const std::string& name)
    {
        QAccessibleInterface* button = child(name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(button->actionInterface()) << name;
        EXPECT_EQ(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The click follows from the event loop, then what the click queued
        // (the confirmation of a number); a pause it starts runs its course.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        letPausesPass();
    }
    QRect onScreen(QRect r) { return {window.mapToGlobal(r.topLeft()), r.size()}; }
};

TEST_F(Accessibility, AtStartTheTreeHoldsTheMessageTheNumbersAndReset)
{
    ASSERT_TRUE(tree());
    EXPECT_EQ(tree()->role(), QAccessible::Window);
    EXPECT_EQ(tree()->text(QAccessible::Name), QStringLiteral("quorvexr"));
    const auto all = children();
    EXPECT_EQ(all.size(), 39u); // the message box, RESET and 37 numbers: nothing else is shown

    QAccessibleInterface* message = child(messages::start);
    ASSERT_TRUE(message);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(message->role(), QAccessible::StaticText);
#else
    EXPECT_EQ(message->role(), QAccessible::Notification); // a screen reader reads it as it shows
#endif
    EXPECT_EQ(message->text(QAccessible::Value), QString::fromLatin1(messages::start));
    EXPECT_EQ(message->rect(), onScreen({208, 16, 344, 104}));

    QAccessibleInterface* reset = child("Reset");
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->role(), QAccessible::Button);
    EXPECT_EQ(reset->rect(), onScreen({296, 120, 80, 66}));

    for (int n = 0; n <= 36; ++n) {
        QAccessibleInterface* number = child(std::to_string(n));
        ASSERT_TRUE(number) << n;
        EXPECT_EQ(number->role(), QAccessible::Button) << n;
        // Hotspot 0 reaches past the client area and is cut to it.
        EXPECT_EQ(number->rect(), onScreen(toQRect(layout::hotspots[size_t(n)]) & window.rect())) << n;
    }
    EXPECT_EQ(child("0")->rect().width(), 39);
    const std::pair<int, const char*> colours[] = {{0, "green"},  {1, "red"},  {2, "black"}, {7, "red"},
                                                   {10, "black"}, {19, "red"}, {36, "red"},  {35, "black"}};
    for (const auto& [number, colour] : colours)
        EXPECT_EQ(child(std::to_string(number))->text(QAccessible::Description), QString::fromLatin1(colour)) << number;
    // The window's description is the message it shows.
    EXPECT_EQ(tree()->text(QAccessible::Description), QString::fromLatin1(messages::start));
}

// The children in the order a player reads the window: the message, 0 to
// 36, RESET, then the pictures and markers that show.
TEST_F(Accessibility, TheChildrenComeInReadingOrder)
{
    pressThroughAction("7");
    pressThroughAction("9");
    std::vector<std::string> expected{window.message().toStdString()};
    for (int n = 0; n <= 36; ++n)
        expected.push_back(std::to_string(n));
    expected.push_back("Reset");
    std::vector<std::string> names;
    for (int i = 0; i < tree()->childCount(); ++i)
        names.push_back(tree()->child(i)->text(QAccessible::Name).toStdString());
    ASSERT_GT(names.size(), expected.size());
    EXPECT_EQ(std::vector(names.begin(), names.begin() + std::ptrdiff_t(expected.size())), expected);
    const std::multiset<std::string> rest(names.begin() + std::ptrdiff_t(expected.size()), names.end());
    EXPECT_EQ(rest, (std::multiset<std::string>{"Hand: bet on 1 to 18", "Money: bet on 1 to 18", "Number 7 marked",
                                                "Number 9 marked"}));
}

TEST_F(Accessibility, PressingSevenThenNineByActionGivesTheLowAdviceAndItsPictures)
{
    pressThroughAction("7");
    pressThroughAction("9");
    EXPECT_EQ(window.round().state(), (RoundState{7, 9, 16, 1}));
    const std::string advice = testing_support::stamped(messages::betLow).toStdString();
    ASSERT_TRUE(child(advice));
    EXPECT_EQ(child(advice)->text(QAccessible::Value).toStdString(), advice);

    const auto all = children();
    EXPECT_EQ(all.size(), 43u);
    EXPECT_EQ(all.count("Hand: bet on 1 to 18"), 1u);
    EXPECT_EQ(all.count("Money: bet on 1 to 18"), 1u);
    EXPECT_EQ(all.count("Hand: bet on 19 to 36") + all.count("Money: bet on 19 to 36"), 0u);
    for (const char* name : {"Number 7 marked", "Number 9 marked"}) {
        ASSERT_EQ(all.count(name), 1u) << name;
        EXPECT_EQ(child(name)->role(), QAccessible::Graphic);
        EXPECT_FALSE(child(name)->actionInterface());
    }
    EXPECT_EQ(child("Number 7 marked")->rect(), onScreen(window.marker(7).rect()));
    // The money pile reaches below the client area and is cut to it.
    for (auto [it, end] = all.equal_range("Money: bet on 1 to 18"); it != end; ++it)
        EXPECT_LE(it->second->rect().bottom(), window.mapToGlobal(QPoint(0, window.height() - 1)).y());

    // The markers and pictures leave the tree when RESET is pressed.
    pressThroughAction("Reset");
    EXPECT_EQ(window.round().state(), RoundState{});
    EXPECT_EQ(children().size(), 39u);
    EXPECT_FALSE(child("Number 7 marked"));
}

// The press action does what a left click on the same button does, in every state of the round.
TEST_F(Accessibility, ThePressActionDoesWhatALeftClickDoes)
{
    for (const std::vector<int>& numbers : {std::vector{7, 9}, std::vector{25}, std::vector{4, 5, 19}, std::vector{0},
                                            std::vector{3, 0}, std::vector{36, 7, 0}}) {
        ClickedWindow clicked;
        pauses.clear();
        for (int n : numbers) {
            clicked.clickNumber(n);
            pressThroughAction(std::to_string(n));
        }
        EXPECT_EQ(window.round().state(), clicked.window.round().state());
        EXPECT_EQ(window.message(), clicked.window.message());
        EXPECT_EQ(pauses, clicked.pauses);
        pressThroughAction("Reset");
    }
}

// The action only queues the click: a screen reader waiting in it goes on
// at once. A press while the pause after zero runs is handled after it, as
// a mouse click is.
TEST_F(Accessibility, ThePressActionReturnsBeforeTheClickWhichFollowsFromTheEventLoop)
{
    const QString pressed = QAccessibleActionInterface::pressAction();
    child("7")->actionInterface()->doAction(pressed);
    EXPECT_FALSE(window.marker(7).isShown());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.marker(7).isShown());

    // The event loop runs during the pause; the press of 9 made in it waits for its end.
    pressThroughAction("Reset");
    clicksDuringPause = {{std::chrono::milliseconds(500), hotspotCentre(9), true}};
    pressThroughAction("0");
    ASSERT_EQ(statesDuringPause.size(), 1u);
    EXPECT_EQ(statesDuringPause[0], RoundState{});
    EXPECT_TRUE(window.marker(9).isShown());
}

// UI Automation's AutomationId and AT-SPI's accessible id name each item by its own name.
TEST_F(Accessibility, EveryItemIsIdentifiedByItsName)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    GTEST_SKIP() << "Qt " << qVersion() << " has no accessible identifier; Qt 6.8 brought it";
#else
    const auto ids = [&] {
        std::vector<std::string> all;
        for (int i = 0; i < tree()->childCount(); ++i)
            all.push_back(tree()->child(i)->text(QAccessible::Identifier).toStdString());
        std::sort(all.begin(), all.end());
        return all;
    };
    std::vector<std::string> expected{"messaggi", "Tastoreset"};
    for (int n = 0; n <= 36; ++n)
        expected.push_back("button" + std::to_string(n));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids(), expected);

    pressThroughAction("7");
    pressThroughAction("9");
    expected.insert(expected.end(), {"dollaro7", "dollaro9", "Tmanoqui1", "Tsoldi1"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids(), expected);

    pressThroughAction("Reset");
    pressThroughAction("25");
    std::vector<std::string> high = ids();
    for (const char* name : {"dollaro25", "Tmanoqui2", "Tsoldi2"})
        EXPECT_EQ(std::count(high.begin(), high.end(), name), 1) << name;
    EXPECT_EQ(std::adjacent_find(high.begin(), high.end()), high.end()) << "an id is given twice";
#endif
}

TEST_F(Accessibility, ThePointFindsTheTopmostChild)
{
    EXPECT_EQ(tree()->childAt(window.mapToGlobal(hotspotCentre(7)).x(), window.mapToGlobal(hotspotCentre(7)).y()),
              child("7"));
    const QPoint onBackground = window.mapToGlobal(QPoint(20, 20));
    EXPECT_EQ(tree()->childAt(onBackground.x(), onBackground.y()), nullptr);
    pressThroughAction("7");
    const QPoint onMarkerOnly = window.mapToGlobal(QPoint(410, 190)); // left of hotspot 7
    EXPECT_EQ(tree()->childAt(onMarkerOnly.x(), onMarkerOnly.y()), child("Number 7 marked"));
}

// An event as the window sent it, with what its interface said then.
struct Heard {
    QAccessible::Event type;
    QAccessibleInterface* source;
    bool hasObject;
    QString name;
    bool inTree;
    QString announced;
    bool polite = false;
};

// Every event the window sends, taken where it would go to Qt.
class AccessibilityEvents : public Accessibility {
protected:
    AccessibilityEvents()
    {
        WindowAccessible::setEventHandler([this](QAccessibleEvent& event) {
            QAccessibleInterface* source = event.accessibleInterface();
            ASSERT_TRUE(source);
            Heard h{event.type(),
                    source,
                    event.object() != nullptr,
                    source->text(QAccessible::Name),
                    tree()->indexOfChild(source) >= 0,
                    {}};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            if (event.type() == QAccessible::Announcement) {
                const auto& announcement = static_cast<const QAccessibleAnnouncementEvent&>(event);
                h.announced = announcement.message();
                h.polite = announcement.politeness() == QAccessible::AnnouncementPoliteness::Polite;
            }
#endif
            heard.push_back(h);
        });
    }
    ~AccessibilityEvents() override { WindowAccessible::setEventHandler({}); }

    void press(const std::string& name)
    {
        heard.clear();
        pressThroughAction(name);
    }
    std::vector<Heard> heardOf(QAccessible::Event type) const
    {
        std::vector<Heard> of;
        std::copy_if(heard.begin(), heard.end(), std::back_inserter(of),
                     [&](const Heard& h) { return h.type == type; });
        return of;
    }
    std::multiset<std::string> namesOf(QAccessible::Event type) const
    {
        std::multiset<std::string> names;
        for (const Heard& h : heardOf(type))
            names.insert(h.name.toStdString());
        return names;
    }

    std::vector<Heard> heard;
};

std::string stamped(const char* text) { return testing_support::stamped(text).toStdString(); }

// What a press does to the message, and what screen readers hear of it.
struct MessageCase {
    const char* name;
    std::vector<std::string> before; // pressed first, unheard
    std::string pressed;
    std::vector<std::string> messages; // every message the press shows, in order
    // What is announced from Qt 6.8: the number entered, said with the message it brings.
    std::vector<std::string> announced;
};

class NewMessages : public AccessibilityEvents, public ::testing::WithParamInterface<MessageCase> { };

// Each new message changes the message box's name and, from Qt 6.8, is
// announced politely; before, the message box shows anew.
TEST_P(NewMessages, AreNamedAndReadOut)
{
    const MessageCase& c = GetParam();
    for (const std::string& name : c.before)
        pressThroughAction(name);
    press(c.pressed);
    QAccessibleInterface* box = child(window.message().toStdString());
    ASSERT_TRUE(box);

    std::vector<std::string> named;
    for (const Heard& h : heardOf(QAccessible::NameChanged)) {
        EXPECT_EQ(h.source, box);
        named.push_back(h.name.toStdString());
    }
    EXPECT_EQ(named, c.messages);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    std::vector<std::string> announced;
    for (const Heard& h : heardOf(QAccessible::Announcement)) {
        EXPECT_TRUE(h.polite);
        announced.push_back(h.announced.toStdString());
    }
    EXPECT_EQ(announced, c.announced);
#else
    // Before Qt 6.8 the message box, a notification, shows anew with each message.
    std::vector<std::string> shown;
    for (const Heard& h : heardOf(QAccessible::ObjectShow)) {
        EXPECT_EQ(h.source, box);
        shown.push_back(h.name.toStdString());
    }
    EXPECT_EQ(shown, c.messages);
#endif
}

const MessageCase messageCases[] = {
    {"FirstNumber", {}, "7", {}, {"Number 7"}},
    {"LowAdvice", {"7"}, "9", {stamped(messages::betLow)}, {"Number 9. " + stamped(messages::betLow)}},
    {"HighAtOnce", {}, "25", {stamped(messages::betHigh)}, {"Number 25. " + stamped(messages::betHigh)}},
    {"SpinAgain", {"2"}, "4", {stamped(messages::spinAgain)}, {"Number 4. " + stamped(messages::spinAgain)}},
    {"NoNumberWhileLocked", {"7", "9"}, "12", {}, {}},
    {"ZeroNoticeThenReset",
     {},
     "0",
     {messages::zero, stamped(messages::reset)},
     {messages::zero, stamped(messages::reset)}},
    {"ResetAfterAdvice", {"7", "9"}, "Reset", {stamped(messages::reset)}, {stamped(messages::reset)}},
};

INSTANTIATE_TEST_SUITE_P(Table, NewMessages, ::testing::ValuesIn(messageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The markers and pictures join the tree as they show and leave it as they
// hide, each said once, while it is in the tree and once it has left.
TEST_F(AccessibilityEvents, ShownItemsJoinAndHiddenOnesLeave)
{
    press("7");
    EXPECT_EQ(namesOf(QAccessible::ObjectCreated), std::multiset<std::string>{"Number 7 marked"});
    press("9");
    const std::multiset<std::string> low{"Hand: bet on 1 to 18", "Money: bet on 1 to 18", "Number 9 marked"};
    EXPECT_EQ(namesOf(QAccessible::ObjectCreated), low);
    for (const Heard& h : heardOf(QAccessible::ObjectCreated))
        EXPECT_TRUE(h.inTree) << h.name.toStdString();
    EXPECT_TRUE(heardOf(QAccessible::ObjectDestroyed).empty());

    press("Reset");
    EXPECT_TRUE(heardOf(QAccessible::ObjectCreated).empty());
    const std::multiset<std::string> all{"Hand: bet on 1 to 18", "Money: bet on 1 to 18", "Number 7 marked",
                                         "Number 9 marked"};
    EXPECT_EQ(namesOf(QAccessible::ObjectDestroyed), all);
    for (const Heard& h : heardOf(QAccessible::ObjectDestroyed))
        EXPECT_FALSE(h.inTree) << h.name.toStdString();
}

// The items' interfaces have no QObject. Every event from them is one that
// Qt's AT-SPI bridge and its UI Automation plugin handle through the
// interface alone; an alert would have the plugin read the missing object.
TEST_F(AccessibilityEvents, NoEventFromAnItemNeedsAnObject)
{
    std::set<QAccessible::Event> handledThroughTheInterface{QAccessible::NameChanged, QAccessible::ObjectCreated,
                                                            QAccessible::ObjectDestroyed};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    handledThroughTheInterface.insert(QAccessible::Announcement);
#else
    handledThroughTheInterface.insert(QAccessible::ObjectShow);
#endif
    for (const char* name : {"7", "9", "Reset", "25", "0", "3", "0"}) {
        press(name);
        for (const Heard& h : heard) {
            EXPECT_FALSE(h.hasObject) << name;
            EXPECT_TRUE(handledThroughTheInterface.count(h.type))
                << "event " << qAccessibleEventString(h.type) << " from " << h.name.toStdString();
        }
    }
}

} // namespace
} // namespace quorvexr
