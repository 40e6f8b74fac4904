#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures a build folder of this tree unless that is done already: runs
# cmake -S <tree> -B BUILD_DIR with the arguments given when the folder has
# no CMakeCache.txt or no build file of its generator (Makefile, or
# build.ninja for Ninja), as after an attempt that stopped before it wrote
# them. Once configured, the build itself reruns cmake where it must.
# Usage: tools/configure-once.sh BUILD_DIR [cmake arguments, e.g. --preset NAME]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[[ $# -ge 1 ]] || { echo "usage: tools/configure-once.sh BUILD_DIR [cmake arguments]" >&2; exit 2; }
build=$1
shift
if [[ -f "$build/CMakeCache.txt" && ( -f "$build/Makefile" || -f "$build/build.ninja" ) ]]; then
    exit 0
fi
cmake -S "$root" -B "$build" "$@"
