// SPDX-License-Identifier: MIT
// Sorts mouse presses into first and second presses of a double-click.
//
// A press is the second of a double-click when it follows the previous press
// on the same item with the same button, within the double-click time and
// within 3 pixels of it on each axis. The press after a second press counts
// as a first press again, so a quick triple click gives two clicks.
// Presses are judged by their own timestamps, so presses that queued up while
// the program was busy are sorted as the user made them.
#pragma once

#include <cstdint>
#include <optional>

namespace quorvexr {

class WindowItem;

class ClickClassifier {
public:
    struct Press {
        const WindowItem* item; // the item that took the press
        int button;             // any id that tells the mouse buttons apart
        std::uint64_t time;     // milliseconds, from the event
        int x;
        int y;
    };

    static constexpr int maxDistance = 3;

    // Records the press; true when it is a first press (one that can make a
    // click), false when it is the second press of a double-click. The
    // double-click time is the system's at the moment of this press.
    bool press(const Press& press, int doubleClickMs);

private:
    std::optional<Press> last_;
    bool lastWasFirst_ = false;
};

} // namespace quorvexr
