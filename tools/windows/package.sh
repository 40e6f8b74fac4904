#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows zip and the setup beside it: builds the Windows Qt if
# the cache lacks it (tools/windows/build-qt.sh, about 25 minutes the first
# time), cross-builds every program of the tree and its tests into
# build-windows/ (the windows preset), and packs quorvexr.exe with what it
# needs beside it twice: as the zip and as a per-user setup,
# quorvexr-VERSION-win64-setup.exe (makensis, from
# packaging/windows/NSIS.template.in). Prints the zip's path as its last
# line. On Debian 12 all of it runs in the Debian 13 root (debian13-only.sh),
# whose build-windows/ the machine's own Wine runs too.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tools/windows/debian13-only.sh"
cd "$root"
QUORVEXR_WINDOWS_QT=$(tools/windows/build-qt.sh | tail -n 1)
export QUORVEXR_WINDOWS_QT
tools/configure-once.sh "$root/build-windows" --preset windows >/dev/null
cmake --build --preset windows
(cd build-windows && cpack -G "ZIP;NSIS" >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
echo "$root/build-windows/quorvexr-$version-win64.zip"
