#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the README's quick loop after a one-line edit of engine/messages.h:
# each run edits a comment line of it, then runs
# `cmake --build --preset quick && ctest --preset quick` in a built build/ and times
# both together; prints each run's seconds and their median. The header is
# given back as it was at the end. Choose the cores with taskset, as in
# `taskset -c 0-7 bench/quick_loop.sh`.
# Usage: bench/quick_loop.sh [RUNS]   (default 3)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-3}
cd "$root"
[[ -f build/build.ninja ]] || { echo "quick_loop: build/ is not built yet (./run.sh or tools/test-preset.sh default)" >&2; exit 1; }
header=engine/messages.h
saved=$(mktemp)
cp "$header" "$saved"
trap 'cp "$saved" "$header"; rm -f "$saved"' EXIT
# Up to date before the first edit, so that each run rebuilds what the edit alone touches.
cmake --build --preset quick >/dev/null
times=()
for run in $(seq "$runs"); do
    sed -i "2s/.*/\/\/ The texts the round writes into the message box (edit $run)./" "$header"
    start=$(date +%s.%N)
    (cmake --build --preset quick && ctest --preset quick) >/dev/null
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
    printf 'run %d: %.1f s\n' "$run" "${times[-1]}"
done
printf 'median of %d: %.1f s\n' "$runs" "$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(( (runs + 1) / 2 ))p")"
