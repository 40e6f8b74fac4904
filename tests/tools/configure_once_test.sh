#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/configure-once.sh on a folder configured with Make, as every build
# folder was before the presets took Ninja: the preset's configuration
# replaces the old one, where cmake alone would refuse the other generator
# and the folder would otherwise stay with Make.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
small=(-DBUILD_TESTING=OFF -DQUORVEXR_BENCH=OFF)
cmake -S "$root" -B "$folder" -G "Unix Makefiles" "${small[@]}" >/dev/null
"$root/tools/configure-once.sh" "$folder" --preset default "${small[@]}" >/dev/null
generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$folder/CMakeCache.txt")
[[ $generator == Ninja && -f $folder/build.ninja ]] || { echo "FAIL: the folder is configured for ${generator:-nothing}, not Ninja" >&2; exit 1; }
# Configured once, it is left as it is.
before=$(stat -c %.9Y "$folder/CMakeCache.txt")
"$root/tools/configure-once.sh" "$folder" --preset default "${small[@]}" >/dev/null
[[ $(stat -c %.9Y "$folder/CMakeCache.txt") == "$before" ]] || { echo "FAIL: a folder configured for Ninja was configured again" >&2; exit 1; }
echo "PASS: a folder made with Make is configured anew for the preset's Ninja, then left as it is"
