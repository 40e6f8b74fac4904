#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb from a built tree and has this release's lintian judge it:
# any error or warning fails (informational notes do not). Run in the
# packaging label on Debian 12 and, in the Debian 13 root, on Debian 13.
# Usage: lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one .deb, found: ${debs[*]}"

echo "$(lintian --version) on $(basename "${debs[0]}")"
# lintian warns when it runs as root, as the tests do; that says nothing of the package.
status=0
lintian --fail-on error,warning --display-info "${debs[0]}" >"$scratch/lintian.out" 2>"$scratch/lintian.err" || status=$?
grep -v 'running with root privileges is not recommended' "$scratch/lintian.err" >&2 || true
cat "$scratch/lintian.out"
if grep -q '^[EW]: ' "$scratch/lintian.out" || (( status != 0 )); then
    fail "lintian reports errors or warnings (exit status $status)"
fi
echo "PASS: lintian reports no error and no warning"
