#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program's start-up under this machine's Wine in a private
# Xvfb: time from launch until its window is shown, and the peak memory
# (VmHWM) of its process a quarter of a second later, medians of RUNS runs,
# the programs taking turns. "notepad" stands for Wine's own notepad, a
# program that has nothing of Qt. With --fonts the runs see the faces of
# that fontconfig configuration too (Wine finds a machine's fonts through
# fontconfig), in a prefix of their own.
# Wine's font handling and memory are not Windows': read the figures as
# what Wine does, side by side, not as what a player's Windows does.
# Usage: bench/wine_startup.sh [--fonts FONTS.conf] RUNS PROGRAM.exe|notepad...
set -Eeuo pipefail
trap 'echo "wine_startup: line $LINENO failed: $BASH_COMMAND" >&2' ERR
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fonts=
if [[ ${1:-} == --fonts ]]; then
    fonts=$(realpath "$2")
    shift 2
fi
(( $# >= 2 )) || { echo "usage: bench/wine_startup.sh [--fonts FONTS.conf] RUNS PROGRAM.exe|notepad..." >&2; exit 2; }
runs=$1
shift
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export WINEPREFIX=$root/build-release/bench-wine-$("$wine" --version | cut -d' ' -f1)${fonts:+-fonts}
[[ -z $fonts ]] || export FONTCONFIG_FILE=$fonts

. "$root/tests/support/private_x.sh"
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true; kill ${private_x_pid:-} 2>/dev/null; rm -rf "$work"' EXIT
start_private_x "$work" || { echo "wine_startup: no X server" >&2; exit 1; }
export DISPLAY=$private_x_display
if [[ ! -d $WINEPREFIX ]]; then
    DISPLAY= "$wine" wineboot --init >/dev/null 2>&1
    "$wine" winecfg /v win10 >/dev/null 2>&1
fi
# One server for all runs, as on a desktop where Wine already runs.
/usr/lib/wine/wineserver -p
"$wine" cmd /c exit >/dev/null 2>&1 || true

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# Prints "MS KIB" for one run of $1.
one_run() {
    local program=$1 title='^quorvexr$' start pid window=
    [[ $program == notepad ]] && title='Notepad$'
    start=$(now_ms)
    "$wine" "$program" >/dev/null 2>&1 &
    pid=$!
    until window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1) && [[ -n $window ]]; do
        sleep 0.005
    done
    local shown=$(( $(now_ms) - start ))
    sleep 0.25
    # Wine's loader becomes the Windows process: the same process id.
    local hwm
    hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    while xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do sleep 0.01; done
    echo "$shown $hwm"
}

for program in "$@"; do one_run "$program" >/dev/null; done # the first start fills Wine's caches
for (( i = 0; i < runs; i++ )); do
    for program in "$@"; do echo "$program $(one_run "$program")"; done
done > "$work/runs"
echo "| program | window shown (median ms) | peak memory (median MiB) |"
echo "|---|---|---|"
for program in "$@"; do
    awk -v p="$program" '$1 == p {print $2, $3}' "$work/runs" | python3 -c '
import statistics, sys
rows = [line.split() for line in sys.stdin]
ms = statistics.median(int(r[0]) for r in rows)
mib = statistics.median(int(r[1]) for r in rows) / 1024
print(f"| {sys.argv[1]} | {ms:.0f} | {mib:.1f} |")' "$program"
done
