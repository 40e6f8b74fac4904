// SPDX-License-Identifier: MIT
#include "options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <set>
#include <string_view>

#include "ascii_case.h"

namespace quorvexr::odds {

namespace {

// `what` names the value, or the part of it, that the text gives.
template <class Integer>
Integer wholeNumber(std::string_view option, std::string_view text, Integer lowest, Integer highest,
                    std::string_view what = "a whole number")
{
    // The text must be the number and nothing else: from_chars skips no spaces and takes no plus
    // sign, and the check on end refuses leftovers such as the x in "12x". Empty text and a number
    // too large for Integer come back as errors, so value is compared with the bounds only once it
    // has been read.
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest)
        throw UsageError(std::string(option) + " takes " + std::string(what) + " from " + std::to_string(lowest)
                         + " to " + std::to_string(highest) + ", not '" + std::string(text) + "'");
    return value;
}

// A positive amount with at most two decimals, up to a million.
Fraction stakeAmount(std::string_view text)
{
    // Builds the error without throwing it, so that each check below can throw the same message.
    const auto bad = [&] {
        return UsageError("--stake takes an amount above 0 and up to 1000000 with at most two decimals, not '"
                          + std::string(text) + "'");
    };
    // Split at the first point. "2" and "2.50" pass, while ".5" and "2." are refused because a
    // point needs digits on both sides; a second point ends up in the decimals and is refused
    // there.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || decimals.size() > 2 || (point != std::string_view::npos && decimals.empty()))
        throw bad();
    std::int64_t units = 0;
    std::int64_t cents = 0;
    // The limit is tested before each digit is added, so units cannot pass 10000009 and never
    // overflows, however long the text. "10000000" still gets through this loop and is refused by
    // the final check.
    for (char c : whole) {
        if (c < '0' || c > '9' || units > 1'000'000)
            throw bad();
        units = units * 10 + (c - '0');
    }
    // Missing decimals count as zeros, so "2.5" gives 50 cents and "2" gives none.
    for (std::size_t i = 0; i < 2; ++i) {
        const char c = i < decimals.size() ? decimals[i] : '0';
        if (c < '0' || c > '9')
            throw bad();
        cents = cents * 10 + (c - '0');
    }
    // The amount is kept as an exact fraction of cents: "2.5" becomes 250/100. Only here are
    // "0.00" and "1000000.01" refused, as their digits alone are well formed.
    const Fraction amount(units * 100 + cents, 100);
    if (amount.numerator() <= 0 || amount.toDouble() > 1'000'000)
        throw bad();
    return amount;
}

// One row of the table. The functions in it capture nothing, which is what lets them be plain
// function pointers.
struct OptionSpec {
    const char* name;
    // Also decides how parse() reads the option: with nullptr a value is refused, otherwise one is
    // required.
    const char* value; // nullptr for a flag
    const char* help;
    // Gets the option as typed, for its messages, and an empty value for a flag. Throws UsageError
    // for a bad value.
    void (*apply)(Options&, std::string_view option, std::string_view value);
};

// The help lists the options in this order. The size must match the number of rows: a row too few
// would leave an entry with a null name, which findOption() would compare with.
const std::array<OptionSpec, 15> optionTable{{
    {"--spins", "N", "generate N spins, 1 to 10^12 (default 1000000)",
     [](Options& o, std::string_view n, std::string_view v) {
         // The type is spelled out because the bounds 1 and maxSpins have different types, from
         // which none could be deduced.
         o.spins = wholeNumber<std::uint64_t>(n, v, 1, Options::maxSpins);
     }},
    {"--seed", "K", "seed of the generator, 0 to 2^64-1 (default 1)",
     [](Options& o, std::string_view n, std::string_view v) {
         o.seed = wholeNumber<std::uint64_t>(n, v, 0, std::numeric_limits<std::uint64_t>::max());
     }},
    {"--log", "FILE", "play the spins of FILE instead ('-': standard input)",
     [](Options& o, std::string_view, std::string_view v) { o.log = std::string(v); }},
    {"--export", "FILE", "also write the spins played to FILE, in the format of --log ('-': standard output)",
     [](Options& o, std::string_view, std::string_view v) { o.exportPath = std::string(v); }},
    {"--exact", nullptr, "print the exact odds of the way of play instead of playing",
     [](Options& o, std::string_view, std::string_view) { o.exact = true; }},
    {"--wheel", "NAME", "european (0-36, default) or american (0, 00, 1-36), in any case",
     [](Options& o, std::string_view n, std::string_view v) {
         const auto wheel = Wheel::named(v);
         if (!wheel)
             throw UsageError(std::string(n) + " takes european or american, not '" + std::string(v) + "'");
         o.rules.wheel = *wheel;
     }},
    {"--warmup", "W", "spins watched before entering numbers, 0 to 1000 (default 3)",
     [](Options& o, std::string_view n, std::string_view v) { o.rules.warmup = wholeNumber(n, v, 0, 1000); }},
    {"--bet-spins", "B", "spins staked after a bet advice, 1 to 1000 (default 5)",
     [](Options& o, std::string_view n, std::string_view v) { o.rules.betSpins = wholeNumber(n, v, 1, 1000); }},
    {"--stake", "S", "stake of each bet, above 0 and up to 1000000 with at most two decimals (default 1)",
     [](Options& o, std::string_view, std::string_view v) { o.rules.stake = stakeAmount(v); }},
    {"--la-partage", nullptr, "a zero loses half the stake (european wheel only)",
     [](Options& o, std::string_view, std::string_view) { o.rules.laPartage = true; }},
    {"--format", "FORMAT", "text (default), json, or csv (one row per round)",
     [](Options& o, std::string_view n, std::string_view v) {
         // Compared exactly, so "JSON" is refused, unlike the ending of --chart, which may be in
         // any case.
         if (v == "text")
             o.format = ReportFormat::Text;
         else if (v == "json")
             o.format = ReportFormat::Json;
         else if (v == "csv")
             o.format = ReportFormat::Csv;
         else
             throw UsageError(std::string(n) + " takes text, json or csv, not '" + std::string(v) + "'");
     }},
    {"--chart", "FILE.png", "draw the bankrolls over the run as a PNG image (.png in any case)",
     [](Options& o, std::string_view n, std::string_view v) {
         // Five characters at least, so that a name stands before the ending: ".png" alone is
         // refused.
         if (v.size() < 5 || !endsIgnoringAsciiCase(v, ".png"))
             throw UsageError(std::string(n) + " writes a .png file, not '" + std::string(v) + "'");
         o.chartPath = std::string(v);
     }},
    {"--chart-size", "WxH", "size of the chart in pixels, width 400 to 8000 and height 300 to 8000 (default 1200x600)",
     [](Options& o, std::string_view n, std::string_view v) {
         // Split at the first small x. In "1200x600x2" the height would be "600x2", which
         // wholeNumber() refuses, as it does an empty side.
         const std::size_t x = v.find('x');
         if (x == std::string_view::npos)
             throw UsageError(std::string(n) + " takes WIDTHxHEIGHT, such as 1200x600, not '" + std::string(v) + "'");
         o.chartWidth = wholeNumber(n, v.substr(0, x), Options::smallestChart.width, 8000, "a width");
         o.chartHeight = wholeNumber(n, v.substr(x + 1), Options::smallestChart.height, 8000, "a height");
     }},
    {"--help", nullptr, "print this help and exit (also -h, and /? on Windows)",
     [](Options& o, std::string_view, std::string_view) { o.help = true; }},
    {"--version", nullptr, "print the version and exit",
     [](Options& o, std::string_view, std::string_view) { o.version = true; }},
}};

// Needs the full name, with no abbreviations. The result points into the table, so it stays valid;
// nullptr means there is no such option.
const OptionSpec* findOption(std::string_view name)
{
    for (const OptionSpec& spec : optionTable) {
        if (name == spec.name)
            return &spec;
    }
    return nullptr;
}

// The short forms a user tries first: -h, and /? on Windows, where
// programs take it for their help.
const OptionSpec* shortOption(std::string_view arg)
{
#ifdef _WIN32
    if (arg == "/?")
        return findOption("--help");
#endif
    // The row is that of --help itself, so "-h --help" counts as the same option given twice.
    return arg == "-h" ? findOption("--help") : nullptr;
}

// Each pair needs listing from one side only, as the order on the command line plays no part. The
// first conflict in the order of others is the one reported.
void forbid(const std::set<std::string_view>& given, std::string_view option,
            std::initializer_list<std::string_view> others)
{
    if (!given.contains(option))
        return;
    for (std::string_view other : others) {
        if (given.contains(other))
            throw UsageError(std::string(option) + " and " + std::string(other) + " cannot be used together");
    }
}

} // namespace

// Each argument is first applied through the table; the rules between options are checked only
// after the loop, because options may come in any order.
Options Options::parse(std::span<const std::string> args)
{
    Options options;
    // Tells what was given from what is a default: "--spins 1000000" beside --log is refused
    // although it changes nothing. The views point at the names in the table, which outlive the
    // set.
    std::set<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only the first equals sign separates, so "--export=a=b" names the file "a=b". Without
        // one, name is the whole argument.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionSpec* spec = arg.starts_with("--") ? findOption(name) : shortOption(arg);
        if (spec == nullptr)
            throw UsageError(arg.starts_with("-") ? "unknown option '" + std::string(name) + "' (see --help)"
                                                  : "unexpected argument '" + std::string(arg) + "' (see --help)");
        // Recorded under the table's name, not the typed one, so that short forms and the checks
        // after the loop meet the same key.
        if (!given.insert(spec->name).second)
            throw UsageError(std::string(name) + " is given twice");
        std::string_view value;
        if (spec->value == nullptr) {
            if (equals != std::string_view::npos)
                throw UsageError(std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            // This form takes any text, even one that begins with "--" or is empty; whether it
            // will do is left to the option's apply.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // A value that looks like an option is one whose value was left
            // out ("--export --exact"); a file named so is "./--exact".
            value = args[++i];
        } else {
            throw UsageError(std::string(name) + " needs a value: " + spec->name + ' ' + spec->value);
        }
        spec->apply(options, name, value);
    }
    // Help and version skip the rules between options, so "--help --exact --seed 2" still prints
    // the help. Errors found in the loop, such as an unknown option, have already been thrown.
    if (options.help || options.version)
        return options;

    forbid(given, "--exact", {"--spins", "--seed", "--log", "--export", "--chart", "--chart-size"});
    forbid(given, "--log", {"--spins", "--seed"});
    if (given.contains("--chart-size") && !given.contains("--chart"))
        throw UsageError("--chart-size needs --chart");
    // Looks at the format chosen, not at whether --format was given, since text and json go with
    // --exact.
    if (options.exact && options.format == ReportFormat::Csv)
        throw UsageError("--format csv lists the rounds of a run; --exact has none (use text or json)");
    // Both settings are final only here: --la-partage may come before or after --wheel.
    if (options.rules.laPartage && options.rules.wheel.kind() != Wheel::Kind::European)
        throw UsageError("--la-partage is played on the european wheel only");
    return options;
}

void Options::printHelp(std::ostream& out)
{
    out << "Usage: quorvexr-odds [--spins N] [--seed K] [options]\n"
           "       quorvexr-odds --log FILE [options]\n"
           "       quorvexr-odds --exact [options]\n"
           "Plays quorvexr's advice on an even-money bet over generated or logged spins,\n"
           "or computes its exact odds, and reports what it costs.\n\n";
    // Each option's text in a column of its own, wrapped at a word to fit
    // an 80-column console.
    constexpr std::size_t textColumn = 24;
    constexpr std::size_t width = 80;
    for (const OptionSpec& spec : optionTable) {
        std::string line = std::string("  ") + spec.name;
        if (spec.value != nullptr)
            line += std::string(" ") + spec.value;
        // Pads to the text column, but leaves at least one space after an option too long for it:
        // 10 characters are filled up to 24, while 30 would become 31.
        line.resize(std::max(line.size() + 1, textColumn), ' ');
        std::string_view text = spec.help;
        bool lineHasWord = false;
        while (!text.empty()) {
            const std::string_view word = text.substr(0, text.find(' '));
            // Drops the word and the space after it. The last word has no space, and min() keeps
            // the removal within the text.
            text.remove_prefix(std::min(text.size(), word.size() + 1));
            // The 1 is the space before the word: on a line of 74 characters a word of 5 just
            // fits, one of 6 goes to the next line. A word too long for the column stays on its
            // line when it is the first there, which avoids printing an empty line.
            if (lineHasWord && line.size() + 1 + word.size() > width) {
                out << line << '\n';
                line.assign(textColumn, ' ');
                lineHasWord = false;
            }
            line += lineHasWord ? std::string(" ").append(word) : std::string(word);
            lineHasWord = true;
        }
        // The loop prints a line only when the next word does not fit, so the last one is still
        // waiting here.
        out << line << '\n';
    }
    out << "\nA value that begins with \"--\" is taken for a missing one: give a file named\n"
           "so as ./--name, or as --export=--name.\n"
           "Exit status: 0 done; 1 an output could not be written (the system says why);\n"
           "2 a bad command line or log, a log that cannot be read, or outputs that cannot\n"
           "be kept (two that are one file, one that is the log).\n"
           "\nNo betting system changes the house edge: each even-money stake loses 1/37 of\n"
           "itself on average on a single-zero wheel, 1/19 on a double-zero wheel.\n";
}

} // namespace quorvexr::odds
