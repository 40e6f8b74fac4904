// SPDX-License-Identifier: MIT
// A report as a tree of named figures, written either as aligned text for a
// person or as one JSON object; both come from the same tree, so the two
// formats always hold the same figures under the same names.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fraction.h"

namespace quorvexr::odds {

struct ReportValue {
    std::string text; // for the text report
    std::string json; // a JSON value

    static ReportValue count(std::uint64_t n);
    // An exact figure: "n/d (decimal)" in text; {"exact": "n/d", "decimal": d} in JSON.
    static ReportValue exact(const Fraction& value);
    // A figure as its decimal only, exact when it ends within ten places:
    // money, shares.
    static ReportValue decimal(const Fraction& value);
    // A figure that is not exact (a standard deviation, a bound), to 4 decimals.
    static ReportValue approximate(double value);
    static ReportValue word(const std::string& text);
    static ReportValue flag(bool value);
    static ReportValue none(const std::string& why);
};

class ReportGroup {
public:
    void add(std::string key, std::string label, ReportValue value);
    ReportGroup& group(std::string key, std::string label);

    void writeText(std::ostream& out) const;
    void writeJson(std::ostream& out) const;

private:
    struct Entry {
        std::string key;
        std::string label;
        ReportValue value;
        std::unique_ptr<ReportGroup> group; // set for a group, instead of the value
    };

    void writeText(std::ostream& out, int indent) const;
    void writeJson(std::ostream& out, int indent) const;

    std::vector<Entry> entries_;
};

} // namespace quorvexr::odds
