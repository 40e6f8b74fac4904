// SPDX-License-Identifier: MIT
// The two regional settings of the time stamp everywhere but on Windows
// (time_settings_windows.cpp asks Windows itself): those of Qt's system
// locale, which Qt keeps up to date itself.
#include "time_settings.h"

namespace quorvexr {

TimeSettings systemTimeSettings() { return timeSettingsOf(QLocale::system()); }

} // namespace quorvexr
