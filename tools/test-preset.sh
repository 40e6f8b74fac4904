#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures one preset of CMakePresets.json once, builds it and runs its
# test preset of the same name, whose programs come from the packages of
# tools/debian-packages.txt. Used by test.sh for each Linux leg.
# Usage: tools/test-preset.sh PRESET
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[[ $# -eq 1 ]] || { echo "usage: tools/test-preset.sh PRESET" >&2; exit 2; }
cd "$root"
tools/configure.sh "$1"
cmake --build --preset "$1"
tools/run-tests.sh tools/debian-packages.txt "$1"
