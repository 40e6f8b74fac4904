#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures a build folder of this tree unless that is done already: runs
# cmake -S <tree> -B BUILD_DIR with the arguments given when the folder has
# no CMakeCache.txt or no build file of its generator (Makefile, or
# build.ninja for Ninja), as after an attempt that stopped before it wrote
# them. A folder configured for another generator than the one asked for
# (-G, or the preset's, as of a folder made before the presets took Ninja)
# is configured anew, since cmake refuses to change a folder's generator.
# Once configured, the build itself reruns cmake where it must.
# Usage: tools/configure-once.sh BUILD_DIR [cmake arguments, e.g. --preset NAME]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[[ $# -ge 1 ]] || { echo "usage: tools/configure-once.sh BUILD_DIR [cmake arguments]" >&2; exit 2; }
build=$1
shift

# The generator asked for: -G's, else the preset's, else cmake's default.
wanted= preset=
args=("$@")
for (( i = 0; i < ${#args[@]}; i++ )); do
    case ${args[i]} in
        -G) wanted=${args[i + 1]:-} ;;
        -G*) wanted=${args[i]#-G} ;;
        --preset) preset=${args[i + 1]:-} ;;
        --preset=*) preset=${args[i]#--preset=} ;;
    esac
done
if [[ -z $wanted && -n $preset ]]; then
    wanted=$(cmake -DPRESET="$preset" -P "$root/tools/preset-generator.cmake")
fi
wanted=${wanted:-${CMAKE_GENERATOR:-Unix Makefiles}}

if [[ -f "$build/CMakeCache.txt" ]]; then
    configured=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")
    if [[ $configured != "$wanted" ]]; then
        echo "configure-once: $build was configured for ${configured:-no generator}; configuring it for $wanted" >&2
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    elif [[ -f "$build/Makefile" || -f "$build/build.ninja" ]]; then
        exit 0
    fi
fi
cmake -S "$root" -B "$build" "$@"
