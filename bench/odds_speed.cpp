// SPDX-License-Identifier: MIT
// Spins per second of a whole quorvexr-odds run against a bare loop that
// only draws the same number of spins from the same generator and sums
// them. The two take turns, several times each, in one process; the figure
// is the ratio of the medians of their CPU times.
// Usage: bench_odds_speed [SPINS [RUNS]]   (defaults 20000000 and 7)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "odds_command.h"
#include "spin_generator.h"

namespace {

using quorvexr::odds::SpinGenerator;

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The summed spins are printed, so that the loop cannot be left out.
std::uint64_t bareLoop(std::uint64_t spins)
{
    SpinGenerator generator(1, 37);
    std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < spins; ++i)
        sum += generator.next();
    return sum;
}

// The whole tool, as from the command line, with its JSON report kept.
std::size_t fullRun(std::uint64_t spins)
{
    const std::vector<std::string> args{"--spins", std::to_string(spins), "--seed", "1", "--format", "json"};
    std::istringstream in;
    std::ostringstream out, err;
    if (quorvexr::odds::OddsCommand::run(args, in, out, err, false) != 0) {
        std::cerr << err.str();
        std::exit(1);
    }
    return out.str().size();
}

} // namespace

int main(int argc, char* argv[])
{
    const std::uint64_t spins = argc > 1 ? std::stoull(argv[1]) : 20'000'000;
    const int runs = argc > 2 ? std::stoi(argv[2]) : 7;
    std::vector<double> bare, full;
    std::uint64_t checksum = 0;
    for (int run = 0; run < runs; ++run) {
        double start = cpuSeconds();
        checksum += bareLoop(spins);
        bare.push_back(cpuSeconds() - start);
        start = cpuSeconds();
        checksum += fullRun(spins);
        full.push_back(cpuSeconds() - start);
    }
    const double bareRate = static_cast<double>(spins) / median(bare);
    const double fullRate = static_cast<double>(spins) / median(full);
    std::printf("spins per run: %llu, runs of each: %d (checksum %llu)\n", static_cast<unsigned long long>(spins), runs,
                static_cast<unsigned long long>(checksum));
    std::printf("| figure | quorvexr-odds | bare loop | ratio | target | met? |\n");
    std::printf("|---|---|---|---|---|---|\n");
    std::printf("| 6. spins per second, median of CPU time (M/s) | %.1f | %.1f | %.3f | >= 0.25 | %s |\n",
                fullRate / 1e6, bareRate / 1e6, fullRate / bareRate, fullRate / bareRate >= 0.25 ? "yes" : "**no**");
    return 0;
}
