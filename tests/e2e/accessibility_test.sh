#!/usr/bin/env bash
# Runs the accessibility check against the real program: a private Xvfb and
# a private D-Bus session, in which the accessibility bus starts on demand
# (at-spi2-core) and Qt hands the window's tree over to it.
# Usage: accessibility_test.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$1

scratch=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

exec 3<> "$scratch/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$scratch/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$scratch/xvfb.log" >&2; echo "FAIL: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
export DISPLAY=:$(head -n1 "$scratch/display")
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
dbus-run-session -- "$here/accessibility_check.py" "$program"
