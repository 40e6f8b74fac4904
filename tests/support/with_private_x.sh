#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command with a private Xvfb as its display, ended after it. Xvfb
# picks its display number itself (private_x.sh), where xvfb-run's
# --auto-servernum lets two servers started at once take the same number
# and one of them fail. A TERM, INT or HUP sent to this script goes on to
# the command, which it then waits for, so that nothing it started outlives
# it (as when ctest or a developer stops a test); its status is the
# command's.
# Usage: with_private_x.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT ...]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/private_x.sh"
screen=$1
shift
folder=$(mktemp -d)
trap 'kill "${private_x_pid:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT
start_private_x "$folder" "$screen"
# In the background, so that this script's traps run while the command does;
# with its own standard input, and Ctrl-C's signal not ignored, as a
# command in the foreground would have them.
( trap - INT QUIT; DISPLAY=$private_x_display exec "$@" ) <&0 &
command_pid=$!
for signal in TERM INT HUP; do
    # shellcheck disable=SC2064 # the signal's name is fixed here
    trap "kill -$signal $command_pid 2>/dev/null || true" "$signal"
done
# wait returns early when a signal is trapped; wait again until the command ends.
status=0
while :; do
    wait "$command_pid" && status=0 || status=$?
    kill -0 "$command_pid" 2>/dev/null || break
done
exit "$status"
