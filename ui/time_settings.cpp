// SPDX-License-Identifier: MIT
#include "time_settings.h"

namespace quorvexr {

// Scans a time format for its first unquoted run of h or H and takes both settings from there; a
// locale's long format goes through the same scan.
TimeSettings timeSettingsFromFormat(const QString& format)
{
    TimeSettings settings;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A doubled quote toggles twice and so leaves the state as it was.
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted || (c != u'h' && c != u'H'))
            continue;
        qsizetype end = i;
        while (end < format.size() && format[end] == c)
            ++end;
        settings.leadingZeroHour = end - i >= 2;
        if (end < format.size()) {
            const QChar separator = format[end];
            // In "H'h'mm" the quote is refused, so the default separator stays while the single H
            // still sets leadingZeroHour to false.
            if (!separator.isLetterOrNumber() && !separator.isSpace() && separator != u'\'' && separator.isPrint())
                settings.separator = QString(separator).toStdString();
        }
        return settings;
    }
    return TimeSettings{};
}

TimeSettings timeSettingsOf(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return TimeSettings{};
    return timeSettingsFromFormat(locale.timeFormat(QLocale::LongFormat));
}

} // namespace quorvexr
