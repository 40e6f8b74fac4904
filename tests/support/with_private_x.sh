#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command with a private Xvfb as its display, ended after it. Xvfb
# picks its display number itself (private_x.sh), where xvfb-run's
# --auto-servernum lets two servers started at once take the same number
# and one of them fail.
# Usage: with_private_x.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT ...]
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/private_x.sh"
screen=$1
shift
folder=$(mktemp -d)
trap 'kill "${private_x_pid:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT
start_private_x "$folder" "$screen"
status=0
DISPLAY=$private_x_display "$@" || status=$?
exit "$status"
