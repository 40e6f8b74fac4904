// SPDX-License-Identifier: MIT
#include "process_stats.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace bench {

namespace {

std::int64_t clockNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Field 22 of /proc/self/stat is the start time in clock ticks since boot.
// The command name (field 2) may hold spaces, so count from its closing bracket.
std::int64_t kernelStartNs()
{
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) { }
    const double ticks = std::stod(field);
    const std::int64_t sinceBoot = std::int64_t(ticks * 1e9 / double(sysconf(_SC_CLK_TCK)));
    // Boot time and monotonic time differ by the time spent suspended.
    return sinceBoot - (clockNs(CLOCK_BOOTTIME) - clockNs(CLOCK_MONOTONIC));
}

} // namespace

std::int64_t monotonicNs() { return clockNs(CLOCK_MONOTONIC); }

std::int64_t processStartNs()
{
    if (const char* stamp = std::getenv("BENCH_T0_NS"); stamp && *stamp)
        return std::strtoll(stamp, nullptr, 10);
    return kernelStartNs();
}

std::int64_t cpuTimeNs() { return clockNs(CLOCK_PROCESS_CPUTIME_ID); }

std::int64_t threadCpuTimeNs() { return clockNs(CLOCK_THREAD_CPUTIME_ID); }

long peakRssKiB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace bench
