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
    // Into a buffer of its own: Qt runs threads of its own beside this one,
    // and localtime's shared buffer is not safe among threads.
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &now) != 0)
        return {0, 0, 0};
#else
    if (localtime_r(&now, &local) == nullptr)
        return {0, 0, 0};
#endif
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace quorvexr
