// SPDX-License-Identifier: MIT
// Sorts mouse presses into first and second presses of a double-click.
//
// A press is the second of a double-click when it follows the previous press
// on the same item with the same button, within the double-click time and
// within 3 pixels of it on each axis. The press after a second press counts
// as a first press again, so a quick triple click gives two clicks.
// Presses are judged by the time they are handled, not by the time the user
// made them: two presses on the same item that the window held during the
// pause after zero reach it one right after the other and make one
// click, and a press handled long after the one before it is a first press,
// however soon after it the user made it.
#pragma once

#include <chrono>
#include <optional>

namespace quorvexr {

class WindowItem;

class ClickClassifier {
public:
    struct Press {
        const WindowItem* item;                     // the item that took the press
        int button;                                 // any id that tells the mouse buttons apart
        std::chrono::steady_clock::time_point time; // when the press is handled
        int x;
        int y;
    };

    static constexpr int maxDistance = 3;

    // Records the press; true when it is a first press (one that can make a
    // click), false when it is the second press of a double-click. The
    // double-click time is the system's at the moment of this press.
    bool press(const Press& press, std::chrono::milliseconds doubleClickTime);

private:
    std::optional<Press> last_;
    bool lastWasFirst_ = false;
};

} // namespace quorvexr
