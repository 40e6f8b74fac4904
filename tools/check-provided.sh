#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails unless every program named comes from a package of the file that
# QUORVEXR_PACKAGE_CLOSURE names (made by package-closure.sh from the
# package lists of the leg that runs it). Programs that no package owns and
# that lie outside the system's folders were built here, and pass. Without
# QUORVEXR_PACKAGE_CLOSURE it checks nothing.
# Usage: tools/check-provided.sh PROGRAM ...   (a name on PATH, or a path)
set -euo pipefail
closure=${QUORVEXR_PACKAGE_CLOSURE:-}
[[ -n $closure ]] || exit 0
status=0
for program in "$@"; do
    path=$(command -v -- "$program") || { echo "check-provided: $program is not installed" >&2; status=1; continue; }
    real=$(readlink -f -- "$path")
    # dpkg knows a file by the path its package gave it: with /bin merged
    # into /usr/bin, that may be either.
    owners=
    for candidate in "$real" "$path" "${real#/usr}" "${path#/usr}"; do
        owners=$(dpkg-query -S "$candidate" 2>/dev/null | grep -v '^diversion ' | sed 's/: \/.*//' | head -n 1) && break
    done
    if [[ -z $owners ]]; then
        case $real in
            /usr/* | /bin/* | /sbin/* | /lib/* | /opt/*)
                echo "check-provided: $program ($real) comes from no Debian package" >&2
                status=1 ;;
        esac
        continue
    fi
    found=
    for owner in ${owners//,/ }; do
        grep -qx -- "${owner%%:*}" "$closure" && found=1
    done
    if [[ -z $found ]]; then
        echo "check-provided: $program comes from $owners, which is on none of this leg's package lists" \
             "(nor a dependency of one): add it to the list of the script that runs it" >&2
        status=1
    fi
done
exit $status
