#!/usr/bin/env bash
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
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [[ -s $display_file ]] && break; sleep 0.1; done
[[ -s $display_file ]] || { echo "bench: Xvfb did not start" >&2; exit 1; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "command: bench/run.sh $*"
"$build/bench/bench_driver" --display ":$(head -1 "$display_file")" "${args[@]}"
# quorvexr-odds needs no display: whole runs against a bare loop of its generator.
"$build/bench/bench_odds_speed"
