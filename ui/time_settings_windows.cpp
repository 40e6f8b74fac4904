// SPDX-License-Identifier: MIT
// The two regional settings of the time stamp as Windows reports them; the
// window reads them again when Windows announces a change
// (native_window_windows.cpp forwards the notice).
#include "time_settings.h"

#include <windows.h>

namespace quorvexr {

TimeSettings systemTimeSettings()
{
    TimeSettings settings;
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, separator, 8) > 1)
        settings.separator = QString::fromWCharArray(separator).toStdString();
    DWORD leadingZero = 0;
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_ITLZERO | LOCALE_RETURN_NUMBER,
                        reinterpret_cast<LPWSTR>(&leadingZero), sizeof leadingZero / sizeof(wchar_t))
        > 0)
        settings.leadingZeroHour = leadingZero == 1;
    return settings;
}

} // namespace quorvexr
