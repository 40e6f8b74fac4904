#!/usr/bin/env bash
# Builds everything and runs every test, headless: first the ordinary build
# in build/, then the whole suite again built with AddressSanitizer (with its
# LeakSanitizer) and UndefinedBehaviorSanitizer in build-asan/, where any
# report fails the test that made it, then the Windows program: its tests
# under Wine and the zip's program end to end. Each is configured once and
# rebuilt only where something changed; the Windows Qt is built the first
# time only (about 30 minutes), into a cache outside the checkout.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$root"
tools/configure.sh default
cmake --build --preset default
ctest --preset default

# The sanitizer run leaves out the end-to-end test (label e2e: it drives the
# program through Xvfb and xdotool with real-time waits, and the window code
# it runs is covered under the sanitizers by the widget and robustness tests)
# and the packaging checks (label packaging: a .deb of instrumented binaries
# means nothing).
. "$root/tests/robustness/sanitizer-env.sh"
tools/configure.sh asan
cmake --build --preset asan
ctest --preset asan

# The Windows zip (tools/windows/package.sh), the Windows build's tests under
# Wine, and the zip's program under Wine in Xvfb, driven from build/.
tools/windows/package.sh
ctest --preset windows
ctest --preset wine
