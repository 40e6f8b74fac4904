#!/usr/bin/env bash
# Redraws the pictures of assets/ (and assets/contact-sheet.png) from the
# drawing code in tools/assetgen/. Usage: tools/make-assets.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-assets}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --build "$build" --target quorvexr_assetgen
"$build/tools/assetgen/quorvexr_assetgen" "$root/assets"
