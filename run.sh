#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/tools/configure.sh" default
cmake --build "$root/build" -j2 --target quorvexr
exec "$root/build/app/quorvexr"
