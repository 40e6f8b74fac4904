// SPDX-License-Identifier: MIT
// Odd locale time formats: whatever cannot be read, or makes no sense as a
// setting, gives the default (no leading zero on the hour, ":"). Each of the
// two settings is judged on its own: "HHmmss" has a readable leading zero
// but no separator.
#include <gtest/gtest.h>

#include "time_settings.h"

namespace quorvexr {
namespace {

struct Row {
    const char16_t* format;
    bool leadingZero;
    const char* separator;
};

void check(const Row& r)
{
    const QString format = QString::fromUtf16(r.format);
    const TimeSettings got = timeSettingsFromFormat(format);
    EXPECT_EQ(got.leadingZeroHour, r.leadingZero) << "format \"" << format.toStdString() << "\"";
    EXPECT_EQ(got.separator, r.separator) << "format \"" << format.toStdString() << "\"";
}

TEST(TimeSettingsFromFormat, OddFormatsGiveTheDefaults)
{
    const Row rows[] = {
        {u"", false, ":"},
        {u"ap", false, ":"}, // no hour at all
        {u"AP", false, ":"},
        {u"mm:ss", false, ":"},  // no hour
        {u"'HH'mm", false, ":"}, // the hour letters are quoted text
        {u"'HH:mm:ss'", false, ":"},
        {u"'HH", false, ":"},   // an unclosed quote runs to the end
        {u"HHmmss", true, ":"}, // leading zero, but no separator
        {u"h", false, ":"},     // a lone hour
        {u"HH", true, ":"},
        {u"H h", false, ":"}, // a blank is no separator
        {u"H\tmm", false, ":"},
        {u"H\u00a0mm", false, ":"},       // nor a no-break space
        {u"H\u0001mm", false, ":"},       // nor a control character
        {u"H\U0001F600mm", false, ":"},   // nor half of a surrogate pair
        {u"Hmm", false, ":"},             // a letter is no separator
        {u"H\u6642mm\u5206", false, ":"}, // 時 and 分 are letters: no separator
        {u"HH 'h' mm", true, ":"},        // fr_CA style: the separator is quoted text around a letter
        {u"HH'h'mm", true, ":"},
    };
    for (const Row& r : rows)
        check(r);
}

TEST(TimeSettingsFromFormat, ReadableFormats)
{
    const Row rows[] = {
        {u"HH:mm:ss", true, ":"},
        {u"H:mm:ss", false, ":"},
        {u"h:mm:ss AP", false, ":"},
        {u"hh:mm:ss ap", true, ":"},
        {u"HH.mm.ss", true, "."},
        {u"H.mm", false, "."},
        {u"HH-mm-ss", true, "-"},
        {u"AP h:mm:ss", false, ":"}, // hour after the AM/PM marker
        {u"t HH:mm:ss", true, ":"},
        {u"''HH.mm", true, "."},          // '' is a literal quote, not a quoted stretch
        {u"'o''clock' H.mm", false, "."}, // a quote inside quoted text
        {u"H:", false, ":"},
    };
    for (const Row& r : rows)
        check(r);
}

TEST(TimeSettingsFromFormat, ADigitIsNoSeparator)
{
    // "HH5mm" is not a time format anyone uses; a digit taken as separator
    // turns 9:05:03 into "0950553".
    check({u"HH5mm", true, ":"});
    check({u"H0mm0ss", false, ":"});
}

} // namespace
} // namespace quorvexr
