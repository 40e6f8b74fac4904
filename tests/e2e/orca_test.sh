#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the Orca check against the real program: a private Xvfb with openbox,
# and a private D-Bus session holding the accessibility bus, the speech
# server and Orca.
# Usage: orca_test.sh PROGRAM QT_VERSION   (the version the program was built against)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../support/private_x.sh"
program=$1
qt_version=$2

scratch=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
    [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    [[ -n ${QUORVEXR_KEEP_ORCA_LOG:-} ]] && cp "$(ls -d "$scratch"/round* | tail -n 1)/orca.log" "$QUORVEXR_KEEP_ORCA_LOG" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

start_private_x "$scratch" 1024x768x24 || { echo "FAIL: no X server" >&2; exit 1; }
xvfb_pid=$private_x_pid
export DISPLAY=$private_x_display
# Without a window manager Orca overlooks a new window until it is given the focus.
openbox --config-file /dev/null >"$scratch/openbox.log" 2>&1 &
wm_pid=$!
# Orca answers in real time, and a machine loaded by other work can make it
# miss a moment once: a failed round is played once more, from nothing, and
# the test passes only on a round with every check met. A fault of the
# program fails every round. Each round has a runtime folder of its own, for
# the speech server's socket.
for round in 1 2; do
    try=$scratch/round$round
    mkdir -p "$try"
    mkdir -m 0700 "$try/runtime"
    XDG_RUNTIME_DIR=$try/runtime dbus-run-session -- "$here/orca_check.py" "$program" "$qt_version" "$try" && exit 0
    echo "-- round $round failed" >&2
done
exit 1
