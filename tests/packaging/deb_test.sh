#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb from a built tree, unpacks it into a scratch root (dpkg -x,
# so the machine itself stays unchanged) and checks what a user would get:
# the dependencies, the files where the desktop looks for them, valid
# metadata, a program that starts and opens its window, and quorvexr-odds
# with a man page that formats cleanly.
# Usage: deb_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../support/private_x.sh"
build=$1
source=$2
ico=$source/assets/mainicon.ico
app_id=org.quorvexr.quorvexr

scratch=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- the package ---------------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
root=$scratch/root
dpkg -x "$deb" "$root"
# A game, in /usr/games as Debian's games are.
games=$root/usr/games
program=$games/quorvexr
[[ -x "$program" ]] || fail "no /usr/games/quorvexr in the package"
[[ ! -e $root/usr/bin ]] || fail "the package has a /usr/bin beside /usr/games"

# --- dependencies: exactly the packages that hold the linked libraries of
# --- both programs --------------------------------------------------------
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
declare -A declared=()
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
    name=$(sed -e 's/^[[:space:]]*//' -e 's/[[:space:](].*//' <<<"$entry")
    [[ -n "$name" ]] && declared[$name]=1
done
# The libraries of the host architecture: a soname such as libm.so.6 is also
# held by the 32-bit libc6-i386, which the programs do not link.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
declare -A needed=()
for binary in "$program" "$games/quorvexr-odds"; do
    [[ -x "$binary" ]] || fail "no /usr/games/$(basename "$binary") in the package"
    for soname in $(objdump -p "$binary" | awk '$1 == "NEEDED" { print $2 }'); do
        owner=$(dpkg -S "$soname" 2>/dev/null | awk -F': ' -v so="/$multiarch/$soname" 'index($2, so) > 0 && index($2, so) == length($2) - length(so) + 1 { sub(/:.*/, "", $1); print $1; exit }')
        [[ -n "$owner" ]] || fail "no installed package holds $soname"
        needed[$owner]=1
        [[ -n "${declared[$owner]:-}" ]] || fail "$(basename "$binary") links $soname from $owner, which Depends does not list"
    done
done
for name in "${!declared[@]}"; do
    [[ -n "${needed[$name]:-}" ]] || fail "Depends lists $name, which holds none of the linked libraries"
done
[[ -n "${needed[libqt6widgets6]:-}" ]] || fail "the program does not link the Qt 6 Widgets runtime"

# --- files where the desktop looks for them, and valid -------------------
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
[[ -f "$desktop" ]] || fail "no menu entry at /usr/share/applications/$app_id.desktop"
[[ -f "$metainfo" ]] || fail "no AppStream file at /usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$desktop" || fail "the installed menu entry does not validate"
appstreamcli validate --no-net "$metainfo" || fail "the installed AppStream file does not validate"

# The desktop entry and the AppStream file file the program under the same
# categories; roulette is no card game.
desktop_categories=$(sed -n 's/^Categories=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
metainfo_categories=$(sed -n 's:.*<category>\(.*\)</category>.*:\1:p' "$metainfo" | sort)
[[ "$desktop_categories" == "$metainfo_categories" ]] \
    || fail "categories differ: desktop entry $(echo $desktop_categories), AppStream file $(echo $metainfo_categories)"
grep -qx CardGame <<<"$desktop_categories" && fail "the program is filed as a card game"

# Our licence as the package's copyright file, the font's beside it, and
# the AppStream file naming both.
doc=$root/usr/share/doc/quorvexr
cmp -s "$source/LICENSE" "$doc/copyright" || fail "no /usr/share/doc/quorvexr/copyright equal to LICENSE"
grep -q '^MIT License$' "$doc/copyright" || fail "the copyright file is not the MIT licence"
cmp -s "$source/assets/BodoniModa-OFL.txt" "$doc/BodoniModa-OFL.txt" || fail "the font's licence is not installed"
cmp -s "$source/assets/DejaVuSans-LICENSE.txt" "$doc/DejaVuSans-LICENSE.txt" || fail "the chart face's licence is not installed"
grep -q '<project_license>MIT AND OFL-1.1</project_license>' "$metainfo" \
    || fail "the AppStream file does not name the licences"

exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x "$games/${exec_line%% *}" ]] || fail "Exec=$exec_line is not the installed program"
# Each hicolor icon is a PNG of its size with the pixels of the .ico's image of that size.
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
    [[ -f "$icon" ]] || fail "no ${size}x${size} icon named $icon_name"
    actual=$(identify -format '%m %wx%h' "$icon")
    [[ "$actual" == "PNG ${size}x${size}" ]] || fail "$icon is $actual, not a ${size}x${size} PNG"
    index=$(identify -format '%p %w\n' "$ico" | awk -v s="$size" '$2 == s { print $1; exit }')
    [[ -n "$index" ]] || fail "mainicon.ico has no ${size}x${size} image"
    # Qt's alpha conversions may round a level differently from
    # ImageMagick's (and with the processor): 1 % is two levels.
    compare -metric AE -fuzz 1% "$ico[$index]" "$icon" null: 2>/dev/null \
        || fail "the ${size}x${size} icon differs from the image in mainicon.ico"
done

version=$(dpkg-deb -f "$deb" Version)
release=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[[ "$release" == "$version" ]] || fail "the newest release in the metainfo is $release, the package is $version"

# --- the odds tool runs, and both man pages format cleanly ----------------
odds=$games/quorvexr-odds
[[ "$("$odds" --version)" == "quorvexr-odds $version" ]] || fail "the installed quorvexr-odds does not print version $version"
"$odds" --exact | grep -q -- '-1/37' || fail "the installed quorvexr-odds --exact does not give the house edge"
for man_page in man6/quorvexr.6.gz man1/quorvexr-odds.1.gz; do
    [[ -f "$root/usr/share/man/$man_page" ]] || fail "no man page at /usr/share/man/$man_page"
    man_errors=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/$man_page" 2>&1 >/dev/null) \
        || fail "man cannot format $man_page"
    [[ -z "$man_errors" ]] || fail "$man_page has formatting warnings: $man_errors"
done
# The changelog's newest entry is this version.
changelog=$(zcat "$doc/changelog.gz" | head -n 1)
[[ "$changelog" == "quorvexr ($version) "* ]] || fail "the changelog's newest entry is not $version: $changelog"

# --- the installed program starts and opens its window -------------------
runtime=$scratch/runtime
mkdir -m 0700 "$runtime"
start_private_x "$scratch" || fail "no X server"
xvfb_pid=$private_x_pid
display=$private_x_display
DISPLAY=$display XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb "$program" >"$scratch/app.log" 2>&1 &
app_pid=$!
if ! DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^quorvexr$' >/dev/null; then
    cat "$scratch/app.log" >&2
    fail "the installed program showed no window titled quorvexr"
fi
kill -0 "$app_pid" 2>/dev/null || fail "the installed program exited after showing its window"
echo "PASS: $(basename "$deb")"
