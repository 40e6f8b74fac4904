#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and configures one of the presets of
# CMakePresets.json once: default (build/), debian13 (build-debian13/, in the
# Debian 13 root), asan (build-asan/) or release
# (build-release/).
# Usage: tools/configure.sh PRESET [extra cmake arguments]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ $# -lt 1 ]]; then
    echo "usage: tools/configure.sh PRESET [extra cmake arguments]   (presets: cmake --list-presets)" >&2
    exit 2
fi
preset=$1
shift
"$root/tools/ensure-packages.sh"
# The presets' build folders: build/ for default, build-PRESET/ for the others.
build=$root/build
[[ $preset == default ]] || build=$root/build-$preset
"$root/tools/configure-once.sh" "$build" --preset "$preset" "$@"
