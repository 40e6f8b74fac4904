// SPDX-License-Identifier: MIT
// A plain model of the whole window:
// which items are shown, which item takes a press, which presses and
// releases make clicks, and what each click does to the round (the round
// itself is the plain model of round_model.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "effects.h"
#include "round_model.h"

namespace quorvexr::model {

struct Item {
    enum class Kind { Window, Sfondo, Tastoreset, SidePicture, Marker, Messaggi, Hotspot };
    Kind kind = Kind::Window;
    int index = 0; // number of a hotspot or marker; SidePicture value of a side picture

    bool operator==(const Item&) const = default;
};

std::string itemName(const Item& item);

enum class Button { Left, Right, Middle };

class WindowModel {
public:
    WindowModel(int doubleClickMs, StampSettings stamp, std::string startText);

    // The topmost shown item at a point of the client area.
    Item itemAt(int x, int y) const;

    // A press or release as the window gets it; `othersHeld` tells whether
    // any other button is down after the event. `time` is when the window
    // handles the press, in milliseconds.
    void press(Button button, int x, int y, std::uint64_t time, bool othersHeld, const WallTime& now);
    void release(Button button, int x, int y, bool othersHeld, const WallTime& now);

    const RoundModel& round() const { return round_; }
    bool markerShown(int n) const { return markers_[size_t(n - 1)]; }
    bool pictureShown(SidePicture p) const { return pictures_[size_t(p)]; }
    const std::string& message() const { return message_; }
    int pauses() const { return pauses_; }
    int clicks() const { return clicks_; }
    bool resetPressed() const { return resetPressed_; }
    const std::optional<Item>& holder() const { return holder_; }

private:
    void click(const Item& item, const WallTime& now);
    void apply(const std::vector<Effect>& effects);
    bool inside(const Item& item, int x, int y) const;

    struct Press {
        Item item;
        Button button;
        std::uint64_t time;
        int x, y;
        bool first;
    };

    int doubleClickMs_;
    StampSettings stamp_;
    RoundModel round_;
    std::array<bool, 36> markers_{};
    std::array<bool, 4> pictures_{}; // indexed by SidePicture
    std::string message_;
    int pauses_ = 0;
    int clicks_ = 0;
    std::optional<Item> holder_;
    std::optional<Press> last_;
    bool leftCounts_ = false;
    bool resetPressed_ = false;
};

} // namespace quorvexr::model
