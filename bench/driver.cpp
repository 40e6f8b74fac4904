// SPDX-License-Identifier: MIT
// Runs every benchmark, the program's window beside its baseline, and prints
// the table of figures in Markdown.
//
//   bench_driver [--runs N] [--idle-seconds S] [--clicks N] [--ticks N] [--display :N] [--many-fonts FONTS.CONF]
//                [--startup-only]
//
// --display names a running X server (Xvfb) for the start-up and memory
// figures under xcb; without it those run under the offscreen platform only.
// --many-fonts names a fontconfig configuration with many more faces than
// the machine's: the start-up figures are taken under it too.
// --startup-only leaves out the idle, animation and click figures.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "stats.h"

namespace {

namespace fs = std::filesystem;
using bench::Report;
using Env = std::map<std::string, std::string>;

// What the command line may change. The values here stand for a flag that isn't given, and the
// figure functions take the whole struct by const reference, so only parse() alters it.
struct Options {
    int runs = 30;
    int idleSeconds = 20;
    int clicks = 1000;
    int ticks = 64;
    // Empty means no X server was named, which leaves out the xcb figures altogether.
    std::string display;
    std::string manyFonts;
    bool startupOnly = false;
};

// One line of the printed table, already turned to text: the figures compute and judge with
// unrounded numbers and format them only here. A dash stands in a column that has nothing to show,
// such as the verdict of a figure without a target.
struct Row {
    std::string figure, subject, baseline, ratio, target, met;
};

// The pattern must hold exactly one conversion for a double, since nothing else is passed. Text
// beyond 63 characters is cut off, so patterns stay short; "%%" gives a literal percent sign.
std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

const char* yesNo(bool met) { return met ? "yes" : "**no**"; }

// The folder of the running driver, read from Linux's link to the process's own executable. The
// probes are therefore found beside the driver whatever the current directory is.
fs::path here() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string tool(const char* name) { return (here() / name).string(); }

// The variables that put a child on one Qt platform. Child adds them to the driver's own
// environment, so whatever isn't named here is inherited.
Env platform(const std::string& name, const std::string& display)
{
    Env env{{"QT_QPA_PLATFORM", name}};
    // Only xcb connects to an X server, so the offscreen platform gets no DISPLAY of its own here.
    if (name == "xcb")
        env["DISPLAY"] = display;
    return env;
}

// The fonts the probes see: the machine's own, or many more. Each set has
// a cache folder of its own (XDG_CACHE_HOME), where the program keeps the
// faces its fonts fall back to, as a player's does.
struct Fonts {
    std::string label; // added to the figure's name
    // Merged into the platform's variables by the functions that start the probes.
    Env env;
    fs::path cacheHome;
};

std::vector<Fonts> fontSets(const Options& options, const fs::path& cacheHomes)
{
    // The machine's own fonts come first with an empty label, so their figures keep their plain
    // names.
    std::vector<Fonts> sets{{"", {}, cacheHomes / "machine"}};
    if (!options.manyFonts.empty())
        sets.push_back({", many fonts", {{"FONTCONFIG_FILE", options.manyFonts}}, cacheHomes / "many"});
    // Runs after both sets are in place, so neither is left on the user's real cache folder, where
    // an earlier run's files would change the start-up cost.
    for (Fonts& fonts : sets)
        fonts.env["XDG_CACHE_HOME"] = fonts.cacheHome.string();
    return sets;
}

// The cache folders of one run of the driver, removed with it.
struct CacheHomes {
    // The process id keeps the folders of two drivers running at once apart.
    const fs::path root = fs::temp_directory_path() / ("bench-cache-homes-" + std::to_string(getpid()));
    ~CacheHomes() { fs::remove_all(root); }
};

// Start-up and peak memory, runs of the two probes taking turns.
void startupFigures(const Options& options, const std::string& name, const Fonts& fonts, std::vector<Row>& rows)
{
    Env env = platform(name, options.display);
    // insert() keeps a key that is already there, so the platform's own variables would win over a
    // font set's.
    env.insert(fonts.env.begin(), fonts.env.end());
    const std::vector<std::string> real{tool("bench_window_probe"), "startup"};
    const std::vector<std::string> bare{tool("bench_bare_probe"), "startup"};
    bench::run(real, env); // fills the page cache for both
    bench::run(bare, env);
    std::vector<double> realMs, bareMs, realKiB, bareKiB;
    for (int i = 0; i < options.runs; ++i) {
        // Each goes first half of the time.
        const bool realFirst = i % 2 == 0;
        // The reports are named by turn, not by program: in round 1 the bare probe goes first, so
        // a is its report and b the real window's. The two lines below sort them back into r
        // (real) and s (bare).
        const Report a = bench::run(realFirst ? real : bare, env);
        const Report b = bench::run(realFirst ? bare : real, env);
        const Report& r = realFirst ? a : b;
        const Report& s = realFirst ? b : a;
        // at() throws when a probe's report lacks the key, which ends the driver through the
        // handler in main() instead of counting a missing figure as zero.
        realMs.push_back(r.at("first_frame_ns") / 1e6);
        bareMs.push_back(s.at("first_frame_ns") / 1e6);
        realKiB.push_back(r.at("peak_rss_kib"));
        bareKiB.push_back(s.at("peak_rss_kib"));
    }
    // The ratio of the two medians, not the median of each round's ratio.
    const double ratio = bench::median(realMs) / bench::median(bareMs);
    // A visible window (xcb) within 1.2 times the bare one's time.
    const double target = name == "xcb" ? 1.2 : 1.3;
    // The verdict uses the unrounded ratio: 1.204 prints as 1.20 yet misses a target of 1.2.
    rows.push_back({"1. start-up to first frame, " + name + fonts.label + " (median ms)",
                    format("%.1f", bench::median(realMs)), format("%.1f", bench::median(bareMs)),
                    format("%.2f", ratio), format("≤ %.1f", target), yesNo(ratio <= target)});
    // Memory is judged by the difference, not the ratio, which is printed only for information.
    // Medians of 51200 and 49152 KiB give +2.0 MiB, which meets the target of 3.
    const double extraMiB = (bench::median(realKiB) - bench::median(bareKiB)) / 1024;
    rows.push_back({"2. peak RSS after start-up, " + name + fonts.label + " (median MiB)",
                    format("%.1f", bench::median(realKiB) / 1024), format("%.1f", bench::median(bareKiB) / 1024),
                    format("%.2f", bench::median(realKiB) / bench::median(bareKiB)) + format(" (+%.1f MiB)", extraMiB),
                    "≤ +3 MiB", yesNo(extraMiB <= 3)});
}

// Idle cost: both probes idle at the same time, three times over, and
// beside them the real window with two markers shown.
void idleFigures(const Options& options, std::vector<Row>& rows)
{
    const Env env = platform("offscreen", "");
    const std::string seconds = std::to_string(options.idleSeconds);
    // A double, so that the rates below are not cut to whole numbers.
    const double t = options.idleSeconds;
    // The three runs of one program, each turned into rates so that figures don't depend on the
    // length chosen with --idle-seconds.
    struct Series {
        std::vector<double> paints, timers, cpuMsPerMinute;
        void add(const Report& r, double seconds)
        {
            paints.push_back(r.at("paints") / seconds);
            timers.push_back(r.at("timer_events") / seconds);
            // Nanoseconds to milliseconds, then scaled to a minute: 10,000,000 ns over 20 s is 10
            // ms, or 30 ms per minute.
            cpuMsPerMinute.push_back(r.at("cpu_ns") / 1e6 / seconds * 60);
        }
    } real, bare, animated;
    for (int i = 0; i < 3; ++i) {
        // Constructing a Child starts it, so all three are running before the first finish()
        // waits. Calling finish() right after each constructor would run them one after another,
        // under differing machine load.
        bench::Child realChild({tool("bench_window_probe"), "idle", seconds}, env);
        bench::Child bareChild({tool("bench_bare_probe"), "idle", seconds}, env);
        bench::Child animatedChild({tool("bench_window_probe"), "animate", seconds}, env);
        real.add(realChild.finish(), t);
        bare.add(bareChild.finish(), t);
        animated.add(animatedChild.finish(), t);
    }
    const double paints = bench::median(real.paints);
    const double timers = bench::median(real.timers);
    const double cpu = bench::median(real.cpuMsPerMinute);
    const double bareCpu = bench::median(bare.cpuMsPerMinute);
    const double animatedTimers = bench::median(animated.timers);
    // The rate a single shared 65 ms timer gives, about 15.4 a second. A timer for each of the two
    // markers would come out near twice that.
    const double perBeat = 1000.0 / 65;
    // The median of three runs is exactly zero only when at least two of them had no paint at all,
    // so one stray paint in one run is tolerated. The timer row below works the same way.
    rows.push_back({"3. idle paints per second", format("%.2f", paints), format("%.2f", bench::median(bare.paints)),
                    "–", "0", yesNo(paints == 0)});
    rows.push_back({"3. idle timer wake-ups per second", format("%.1f", timers),
                    format("%.1f", bench::median(bare.timers)), "–", "0", yesNo(timers == 0)});
    // The bare window may use no measurable CPU time, so the ratio is printed only when it can be
    // divided. The verdict multiplies instead, and with a baseline of zero it is met only by zero.
    rows.push_back({"3. idle CPU time (ms per minute, " + seconds + " s runs)", format("%.1f", cpu),
                    format("%.1f", bareCpu), bareCpu > 0 ? format("%.2f", cpu / bareCpu) : "–", "≤ 2",
                    yesNo(cpu <= 2 * bareCpu)});
    // Five percent either side of the beat: roughly 14.6 to 16.2 wake-ups a second pass. Too few
    // fails as well as too many, since the markers would then not be keeping their beat.
    rows.push_back({"3. timer wake-ups per second, two markers shown (baseline: one per 65 ms)",
                    format("%.1f", animatedTimers), format("%.1f", perBeat), format("%.2f", animatedTimers / perBeat),
                    "≈ 1", yesNo(animatedTimers > 0.95 * perBeat && animatedTimers < 1.05 * perBeat)});
    const double animatedCpu = bench::median(animated.cpuMsPerMinute);
    rows.push_back({"3. CPU time, two markers shown (ms per minute)", format("%.1f", animatedCpu),
                    format("%.1f", bareCpu), bareCpu > 0 ? format("%.2f", animatedCpu / bareCpu) : "–", "–", "–"});
}

// Instructions counted by callgrind, from its totals line: of the whole
// process, or from where the program turns counting on.
double callgrindInstructions(const std::vector<std::string>& command, Report& report, bool wholeProcess = false,
                             const Env& extra = {})
{
    // Successive calls reuse this name, which works because they run one at a time and the file is
    // removed after reading.
    const fs::path out = fs::temp_directory_path() / ("bench-callgrind-" + std::to_string(getpid()) + ".out");
    std::vector<std::string> full{"/usr/bin/valgrind", "-q", "--tool=callgrind",
                                  wholeProcess ? "--instr-atstart=yes" : "--instr-atstart=no",
                                  "--callgrind-out-file=" + out.string()};
    // The probe and its arguments follow valgrind's own options; valgrind runs the probe, whose
    // key=value report still arrives on the standard output that Child reads.
    full.insert(full.end(), command.begin(), command.end());
    Env env = platform("offscreen", "");
    env.insert(extra.begin(), extra.end());
    report = bench::run(full, env);
    std::ifstream in(out);
    // No count can be negative, so -1 still standing after the loop means that no totals line was
    // found.
    double instructions = -1;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("totals:", 0) == 0)
            instructions = std::strtod(line.c_str() + 7, nullptr);
    // Done before the check below, so the file is gone even when that throws.
    fs::remove(out);
    if (instructions < 0)
        throw std::runtime_error("no totals in callgrind's output");
    return instructions;
}

// The whole start-up probe under callgrind (process start, first frame and
// the quarter second after it), beside the bare window's; counts do not
// depend on the machine's load, so one run of each is enough. The first
// start finds no list of fallback faces and makes it; later starts read it.
void startupInstructionFigures(const Fonts& fonts, std::vector<Row>& rows)
{
    Report report;
    Env first = fonts.env;
    // A sibling of the set's normal folder, still under the driver's cache root and so removed
    // with it. Keeping it apart leaves the normal folder untouched by the first-start measurement.
    first["XDG_CACHE_HOME"] = fonts.cacheHome.string() + "-first";
    fs::remove_all(first["XDG_CACHE_HOME"]);
    const double firstStart = callgrindInstructions({tool("bench_window_probe"), "startup"}, report, true, first);
    // The count is dropped: this run only leaves the cache filled, so that the next one measures a
    // later start.
    callgrindInstructions({tool("bench_window_probe"), "startup"}, report, true, fonts.env); // makes the list
    const double real = callgrindInstructions({tool("bench_window_probe"), "startup"}, report, true, fonts.env);
    const double bare = callgrindInstructions({tool("bench_bare_probe"), "startup"}, report, true, fonts.env);
    const double ratio = real / bare;
    rows.push_back({"1. start-up instructions, whole probe, offscreen" + fonts.label + " (M)", format("%.1f", real / 1e6),
                    format("%.1f", bare / 1e6), format("%.2f", ratio), "≤ 1.3", yesNo(ratio <= 1.3)});
    rows.push_back({"1. start-up instructions, first start (no list of fallback faces yet), offscreen" + fonts.label +
                        " (M)",
                    format("%.1f", firstStart / 1e6), format("%.1f", bare / 1e6),
                    format("%.2f", firstStart / bare), "–", "–"});
}

// Cost of one animation step, in area and in instructions. Callgrind starts with counting off
// here, so only what bench_ticks switches it on for is counted, and the total is divided by the
// number of ticks. The full repaint is measured once and serves as the baseline for all three
// marker counts.
void tickFigures(const Options& options, std::vector<Row>& rows)
{
    const std::string ticks = std::to_string(options.ticks);
    Report full;
    const double fullIr = callgrindInstructions({tool("bench_ticks"), "full", ticks}, full) / options.ticks;
    for (int shown : {1, 2, 36}) {
        Report r;
        const double ir =
            callgrindInstructions({tool("bench_ticks"), "markers", std::to_string(shown), ticks}, r) / options.ticks;
        const std::string label = "4. tick with " + std::to_string(shown) + (shown == 1 ? " marker" : " markers");
        const double area = r.at("area_per_tick");
        const double markers = r.at("marker_area");
        // Compared exactly, with no tolerance: repainting even one pixel beyond the markers' own
        // rectangles fails.
        rows.push_back({label + ": area repainted (px; baseline: painted rects)", format("%.0f", area),
                        format("%.0f", markers), format("%.2f", area / markers), "= painted rects",
                        yesNo(area == markers)});
        // With 2,000,000 instructions for a full repaint and 90,000 for a tick, the share is
        // 0.045, printed as 4.5 % and within the limit. Only the case of two markers has a limit.
        const double share = ir / fullIr;
        rows.push_back({label + ": instructions (baseline: full repaint)", format("%.0f", ir), format("%.0f", fullIr),
                        format("%.1f %%", share * 100), shown == 2 ? "≤ 5 %" : "–",
                        shown == 2 ? yesNo(share <= 0.05) : "–"});
    }
}

// One run of bench_clicks gives both columns, since it clicks the real and the bare window in turn
// within one process. None of these rows has a target, because click times vary with the machine.
void clickFigures(const Options& options, std::vector<Row>& rows)
{
    const Report r = bench::run({tool("bench_clicks"), std::to_string(options.clicks)}, platform("offscreen", ""));
    rows.push_back({"5. click to screen, median (µs; baseline: bare window)", format("%.0f", r.at("median_us")),
                    format("%.0f", r.at("bare_median_us")), format("%.2f", r.at("median_us") / r.at("bare_median_us")),
                    "–", "–"});
    rows.push_back({"5. click to screen, 99th percentile (µs)", format("%.0f", r.at("p99_us")),
                    format("%.0f", r.at("bare_p99_us")), format("%.2f", r.at("p99_us") / r.at("bare_p99_us")), "–",
                    "–"});
    rows.push_back({"5. click to screen in CPU time, median (µs)", format("%.0f", r.at("cpu_median_us")),
                    format("%.0f", r.at("bare_cpu_median_us")),
                    format("%.2f", r.at("cpu_median_us") / r.at("bare_cpu_median_us")), "–", "–"});
    rows.push_back({"5. click to screen in CPU time, 99th percentile (µs)", format("%.0f", r.at("cpu_p99_us")),
                    format("%.0f", r.at("bare_cpu_p99_us")),
                    format("%.2f", r.at("cpu_p99_us") / r.at("bare_cpu_p99_us")), "–", "–"});
}

// The table goes to standard output while progress and errors go to standard error, so it can be
// redirected into a file by itself. Cells are not escaped, so a figure's text must not contain a
// vertical bar.
void printTable(const std::vector<Row>& rows)
{
    std::printf("| figure | quorvexr | baseline | ratio | target | met? |\n|---|---|---|---|---|---|\n");
    for (const Row& row : rows)
        std::printf("| %s | %s | %s | %s | %s | %s |\n", row.figure.c_str(), row.subject.c_str(), row.baseline.c_str(),
                    row.ratio.c_str(), row.target.c_str(), row.met.c_str());
}

Options parse(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Handled before the value check below because it is the one flag that stands alone.
        if (flag == "--startup-only") {
            options.startupOnly = true;
            continue;
        }
        if (i + 1 == argc)
            throw std::invalid_argument(flag + " takes a value");
        // Steps over the value too, so that the loop goes on with the next flag.
        const char* value = argv[++i];
        if (flag == "--runs")
            options.runs = std::atoi(value);
        else if (flag == "--idle-seconds")
            options.idleSeconds = std::atoi(value);
        else if (flag == "--clicks")
            options.clicks = std::atoi(value);
        else if (flag == "--ticks")
            options.ticks = std::atoi(value);
        else if (flag == "--display")
            options.display = value;
        else if (flag == "--many-fonts")
            options.manyFonts = value;
        else
            throw std::invalid_argument("unknown option " + flag);
    }
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        const Options options = parse(argc, argv);
        // Declared before the steps that refer to its folders, and inside the try block, so the
        // folders are removed both after a normal run and when a step throws.
        const CacheHomes cacheHomes;
        std::vector<Row> rows;
        // Nothing runs yet: the steps are only listed, and the loop below runs them in this order,
        // which is also the order of the table's rows. They capture options, cacheHomes and rows
        // by reference, so those must outlive the list.
        std::vector<std::pair<const char*, std::function<void()>>> steps{
            {"start-up instructions (callgrind)",
             [&] {
                 for (const Fonts& fonts : fontSets(options, cacheHomes.root))
                     startupInstructionFigures(fonts, rows);
             }},
            {"start-up and memory, offscreen",
             [&] {
                 // fontSets() derives the same folders from the same root on each call, so these
                 // runs find the caches that the callgrind step has already filled.
                 for (const Fonts& fonts : fontSets(options, cacheHomes.root))
                     startupFigures(options, "offscreen", fonts, rows);
             }},
            {"start-up and memory, Xvfb",
             [&] {
                 for (const Fonts& fonts : fontSets(options, cacheHomes.root))
                     if (!options.display.empty())
                         startupFigures(options, "xcb", fonts, rows);
             }},
        };
        const std::vector<std::pair<const char*, std::function<void()>>> later{
            {"idle cost", [&] { idleFigures(options, rows); }},
            {"animation cost (callgrind)", [&] { tickFigures(options, rows); }},
            {"click to screen", [&] { clickFigures(options, rows); }},
        };
        if (!options.startupOnly)
            steps.insert(steps.end(), later.begin(), later.end());
        for (const auto& [what, step] : steps) {
            std::fprintf(stderr, "bench: %s...\n", what);
            step();
        }
        // Reached only when no step threw: after a failure there is an error message and no
        // partial table.
        printTable(rows);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
    // A missed target shows only in the table's last column; the exit status tells whether the
    // benchmarks ran, not whether they met their targets.
    return EXIT_SUCCESS;
}
