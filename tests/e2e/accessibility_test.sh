#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the accessibility check against the real program: a private Xvfb and
# a private D-Bus session, in which the accessibility bus starts on demand
# (at-spi2-core) and Qt hands the window's tree over to it.
# Usage: accessibility_test.sh PROGRAM QT_VERSION   (the version the program was built against)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/private_x.sh"
program=$1
qt_version=$2

scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

start_private_x "$scratch" 1024x768x24 || { echo "FAIL: no X server" >&2; exit 1; }
xvfb_pid=$private_x_pid
export DISPLAY=$private_x_display
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
dbus-run-session -- "$here/accessibility_check.py" "$program" "$qt_version"
