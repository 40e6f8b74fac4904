// SPDX-License-Identifier: MIT
// Clock and resource readings of the running process, for the probes.
#pragma once

#include <cstdint>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: the clock the driver stamps a child's start with.
std::int64_t monotonicNs();

// When this process started, on the monotonic clock. Taken from the
// BENCH_T0_NS variable the driver sets just before it spawns the process;
// without it, from the kernel's start time (only 10 ms resolution).
std::int64_t processStartNs();

// CPU time of all threads of the process so far.
std::int64_t cpuTimeNs();

// CPU time of the calling thread so far.
std::int64_t threadCpuTimeNs();

// Peak resident memory (VmHWM) in KiB; -1 when it cannot be read.
long peakRssKiB();

} // namespace bench
