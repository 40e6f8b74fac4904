#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command in a Debian 13 root of our own, with this checkout and the
# cache folder visible at the same paths as outside, so that build folders
# made inside also make sense outside. The root is made once with debootstrap
# from the Debian mirror that the machine's own apt sources name, kept in the
# cache folder beside the Windows Qt, and given our package lists (whatever
# they add since is installed on the next run).
#
# The mounts live in a private mount namespace: they vanish with the command,
# however it ends, and never show outside. A root whose making was stopped is
# made again from the start.
#
# Usage: tools/debian13-root.sh COMMAND [ARGUMENT ...]   (as root)
# QUORVEXR_CACHE overrides the cache root (default /var/cache/quorvexr).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checkout=$(cd "$here/.." && pwd)
[[ $# -gt 0 ]] || { echo "usage: tools/debian13-root.sh COMMAND [ARGUMENT ...]" >&2; exit 2; }
[[ $(id -u) -eq 0 ]] || { echo "debian13-root: run as root (debootstrap, chroot and mounts need it)" >&2; exit 1; }

cache=${QUORVEXR_CACHE:-/var/cache/quorvexr}
rootfs=$cache/debian13-root
suite=trixie
step() { printf '[debian13-root %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }

# The URI of a Debian archive the machine's apt reads, for the suite named by
# the pattern: the main archive (debian$) or the security one (security$).
apt_uri() {
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } \
        | sed -n -e 's/^[[:space:]]*URIs:[[:space:]]*//p' -e 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' \
        | tr ' ' '\n' | sed 's:/*$::' | { grep -E "$1" || true; } | head -n 1
}

make_root() {
    local mirror security partial=$rootfs.partial
    mirror=$(apt_uri '/debian$')
    security=$(apt_uri 'security$')
    [[ -n $mirror ]] || { echo "debian13-root: the machine's apt sources name no Debian archive" >&2; exit 1; }
    "$here/ensure-packages.sh" "$here/debian13-root-packages.txt"
    step "making a Debian 13 root in $rootfs (debootstrap $suite)"
    rm -rf "$partial"
    # debootstrap mounts /proc and /sys in the root while it works: in a
    # namespace of its own, an interrupted run leaves none behind.
    unshare --mount --propagation private \
        debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
        "$suite" "$partial" "$mirror" > "$cache/debian13-root.log" 2>&1 \
        || { tail -20 "$cache/debian13-root.log" >&2; echo "debian13-root: debootstrap failed" >&2; exit 1; }
    # The same archives as the machine's, with sources (the Windows Qt is
    # built from Debian 13's qtbase source).
    rm -f "$partial/etc/apt/sources.list"
    {
        printf 'Types: deb deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "$mirror" "$suite" "$suite"
        printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
        if [[ -n $security ]]; then
            printf '\nTypes: deb deb-src\nURIs: %s\nSuites: %s-security\nComponents: main\n' "$security" "$suite"
            printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
        fi
    } > "$partial/etc/apt/sources.list.d/debian.sources"
    # The machine's own settings for fetching (a mirror's dates, proxies):
    # those of its apt settings that no package brought.
    local conf
    for conf in $(grep -l '^[[:space:]]*Acquire::' /etc/apt/apt.conf.d/* 2>/dev/null); do
        dpkg-query -S "$conf" >/dev/null 2>&1 || cp "$conf" "$partial/etc/apt/apt.conf.d/"
    done
    mv "$partial" "$rootfs"
}

# One maker at a time; a second caller waits and then finds the root made.
mkdir -p "$cache"
exec 9>"$cache/debian13-root.lock"
flock 9
[[ -d $rootfs ]] || make_root
exec 9>&-

# Inside: the kernel's file systems, the machine's /tmp (X servers here find
# each other's display numbers through it), this checkout and the cache
# folder at their own paths, and the machine's name server.
mounts=$(cat <<MOUNTS
mount --rbind /dev "$rootfs/dev"
mount -t proc proc "$rootfs/proc"
mount --rbind /sys "$rootfs/sys"
mount --bind /tmp "$rootfs/tmp"
mkdir -p "$rootfs$checkout" "$rootfs$cache"
mount --bind "$cache" "$rootfs$cache"
mount --bind "$checkout" "$rootfs$checkout"
mount --bind /etc/resolv.conf "$rootfs/etc/resolv.conf"
MOUNTS
)
[[ -f $rootfs/etc/resolv.conf ]] || touch "$rootfs/etc/resolv.conf"

# What crosses into the root: only what the build and the tests read.
inside_env=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
            LANG=C.UTF-8 QUORVEXR_CACHE="$cache" QUORVEXR_DEBIAN13_ROOT=1)
# SOURCE_DATE_EPOCH and the certificate of tools/windows/sign.sh reach the
# Windows packages built inside.
for name in TERM CI CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL QUORVEXR_JOBS SOURCE_DATE_EPOCH \
    QUORVEXR_SIGN_PKCS12 QUORVEXR_SIGN_PASSWORD_FILE QUORVEXR_SIGN_TIMESTAMP_URL \
    QUORVEXR_SIGN_TSA_CERTS QUORVEXR_SIGN_TSA_KEY; do
    [[ -n ${!name:-} ]] && inside_env+=("$name=${!name}")
done

# The build's own package list is brought in first (quick when nothing is
# missing; an install that was stopped is finished first), then the command
# runs from the directory it was started in. The Windows scripts install
# what they need on top of it themselves, as they do outside.
lists=("$checkout/tools/debian-packages.txt")
exec unshare --mount --propagation private bash -euo pipefail -c "
$mounts
chroot \"$rootfs\" /usr/bin/env -i ${inside_env[*]@Q} bash -c 'dpkg --configure -a --force-confold && \"\$@\"' - \\
    \"$checkout/tools/ensure-packages.sh\" ${lists[*]@Q} > \"$cache/debian13-root-packages.log\" 2>&1 \
    || { tail -20 \"$cache/debian13-root-packages.log\" >&2; echo 'debian13-root: installing our packages failed' >&2; exit 1; }
exec chroot \"$rootfs\" /usr/bin/env -i ${inside_env[*]@Q} bash -c 'cd \"\$1\" && shift && exec \"\$@\"' - \"$PWD\" \"\$@\"
" - "$@"
