// SPDX-License-Identifier: MIT
// Reads the two regional settings of the time stamp from the system.
#pragma once

#include <QLocale>
#include <QString>

#include "time_stamp.h"

namespace quorvexr {

// From a Qt time format such as "HH:mm:ss" or "h.mm.ss AP": a leading zero
// when the hour is written with two letters, and the character after the
// hour as the separator (not a letter, digit, blank or quote). Anything
// unreadable gives the defaults.
TimeSettings timeSettingsFromFormat(const QString& format);

// The settings of a locale. The C (POSIX) locale stands for no regional
// setting at all, so it gives the defaults rather than its own "HH:mm:ss".
TimeSettings timeSettingsOf(const QLocale& locale);

// The settings of the system's locale: on Windows the user's regional
// settings as Windows itself reports them, elsewhere Qt's system locale.
// The window reads them again on QEvent::LocaleChange.
TimeSettings systemTimeSettings();

} // namespace quorvexr
