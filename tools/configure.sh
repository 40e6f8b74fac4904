#!/usr/bin/env bash
# Installs what is missing and configures the build directory once.
# Usage: tools/configure.sh [--sanitize] BUILD_DIR [extra cmake arguments]
#
# --sanitize builds everything with AddressSanitizer (which brings
# LeakSanitizer on Linux) and UndefinedBehaviorSanitizer, every report fatal.
# Run its tests with the environment of tests/robustness/sanitizer-env.sh, as test.sh does.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sanitize=0
if [[ ${1:-} == --sanitize ]]; then
    sanitize=1
    shift
fi
build=$1
shift
"$root/tools/ensure-packages.sh"
extra=()
if [[ $sanitize -eq 1 ]]; then
    flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
    extra=(
        "-DCMAKE_CXX_FLAGS=$flags"
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
        "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined"
        # The benchmarks measure the ordinary build; instrumented they say nothing.
        "-DQUORVEXR_BENCH=OFF"
    )
fi
# Configured once; again only when an earlier attempt stopped before it wrote
# the build files.
if [[ ! -f "$build/CMakeCache.txt" || ! -f "$build/Makefile" ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" "$@"
fi
