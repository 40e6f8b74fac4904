#!/usr/bin/env bash
# Builds everything and runs every test, headless.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/tools/configure.sh" "$root/build"
cmake --build "$root/build" -j2
ctest --test-dir "$root/build" --output-on-failure -j2
