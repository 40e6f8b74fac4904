// SPDX-License-Identifier: MIT
#include "time_stamp.h"

#include <ctime>

namespace quorvexr {

namespace {
std::string twoDigits(int value)
{
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}
} // namespace

std::string formatTimeStamp(const WallTime& time, const TimeSettings& settings)
{
    std::string hour = settings.leadingZeroHour ? twoDigits(time.hour) : std::to_string(time.hour);
    return hour + settings.separator + twoDigits(time.minute) + settings.separator + twoDigits(time.second);
}

WallTime localClock()
{
    const std::time_t now = std::time(nullptr);
    // The program has one thread, so the shared buffer of localtime is safe here.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr)
        return {0, 0, 0};
    return {local->tm_hour, local->tm_min, local->tm_sec};
}

} // namespace quorvexr
