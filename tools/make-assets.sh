#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Redraws the pictures of assets/ (and assets/contact-sheet.png) from the
# drawing code in tools/assetgen/. Usage: tools/make-assets.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-assets}
# Only the generator is built, so the tests and benchmarks are left out.
"$root/tools/configure-once.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DQUORVEXR_BENCH=OFF
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --build "$build" --target quorvexr_assetgen
"$build/tools/assetgen/quorvexr_assetgen" "$root/assets"
