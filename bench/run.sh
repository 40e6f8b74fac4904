#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks (Release, into build-release/) and runs them all, then
# prints the table of figures.
# Usage: bench/run.sh [--long] [--many-fonts] [bench_driver options]
#   --long         idle for 60 s per run instead of 20 s
#   --many-fonts   the start-up figures also with Debian's fonts-noto-core,
#                  fonts-noto-extra, fonts-dejavu-extra and fonts-liberation2
#                  added to the machine's fonts: fetched with apt-get download
#                  and unpacked into build-release/bench-fonts (nothing is
#                  installed), seen through a fontconfig configuration of
#                  their own that includes the machine's
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-release

args=()
many_fonts=
for arg in "$@"; do
    case $arg in
        --long) args+=(--idle-seconds 60) ;;
        --many-fonts) many_fonts=1 ;;
        *) args+=("$arg") ;;
    esac
done

"$root/tools/configure.sh" release >/dev/null
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --build "$build" --target bench_all >&2

# A private X server for the xcb figures; it prints its display number when ready.
. "$root/tests/support/private_x.sh"
x_folder=$(mktemp -d)
trap 'kill ${private_x_pid:-} 2>/dev/null; rm -rf "$x_folder"' EXIT
start_private_x "$x_folder" || { echo "bench: no X server" >&2; exit 1; }

if [[ -n $many_fonts ]]; then
    fonts=$build/bench-fonts
    if [[ ! -f $fonts/fonts.conf ]]; then
        rm -rf "$fonts" && mkdir -p "$fonts/debs"
        (cd "$fonts/debs" && apt-get download -q fonts-noto-core fonts-noto-extra fonts-dejavu-extra fonts-liberation2) >&2
        for deb in "$fonts"/debs/*.deb; do dpkg-deb -x "$deb" "$fonts/unpacked"; done
        printf '%s\n' '<?xml version="1.0"?>' '<fontconfig>' "  <cachedir>$fonts/cache</cachedir>" \
            '  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>' \
            "  <dir>$fonts/unpacked/usr/share/fonts</dir>" '</fontconfig>' > "$fonts/fonts.conf.new"
        # A player's machine has its font caches made.
        FONTCONFIG_FILE=$fonts/fonts.conf.new fc-cache >&2
        mv "$fonts/fonts.conf.new" "$fonts/fonts.conf"
    fi
    args+=(--many-fonts "$fonts/fonts.conf")
    echo "faces fontconfig lists: $(fc-list | wc -l) of the machine, $(FONTCONFIG_FILE=$fonts/fonts.conf fc-list | wc -l) with many fonts"
fi

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "command: bench/run.sh $*"
"$build/bench/bench_driver" --display "$private_x_display" "${args[@]}"
# quorvexr-odds needs no display: whole runs against a bare loop of its generator.
"$build/bench/bench_odds_speed"
# A screen reader's questions during the pause after zero, against the same with the window idle.
QT_QPA_PLATFORM=offscreen "$build/bench/bench_pause"
