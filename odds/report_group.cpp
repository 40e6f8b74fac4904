// SPDX-License-Identifier: MIT
#include "report_group.h"

#include <charconv>
#include <cmath>

#include "utf8.h"

namespace quorvexr::odds {

namespace {

// A JSON string; bytes that are not UTF-8 (a file name may hold any) become
// U+FFFD, so that the whole stays valid JSON.
std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (char c : Utf8::replacingInvalid(text)) {
        if (c == '"' || c == '\\')
            result += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            result += "\\u00";
            result += hex[(c >> 4) & 0xF];
            result += hex[c & 0xF];
            continue;
        }
        result += c;
    }
    return result + '"';
}

constexpr std::size_t labelColumn = 36;
constexpr int decimalPlaces = 10;

} // namespace

ReportValue ReportValue::count(std::uint64_t n) { return {std::to_string(n), std::to_string(n)}; }

ReportValue ReportValue::decimal(const Fraction& value)
{
    const std::string decimal = value.toDecimal(decimalPlaces);
    return {decimal, decimal};
}

ReportValue ReportValue::exact(const Fraction& value)
{
    const std::string decimal = value.toDecimal(decimalPlaces);
    const std::string fraction = value.toString();
    // Where both spellings agree the text shows the figure once. The JSON keeps both members even
    // then, the fraction as a string and the decimal as a bare number.
    const std::string text = fraction == decimal ? fraction : fraction + " (" + decimal + ")";
    return {text, "{\"exact\": " + quoted(fraction) + ", \"decimal\": " + decimal + "}"};
}

ReportValue ReportValue::approximate(double value)
{
    char buffer[64];
    // to_chars is exact and the same everywhere, unlike the C library's printf.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4).ptr;
    std::string text(buffer, end);
    // A small negative such as -0.00003 rounds to "-0.0000"; dropping the first character leaves a
    // plain zero.
    if (text == "-0.0000")
        text.erase(0, 1);
    return {text, text};
}

// A word may come from outside (a log's name): the text report shows it as one printable line.
ReportValue ReportValue::word(const std::string& text) { return {Utf8::printable(text), quoted(text)}; }

ReportValue ReportValue::flag(bool value) { return {value ? "yes" : "no", value ? "true" : "false"}; }

// The reason reaches the text report only; a script reading the JSON finds null.
ReportValue ReportValue::none(const std::string& why) { return {why, "null"}; }

void ReportGroup::add(std::string key, std::string label, ReportValue value)
{
    // Both writers go through entries_ in the order of adding. The null pointer marks the entry as
    // a value.
    entries_.push_back({std::move(key), std::move(label), std::move(value), nullptr});
}

// The returned reference stays good while more entries are added: the child lives on the heap, and
// a growing vector moves only the pointer to it. It ends with this group.
ReportGroup& ReportGroup::group(std::string key, std::string label)
{
    entries_.push_back({std::move(key), std::move(label), {}, std::make_unique<ReportGroup>()});
    return *entries_.back().group;
}

void ReportGroup::writeText(std::ostream& out) const { writeText(out, 0); }

void ReportGroup::writeText(std::ostream& out, int indent) const
{
    const std::string margin(static_cast<std::size_t>(indent), ' ');
    for (const Entry& entry : entries_) {
        if (entry.group) {
            out << margin << entry.label << '\n';
            entry.group->writeText(out, indent + 2);
            continue;
        }
        // Labels may hold UTF-8 (an en dash); alignment counts characters, not bytes.
        const std::size_t used = margin.size() + Utf8::characters(entry.label);
        // The margin counts towards the column, so values line up at every depth: a margin of 2
        // and a label of 10 characters get 24 spaces, which puts the value after 36. A label that
        // reaches the column or passes it still gets one space.
        out << margin << entry.label << std::string(used < labelColumn ? labelColumn - used : 1, ' ')
            << entry.value.text << '\n';
    }
}

void ReportGroup::writeJson(std::ostream& out) const
{
    writeJson(out, 0);
    // Written here and not in the recursive overload, so that a nested object is followed directly
    // by its comma or closing brace.
    out << '\n';
}

void ReportGroup::writeJson(std::ostream& out, int indent) const
{
    const std::string inner(static_cast<std::size_t>(indent) + 2, ' ');
    out << '{';
    bool first = true;
    for (const Entry& entry : entries_) {
        // The comma goes before each entry but the first, since JSON allows none after the last.
        out << (first ? "\n" : ",\n") << inner << quoted(entry.key) << ": ";
        first = false;
        if (entry.group)
            entry.group->writeJson(out, indent + 2);
        else
            out << entry.value.json;
    }
    // The closing brace stands at the object's own indent, two less than its keys. A group without
    // entries still gives a valid object, its braces on two lines.
    out << '\n' << std::string(static_cast<std::size_t>(indent), ' ') << '}';
}

} // namespace quorvexr::odds
