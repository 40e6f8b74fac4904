#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks (Release, into build-release/) and runs them all, then
# prints the table of figures.
# Usage: bench/run.sh [--long] [bench_driver options]
#   --long   idle for 60 s per run instead of 20 s
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-release

args=()
for arg in "$@"; do
    if [[ $arg == --long ]]; then args+=(--idle-seconds 60); else args+=("$arg"); fi
done

"$root/tools/configure.sh" release >/dev/null
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --build "$build" --target bench_all >&2

# A private X server for the xcb figures; it prints its display number when ready.
. "$root/tests/support/private_x.sh"
x_folder=$(mktemp -d)
trap 'kill ${private_x_pid:-} 2>/dev/null; rm -rf "$x_folder"' EXIT
start_private_x "$x_folder" || { echo "bench: no X server" >&2; exit 1; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "command: bench/run.sh $*"
"$build/bench/bench_driver" --display "$private_x_display" "${args[@]}"
# quorvexr-odds needs no display: whole runs against a bare loop of its generator.
"$build/bench/bench_odds_speed"
