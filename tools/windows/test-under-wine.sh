#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs test presets of the Windows build under this machine's Wine (or, in
# the Debian 13 root, that root's): first installs what those tests run
# here, whatever was installed for the build elsewhere.
# Usage: tools/windows/test-under-wine.sh PRESET ...   (windows, wine, wine-debian13)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[[ $# -gt 0 ]] || { echo "usage: tools/windows/test-under-wine.sh PRESET ..." >&2; exit 2; }
"$here/../ensure-packages.sh" "$here/wine-packages.txt"
cd "$here/../.."
for preset in "$@"; do
    ctest --preset "$preset"
done
