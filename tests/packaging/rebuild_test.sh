#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds of one commit, in two folders, give the same bytes: builds the
# packages again in a second folder beside the given one and compares each
# package's SHA-256 with that of the same package from the given folder.
# The second folder is kept, like the first, so that a later run rebuilds
# only what changed (delete it for a build from nothing).
#   deb      the host's .deb, packed from BUILD_DIR (the default preset) and
#            from BUILD_DIR-rebuild
#   windows  the zip, the setup and the winget manifest of
#            tools/windows/package.sh in BUILD_DIR (the windows preset) and
#            in BUILD_DIR-rebuild, against the same Windows Qt
# The time of every package is the commit's (packaging/CPackOptions.cmake).
# Usage: tests/packaging/rebuild_test.sh deb|windows BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[[ $# -eq 2 ]] || { echo "usage: rebuild_test.sh deb|windows BUILD_DIR" >&2; exit 2; }
kind=$1
first=$(realpath "$2")
again=$first-rebuild

case $kind in
    deb)
        (cd "$first" && cpack -G DEB >/dev/null)
        # Only the packaged programs: the tests and benchmarks are no part of it.
        "$root/tools/configure-once.sh" "$again" --preset default -DBUILD_TESTING=OFF -DQUORVEXR_BENCH=OFF >/dev/null
        cmake --build "$again" >/dev/null
        (cd "$again" && cpack -G DEB >/dev/null)
        patterns=('*.deb')
        ;;
    windows)
        # Only the packaged programs here too.
        "$root/tools/windows/package.sh" "$again" -DBUILD_TESTING=OFF >/dev/null
        patterns=('*-win64.zip' '*-win64-setup.exe' 'winget/*.yaml')
        ;;
    *) echo "rebuild_test.sh: no such package kind: $kind" >&2; exit 2 ;;
esac

cd "$first"
# shellcheck disable=SC2206 # the patterns are globbed here, in the first folder
packages=(${patterns[@]})
failed=0
for package in "${packages[@]}"; do
    [[ -f $package ]] || { echo "FAIL: no $package in $first" >&2; exit 1; }
    one=$(sha256sum <"$package" | cut -d' ' -f1)
    two=$(sha256sum <"$again/$package" 2>/dev/null | cut -d' ' -f1)
    if [[ $one == "$two" ]]; then
        echo "same bytes: $package ($one)"
    else
        echo "FAIL: $package differs between $first and $again ($one, ${two:-missing});" \
            "diffoscope shows where" >&2
        failed=1
    fi
done
exit $failed
