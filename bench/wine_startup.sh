#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows program's start-up under this machine's Wine in a private
# Xvfb: time from launch until its window is shown, and the peak memory
# (VmHWM) of its process a quarter of a second later, medians of RUNS runs,
# the programs taking turns. "notepad" stands for Wine's own notepad, a
# program that has nothing of Qt. With --fonts each program also starts
# seeing the faces of that fontconfig configuration (Wine finds a machine's
# fonts through fontconfig), in a prefix of its own, taking turns with its
# start among the machine's faces: the table gives both, their ratio and
# the difference in memory.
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
prefixes=$root/build-release/bench-wine-$("$wine" --version | cut -d' ' -f1)
# The font sets: "machine" and, with --fonts, "fonts", each with its prefix.
sets=(machine)
[[ -z $fonts ]] || sets+=(fonts)
# Points Wine at one set's prefix and fonts.
use_set() {
    if [[ $1 == fonts ]]; then
        export WINEPREFIX=$prefixes-fonts FONTCONFIG_FILE=$fonts
    else
        export WINEPREFIX=$prefixes
        unset FONTCONFIG_FILE
    fi
}

. "$root/tests/support/private_x.sh"
stop_servers() {
    local set
    for set in "${sets[@]}"; do (use_set "$set"; /usr/lib/wine/wineserver -k 2>/dev/null || true); done
}
trap 'stop_servers; kill ${private_x_pid:-} 2>/dev/null; rm -rf "$work"' EXIT
start_private_x "$work" || { echo "wine_startup: no X server" >&2; exit 1; }
export DISPLAY=$private_x_display
for set in "${sets[@]}"; do
    use_set "$set"
    if [[ ! -d $WINEPREFIX ]]; then
        DISPLAY= "$wine" wineboot --init >/dev/null 2>&1
        "$wine" winecfg /v win10 >/dev/null 2>&1
        /usr/lib/wine/wineserver -w # the server of a new prefix ends first
    fi
    # One server for all runs, as on a desktop where Wine already runs.
    /usr/lib/wine/wineserver -p
    "$wine" cmd /c exit >/dev/null 2>&1 || true
done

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

# The first start in each set fills Wine's caches.
for set in "${sets[@]}"; do
    use_set "$set"
    for program in "$@"; do one_run "$program" >/dev/null; done
done
for (( i = 0; i < runs; i++ )); do
    for program in "$@"; do
        for set in "${sets[@]}"; do (use_set "$set"; echo "$set $program $(one_run "$program")"); done
    done
done > "$work/runs"
python3 - "$work/runs" "${fonts:+$(realpath --relative-to="$root" "$fonts")}" "$@" <<'TABLE'
import statistics, sys
runs, fonts, programs = sys.argv[1], sys.argv[2], sys.argv[3:]
rows = [line.split() for line in open(runs)]
def median(set_, program, column):
    return statistics.median(int(r[column]) for r in rows if r[0] == set_ and r[1] == program)
if not fonts:
    print("| program | window shown (median ms) | peak memory (median MiB) |")
    print("|---|---|---|")
    for p in programs:
        print(f"| {p} | {median('machine', p, 2):.0f} | {median('machine', p, 3) / 1024:.1f} |")
else:
    print(f"| program | window shown, machine's faces (median ms) | with {fonts}'s | ratio"
          " | peak memory, machine's faces (median MiB) | with those faces | difference |")
    print("|---|---|---|---|---|---|---|")
    for p in programs:
        ms, ms_fonts = median('machine', p, 2), median('fonts', p, 2)
        mib, mib_fonts = median('machine', p, 3) / 1024, median('fonts', p, 3) / 1024
        print(f"| {p} | {ms:.0f} | {ms_fonts:.0f} | {ms_fonts / ms:.2f} | {mib:.1f} | {mib_fonts:.1f} | {mib_fonts - mib:+.1f} MiB |")
TABLE
