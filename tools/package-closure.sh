#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints, one a line, the packages that the given package lists bring onto
# any Debian machine: the installed packages named there, everything they
# depend on, and the packages every Debian has (Essential or required). A
# program that a test leg runs must come from one of them; anything else it
# finds here was installed by chance (by hand, or by another leg), and a new
# machine would lack it.
# Usage: tools/package-closure.sh LIST ...
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: tools/package-closure.sh LIST ..." >&2; exit 2; }
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$@" | grep -v '^$')
{
    apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances "${wanted[@]}" | grep -v -e '^ ' -e '^<' | sed 's/:.*//'
    dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" { print $1 }'
} | sort -u
