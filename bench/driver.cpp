// SPDX-License-Identifier: MIT
// Runs every benchmark, the program's window beside its baseline, and prints
// the table of figures in Markdown.
//
//   bench_driver [--runs N] [--idle-seconds S] [--clicks N] [--ticks N] [--display :N]
//
// --display names a running X server (Xvfb) for the start-up and memory
// figures under xcb; without it those run under the offscreen platform only.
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

struct Options {
    int runs = 30;
    int idleSeconds = 20;
    int clicks = 1000;
    int ticks = 64;
    std::string display;
};

struct Row {
    std::string figure, subject, baseline, ratio, target, met;
};

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

const char* yesNo(bool met) { return met ? "yes" : "**no**"; }

fs::path here() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string tool(const char* name) { return (here() / name).string(); }

Env platform(const std::string& name, const std::string& display)
{
    Env env{{"QT_QPA_PLATFORM", name}};
    if (name == "xcb")
        env["DISPLAY"] = display;
    return env;
}

// Start-up and peak memory, runs of the two probes taking turns.
void startupFigures(const Options& options, const std::string& name, std::vector<Row>& rows)
{
    const Env env = platform(name, options.display);
    const std::vector<std::string> real{tool("bench_window_probe"), "startup"};
    const std::vector<std::string> bare{tool("bench_bare_probe"), "startup"};
    bench::run(real, env); // fills the page cache for both
    bench::run(bare, env);
    std::vector<double> realMs, bareMs, realKiB, bareKiB;
    for (int i = 0; i < options.runs; ++i) {
        // Each goes first half of the time.
        const bool realFirst = i % 2 == 0;
        const Report a = bench::run(realFirst ? real : bare, env);
        const Report b = bench::run(realFirst ? bare : real, env);
        const Report& r = realFirst ? a : b;
        const Report& s = realFirst ? b : a;
        realMs.push_back(r.at("first_frame_ns") / 1e6);
        bareMs.push_back(s.at("first_frame_ns") / 1e6);
        realKiB.push_back(r.at("peak_rss_kib"));
        bareKiB.push_back(s.at("peak_rss_kib"));
    }
    const double ratio = bench::median(realMs) / bench::median(bareMs);
    rows.push_back({"1. start-up to first frame, " + name + " (median ms)", format("%.1f", bench::median(realMs)),
                    format("%.1f", bench::median(bareMs)), format("%.2f", ratio), "≤ 1.3", yesNo(ratio <= 1.3)});
    const double extraMiB = (bench::median(realKiB) - bench::median(bareKiB)) / 1024;
    rows.push_back({"2. peak RSS after start-up, " + name + " (median MiB)",
                    format("%.1f", bench::median(realKiB) / 1024), format("%.1f", bench::median(bareKiB) / 1024),
                    format("%.2f", bench::median(realKiB) / bench::median(bareKiB)) + format(" (+%.1f MiB)", extraMiB),
                    "≤ +5 MiB", yesNo(extraMiB <= 5)});
}

// Idle cost: both probes idle at the same time, three times over, and
// beside them the real window with two markers shown.
void idleFigures(const Options& options, std::vector<Row>& rows)
{
    const Env env = platform("offscreen", "");
    const std::string seconds = std::to_string(options.idleSeconds);
    const double t = options.idleSeconds;
    struct Series {
        std::vector<double> paints, timers, cpuMsPerMinute;
        void add(const Report& r, double seconds)
        {
            paints.push_back(r.at("paints") / seconds);
            timers.push_back(r.at("timer_events") / seconds);
            cpuMsPerMinute.push_back(r.at("cpu_ns") / 1e6 / seconds * 60);
        }
    } real, bare, animated;
    for (int i = 0; i < 3; ++i) {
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
    const double perBeat = 1000.0 / 65;
    rows.push_back({"3. idle paints per second", format("%.2f", paints), format("%.2f", bench::median(bare.paints)),
                    "–", "0", yesNo(paints == 0)});
    rows.push_back({"3. idle timer wake-ups per second", format("%.1f", timers),
                    format("%.1f", bench::median(bare.timers)), "–", "0", yesNo(timers == 0)});
    rows.push_back({"3. idle CPU time (ms per minute, " + seconds + " s runs)", format("%.1f", cpu),
                    format("%.1f", bareCpu), bareCpu > 0 ? format("%.2f", cpu / bareCpu) : "–", "≤ 2",
                    yesNo(cpu <= 2 * bareCpu)});
    rows.push_back({"3. timer wake-ups per second, two markers shown (baseline: one per 65 ms)",
                    format("%.1f", animatedTimers), format("%.1f", perBeat), format("%.2f", animatedTimers / perBeat),
                    "≈ 1", yesNo(animatedTimers > 0.95 * perBeat && animatedTimers < 1.05 * perBeat)});
    const double animatedCpu = bench::median(animated.cpuMsPerMinute);
    rows.push_back({"3. CPU time, two markers shown (ms per minute)", format("%.1f", animatedCpu),
                    format("%.1f", bareCpu), bareCpu > 0 ? format("%.2f", animatedCpu / bareCpu) : "–", "–", "–"});
}

// Instructions of the measured ticks, from callgrind's totals line.
double callgrindInstructions(const std::vector<std::string>& command, Report& report)
{
    const fs::path out = fs::temp_directory_path() / ("bench-callgrind-" + std::to_string(getpid()) + ".out");
    std::vector<std::string> full{"/usr/bin/valgrind", "-q", "--tool=callgrind", "--instr-atstart=no",
                                  "--callgrind-out-file=" + out.string()};
    full.insert(full.end(), command.begin(), command.end());
    report = bench::run(full, platform("offscreen", ""));
    std::ifstream in(out);
    double instructions = -1;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("totals:", 0) == 0)
            instructions = std::strtod(line.c_str() + 7, nullptr);
    fs::remove(out);
    if (instructions < 0)
        throw std::runtime_error("no totals in callgrind's output");
    return instructions;
}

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
        rows.push_back({label + ": area repainted (px; baseline: painted rects)", format("%.0f", area),
                        format("%.0f", markers), format("%.2f", area / markers), "= painted rects",
                        yesNo(area == markers)});
        const double share = ir / fullIr;
        rows.push_back({label + ": instructions (baseline: full repaint)", format("%.0f", ir), format("%.0f", fullIr),
                        format("%.1f %%", share * 100), shown == 2 ? "≤ 5 %" : "–",
                        shown == 2 ? yesNo(share <= 0.05) : "–"});
    }
}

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
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const char* value = argv[i + 1];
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
        else
            throw std::invalid_argument("unknown option " + flag);
    }
    if (argc % 2 == 0)
        throw std::invalid_argument("every option takes a value");
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    try {
        const Options options = parse(argc, argv);
        std::vector<Row> rows;
        const std::vector<std::pair<const char*, std::function<void()>>> steps{
            {"start-up and memory, offscreen", [&] { startupFigures(options, "offscreen", rows); }},
            {"start-up and memory, Xvfb",
             [&] {
                 if (!options.display.empty())
                     startupFigures(options, "xcb", rows);
             }},
            {"idle cost", [&] { idleFigures(options, rows); }},
            {"animation cost (callgrind)", [&] { tickFigures(options, rows); }},
            {"click to screen", [&] { clickFigures(options, rows); }},
        };
        for (const auto& [what, step] : steps) {
            std::fprintf(stderr, "bench: %s...\n", what);
            step();
        }
        printTable(rows);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
