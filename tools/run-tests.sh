#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs CTest presets as one leg of test.sh, with the programs that its tests
# start coming from the packages of one list, installed here first, where
# the leg runs (on the machine or in the Debian 13 root), whatever other legs
# installed elsewhere. Every program a test command or an end-to-end test
# starts is checked against that list and what its packages depend on
# (tools/check-provided.sh), so that a package missing from the list fails
# the leg on any machine, not only on a new one that lacks it.
# Usage: tools/run-tests.sh LIST PRESET ...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[[ $# -ge 2 ]] || { echo "usage: tools/run-tests.sh LIST PRESET ..." >&2; exit 2; }
list=$1
shift
cd "$root"
tools/ensure-packages.sh "$list"
QUORVEXR_PACKAGE_CLOSURE=$(mktemp)
export QUORVEXR_PACKAGE_CLOSURE
trap 'rm -f "$QUORVEXR_PACKAGE_CLOSURE"' EXIT
tools/package-closure.sh "$list" > "$QUORVEXR_PACKAGE_CLOSURE"
for preset in "$@"; do
    # The program of each test command (appstreamcli, say); the tests check what they start themselves.
    mapfile -t programs < <(ctest --preset "$preset" --show-only=json-v1 | tr -d ' \n' \
        | grep -o '"command":\["[^"]*"' | sed 's/.*\["//; s/"$//' | sort -u)
    tools/check-provided.sh "${programs[@]}"
    ctest --preset "$preset"
done
