#!/usr/bin/env bash
# Installs what is missing and configures the build directory once.
# Usage: tools/configure.sh BUILD_DIR [extra cmake arguments]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1
shift
"$root/tools/ensure-packages.sh"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
