#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test, headless, on Debian 12 and Debian 13:
#  1. the ordinary build in build/ with this machine's Qt, and its .deb
#     built again in a second folder to the same bytes;
#  2. the whole suite again built with AddressSanitizer (with its
#     LeakSanitizer) and UndefinedBehaviorSanitizer in build-asan/, where any
#     report fails the test that made it, and every warning is an error;
#  3. on Debian 12, the ordinary build and its tests again in the Debian 13
#     root of tools/debian13-root.sh (Qt 6.8), in build-debian13/, and the
#     Debian 12 package installed and started there; on Debian 13 the first
#     leg is that one;
#  4. the Windows zip and setup (tools/windows/package.sh, Qt 6.8 built in
#     the Debian 13 root), built again in a second folder to the same bytes,
#     the setup signed with a throwaway certificate, the Windows build's
#     tests under this machine's Wine, the zip's program end to end and the
#     setup's install, upgrade, uninstall, its refusal while quorvexr runs
#     and its winget manifest, then on Debian 12 the same under the root's
#     Wine 10.
# Each leg installs the packages of its own list where it runs, and its
# tests start only programs from them (tools/run-tests.sh). Each is
# configured once and rebuilt only where something changed; the
# Debian 13 root and the Windows Qt are made the first time only, into a
# cache outside the checkout (the README's table of the legs gives their
# times, and the commit they were measured at).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
debian=$(. /etc/os-release && echo "${VERSION_ID%%.*}")
# Each leg says when it starts, so that a log shows where the time goes.
leg() {
    printf '[test.sh %s] %s\n' "$(date +%H:%M:%S)" "$*"
    "$@"
}

leg tools/test-preset.sh default
# The .deb, packed in build/, and built again in a second folder: the same bytes.
leg tests/packaging/rebuild_test.sh deb build

# The sanitizer run leaves out the end-to-end test (label e2e: it drives the
# program through Xvfb and xdotool with real-time waits, and the window code
# it runs is covered under the sanitizers by the widget and robustness tests)
# and the packaging checks (label packaging: a .deb of instrumented binaries
# means nothing). The sanitizers' options come with the asan presets.
leg tools/test-preset.sh asan

if (( debian < 13 )); then
    leg tools/debian13-root.sh tools/test-preset.sh debian13
    # The Debian 12 package on Debian 13: rebuild_test.sh packed it in
    # build/, as the README builds it.
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
    leg tools/debian13-root.sh tests/packaging/deb_on_debian13_test.sh "build/quorvexr_${version}_amd64.deb"
fi

# The Windows zip and setup, the Windows build's tests under Wine, and the
# zip's program and the setup under Wine in Xvfb, driven from the Linux build.
# Each Wine leg installs what its tests run where they run: package.sh's
# packages went into the root on Debian 12, not onto the machine.
leg tools/windows/package.sh
# The Windows packages built again in a second folder are the same bytes;
# the setup and its programs signed with a throwaway certificate verify.
leg tests/packaging/rebuild_test.sh windows build-windows
leg tests/windows/signing_test.sh
leg tools/run-tests.sh tools/windows/wine-packages.txt windows wine
if (( debian < 13 )); then
    leg tools/debian13-root.sh tools/run-tests.sh tools/windows/wine-packages.txt windows wine-debian13
fi
leg echo "all legs passed"
