// SPDX-License-Identifier: MIT
// The command line of quorvexr-odds: one table of options, read both by the
// parser and by --help.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>

#include "play_rules.h"

namespace quorvexr::odds {

// A bad command line; the message is one line without the program's name.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ReportFormat { Text, Json, Csv };

struct Options {
    static constexpr std::uint64_t defaultSpins = 1'000'000;
    static constexpr std::uint64_t maxSpins = 1'000'000'000'000;
    // Below it a chart's text leaves its curves too little room.
    static constexpr struct {
        int width;
        int height;
    } smallestChart{400, 300};

    PlayRules rules;
    bool help = false;
    bool version = false;
    bool exact = false;
    std::uint64_t spins = defaultSpins;
    std::uint64_t seed = 1;
    std::optional<std::string> log; // "-" for standard input
    std::optional<std::string> exportPath;
    std::optional<std::string> chartPath;
    int chartWidth = 1200;
    int chartHeight = 600;
    ReportFormat format = ReportFormat::Text;

    // The arguments without the program's name. Throws UsageError.
    static Options parse(std::span<const std::string> args);
    static void printHelp(std::ostream& out);
};

} // namespace quorvexr::odds
