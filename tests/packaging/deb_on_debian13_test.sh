#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package built on Debian 12, on Debian 13 (run in the Debian 13 root of
# tools/debian13-root.sh): apt finds every dependency it names there, and the
# program it holds, unpacked (dpkg -x, so the root stays unchanged), starts
# on Debian 13's libraries and opens its window.
# Usage: deb_on_debian13_test.sh PACKAGE.deb
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../support/private_x.sh"
deb=$(realpath "$1")
scratch=$(mktemp -d)
app_pid=""
cleanup() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n "${private_x_pid:-}" ]] && kill "$private_x_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A simulated install: apt resolves the dependencies and would remove nothing.
apt-get install --simulate --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 \
    || { cat "$scratch/apt.log" >&2; fail "apt cannot install $(basename "$deb") here"; }
grep -q '^Inst quorvexr ' "$scratch/apt.log" || { cat "$scratch/apt.log" >&2; fail "apt would not install quorvexr"; }
! grep -q '^Remv ' "$scratch/apt.log" || { grep '^Remv ' "$scratch/apt.log" >&2; fail "installing it would remove packages"; }

dpkg -x "$deb" "$scratch/root"
program=$scratch/root/usr/games/quorvexr
[[ -x $program ]] || fail "no /usr/games/quorvexr in the package"
missing=$(ldd "$program" "$scratch/root/usr/games/quorvexr-odds" | grep 'not found' || true)
[[ -z $missing ]] || fail "libraries not found: $missing"
"$scratch/root/usr/games/quorvexr-odds" --exact | grep -q -- '-1/37' || fail "quorvexr-odds --exact does not give the house edge"

mkdir -m 0700 "$scratch/runtime"
start_private_x "$scratch" || fail "no X server"
DISPLAY=$private_x_display XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb "$program" >"$scratch/app.log" 2>&1 &
app_pid=$!
if ! DISPLAY=$private_x_display timeout 30 xdotool search --sync --onlyvisible --name '^quorvexr$' >/dev/null; then
    cat "$scratch/app.log" >&2
    fail "the program showed no window titled quorvexr"
fi
kill -0 "$app_pid" 2>/dev/null || fail "the program exited after showing its window"
echo "PASS: $(basename "$deb") installs and starts on Debian $(cat /etc/debian_version)"
