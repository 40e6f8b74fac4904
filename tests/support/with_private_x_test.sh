#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# with_private_x.sh stopped with SIGTERM, as ctest stops a test, ends the
# command it runs and waits for it: nothing it started is left behind, and
# its status is that of the command ended by the signal.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
folder=$(mktemp -d)
command_pid=
trap '[[ -z $command_pid ]] || kill "$command_pid" 2>/dev/null || true; rm -rf "$folder"' EXIT
mkfifo "$folder/started"
# The command reports its process id, then sleeps until it is ended.
"$here/with_private_x.sh" 320x240x24 sh -c 'echo $$ > "$1"; exec sleep 600' sh "$folder/started" &
wrapper=$!
read -r command_pid < "$folder/started"
kill -TERM "$wrapper"
status=0
wait "$wrapper" || status=$?
if kill -0 "$command_pid" 2>/dev/null; then
    echo "FAIL: the command ($command_pid) still runs after with_private_x.sh ended" >&2
    exit 1
fi
[[ $status -eq 143 ]] || { echo "FAIL: with_private_x.sh ended with $status, not the 143 of a command ended by SIGTERM" >&2; exit 1; }
echo "PASS: SIGTERM ended the command, which with_private_x.sh waited for"
