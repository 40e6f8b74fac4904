// SPDX-License-Identifier: MIT
// What a round asks the window to show. The window applies each effect at
// once and in the order it arrives.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <variant>

namespace quorvexr {

// The four side pictures: the low side (1-18) stands at the right of the
// table, the high side (19-36) at the left.
enum class SidePicture { Tmanoqui1, Tsoldi1, Tmanoqui2, Tsoldi2 };

struct ShowMarker {
    int number; // 1-36
    bool operator==(const ShowMarker&) const = default;
};
struct HideAllMarkers {
    bool operator==(const HideAllMarkers&) const = default;
};
struct ShowPicture {
    SidePicture picture;
    bool operator==(const ShowPicture&) const = default;
};
struct HidePicture {
    SidePicture picture;
    bool operator==(const HidePicture&) const = default;
};
struct SetMessage {
    std::string text; // replaces the whole text of the message box
    bool operator==(const SetMessage&) const = default;
};
// The round pauses for the duration: whatever was asked before it shows
// throughout, and no click takes effect until the window ends the pause
// (Round::endPause()).
struct Pause {
    std::chrono::milliseconds duration;
    bool operator==(const Pause&) const = default;
};

using Effect = std::variant<ShowMarker, HideAllMarkers, ShowPicture, HidePicture, SetMessage, Pause>;

class EffectSink {
public:
    virtual ~EffectSink() = default;
    virtual void apply(const Effect& effect) = 0;
    // A sink that never reads the message texts says so; a round made with
    // it then sends no SetMessage and never reads its clock, which saves the
    // clock call and the formatting that cost most of a click.
    virtual bool wantsMessages() const { return true; }
};

const char* sidePictureName(SidePicture picture);
std::ostream& operator<<(std::ostream& out, const Effect& effect);

} // namespace quorvexr
