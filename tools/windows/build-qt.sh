#!/usr/bin/env bash
# Builds the Windows Qt that the cross-build links against: qtbase from
# Debian's own source package, at the host Qt's version (whose moc, rcc and
# uic the cross-build uses), for x86_64-w64-mingw32, with only what the
# program needs. Installs into a cache folder outside the checkout, keyed by
# the host Qt version and the hash of everything else that shapes that Qt:
# this script, the Wintab headers' script, the configure options, the
# toolchain file and the versions of mingw-w64 and of Wine's headers. A
# second run finds the cache and returns at once. Our patches to qtbase
# (tools/windows/qtbase-*.patch, in the order of their names) are applied to
# Debian's source and are part of that key. On Debian 12 it runs in the
# Debian 13 root (debian13-only.sh).
#
# Usage: tools/windows/build-qt.sh        prints the Qt prefix as its last line
# QUORVEXR_CACHE overrides the cache root (default /var/cache/quorvexr).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/debian13-only.sh"

"$root/tools/ensure-packages.sh" "$root/tools/debian-packages.txt" "$here/debian-packages.txt"

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)  # for example 6.4.2+dfsg-10
qt_version=${host_version%%+*}
patches=("$here"/qtbase-*.patch)
key=$({
    cat "$here/build-qt.sh" "$here/add-wintab-headers.sh" "$here/qt-configure-options.txt" "$here/mingw-toolchain.cmake"
    cat "${patches[@]}"
    dpkg-query -W g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev libwine-dev
} | sha256sum | cut -c1-12)
cache=${QUORVEXR_CACHE:-/var/cache/quorvexr}
prefix=$cache/qt-$qt_version-mingw64-$key
if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

work=$cache/work-$qt_version-$key
mkdir -p "$work"
step() { printf '[build-qt %s] %s\n' "$(date +%H:%M:%S)" "$*"; }

# Qt's source: Debian's qt6-base at exactly the host version, with Debian's
# own patches applied by dpkg-source, the Wintab headers it leaves out, and
# our own patches.
src=$work/qtbase
if [[ ! -f $src/.patched ]]; then
    step "fetching Debian's qt6-base $host_version source"
    "$here/enable-deb-src.sh"
    rm -rf "$src" "$work/download"
    mkdir -p "$work/download"
    (cd "$work/download" && apt-get source --download-only -qq "qt6-base=$host_version" > "$work/source.log" 2>&1) \
        || { cat "$work/source.log"; echo "build-qt: cannot fetch Debian's qt6-base $host_version source" >&2; exit 1; }
    dpkg-source --no-check -x "$work"/download/qt6-base_*.dsc "$src" >> "$work/source.log" 2>&1 \
        || { tail -20 "$work/source.log"; echo "build-qt: cannot unpack the qt6-base source" >&2; exit 1; }
    "$here/add-wintab-headers.sh" "$src/src/3rdparty/wintab"
    for patch in "${patches[@]}"; do
        patch -d "$src" -p1 --forward --quiet < "$patch" \
            || { echo "build-qt: $(basename "$patch") does not apply to qt6-base $host_version" >&2; exit 1; }
    done
    touch "$src/.patched"
fi

build=$work/build
if [[ ! -f $build/build.ninja ]]; then
    step "configuring qtbase $qt_version for x86_64-w64-mingw32"
    rm -rf "$build"
    mkdir -p "$build"
    mapfile -t options < <(sed 's/#.*//' "$here/qt-configure-options.txt" | tr -s ' \n' '\n\n' | grep -v '^$')
    (cd "$build" && "$src/configure" -prefix "$prefix" -qt-host-path /usr "${options[@]}" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) > "$work/configure.log" 2>&1 \
        || { tail -40 "$work/configure.log"; exit 1; }
fi

step "building qtbase (about 25 minutes on 2 cores; progress as [done/total])"
# Ninja's status line, one in every 50 steps, so that a log shows progress.
ninja -C "$build" -j"${QUORVEXR_JOBS:-2}" | awk '/^\[[0-9]+\/[0-9]+\]/ { gsub(/[][]/, "", $1); split($1, n, "/"); if (n[1] % 50 == 0 || n[1] == n[2]) print "  [" n[1] "/" n[2] "]"; fflush(); next } /error|FAILED/ { print; fflush() }'

step "installing into $prefix"
ninja -C "$build" install > "$work/install.log"
# For the zip's licences: where this Qt comes from, and the copyright and
# licence notes of qtbase and the libraries it bundles.
{
    printf 'qtbase %s, built from the Debian source package qt6-base %s\n' "$qt_version" "$host_version"
    printf '(apt-get source qt6-base=%s), with the Wintab headers' "$host_version"
    printf ' of Wine (Debian package libwine-dev %s, LGPL 2.1 or later)\n' \
        "$(dpkg-query -W -f='${Version}' libwine-dev)"
    printf 'added by tools/windows/add-wintab-headers.sh, and with these patches of ours,\n'
    printf 'each of which is the whole source of its change: %s; no other change.\n' \
        "$(cd "$here" && printf '%s ' qtbase-*.patch | sed 's/ $//; s/ /, /g')"
    printf 'The patches are shipped beside this note.\n'
    printf 'Built with the configure options in tools/windows/qt-configure-options.txt.\n'
} > "$prefix/SOURCE"
cp "$src/debian/copyright" "$prefix/COPYRIGHT"
cp "${patches[@]}" "$prefix/"
touch "$prefix/.complete"
# The build tree has done its job; the install is all that is kept.
rm -rf "$work"
echo "$prefix"
