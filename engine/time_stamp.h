// SPDX-License-Identifier: MIT
// The time stamp of the advice messages: local wall-clock time on a 24-hour
// clock, shaped by two regional settings.
#pragma once

#include <functional>
#include <string>

namespace quorvexr {

struct WallTime {
    int hour;   // 0-23
    int minute; // 0-59
    int second; // 0-59
};

// The defaults are what applies when the system's settings cannot be read.
struct TimeSettings {
    bool leadingZeroHour = false; // 09:05:03 instead of 9:05:03
    std::string separator = ":";

    bool operator==(const TimeSettings&) const = default;
};

using Clock = std::function<WallTime()>;

// Hours, minutes and seconds joined by the separator; minutes and seconds
// always have two digits. No AM/PM marker and no fraction, whatever the
// system's own time format says.
std::string formatTimeStamp(const WallTime& time, const TimeSettings& settings);

// The local time of this machine.
WallTime localClock();

} // namespace quorvexr
