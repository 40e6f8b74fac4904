#!/usr/bin/env bash
# Debian's +dfsg source of qtbase leaves out Qt's copy of the Wintab headers
# (tablet input), which the Windows platform plugin includes as <wintab.h>
# and <pktdef.h>. Wine ships the same API (package libwine-dev, LGPL); its
# wintab.h uses two macros of Wine's own and lacks the API calling-convention
# name of the original, so a small wrapper supplies them before including it.
# Usage: add-wintab-headers.sh FOLDER
set -euo pipefail
dir=$1
wine_headers=/usr/include/wine/wine/windows
mkdir -p "$dir"
cp "$wine_headers/wintab.h" "$dir/wine-wintab.h"
cp "$wine_headers/pktdef.h" "$dir/pktdef.h"
cat > "$dir/wintab.h" <<'HEADER'
/* Wine's wintab.h (wine-wintab.h beside this file) with what it takes from
   Wine's own headers: Qt builds for Unicode, so the W variants. */
#ifndef QUORVEXR_WINTAB_H
#define QUORVEXR_WINTAB_H
#include <windows.h>
#ifndef WINELIB_NAME_AW
#define WINELIB_NAME_AW(name) name##W
#endif
#ifndef DECL_WINELIB_TYPE_AW
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#define API WINAPI
#endif
#include "wine-wintab.h"
#endif
HEADER
