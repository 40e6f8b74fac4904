#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Windows zip and the setup beside it: builds the Windows Qt if
# the cache lacks it (tools/windows/build-qt.sh, about 25 minutes the first
# time), cross-builds every program of the tree and its tests into
# build-windows/ (the windows preset) or the folder given, and packs
# quorvexr.exe with what it needs beside it twice: as the zip and as a
# per-user setup, quorvexr-VERSION-win64-setup.exe (makensis, from
# packaging/windows/NSIS.template.in), with its winget manifest in winget/.
# Signs the programs, the uninstaller and the setup when
# QUORVEXR_SIGN_PKCS12 names a certificate (tools/windows/sign.sh). Two
# runs for one commit give the same bytes (packaging/CPackOptions.cmake).
# Prints the zip's path as its last line.
# On Debian 12 all of it runs in the Debian 13 root (debian13-only.sh),
# whose build-windows/ the machine's own Wine runs too.
# Usage: tools/windows/package.sh [BUILD_DIR [CMAKE_ARGUMENT ...]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tools/windows/debian13-only.sh"
build=$(realpath -m "${1:-$root/build-windows}")
(( $# == 0 )) || shift
cd "$root"
QUORVEXR_WINDOWS_QT=$(tools/windows/build-qt.sh | tail -n 1)
export QUORVEXR_WINDOWS_QT
# A folder configured with another Windows Qt (one whose patches or options
# have since changed) is configured anew: a configured folder keeps its
# toolchain, which names the Qt.
if [[ -f $build/CMakeCache.txt ]] &&
    ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$QUORVEXR_WINDOWS_QT/lib/cmake/Qt6/qt.toolchain.cmake" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
tools/configure-once.sh "$build" --preset windows "$@" >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G "ZIP;NSIS" >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
echo "$build/quorvexr-$version-win64.zip"
