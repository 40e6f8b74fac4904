#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Lets apt-get fetch Debian's source packages: adds a deb-src entry for the
# machine's Debian suites beside its existing deb entry, once.
set -euo pipefail
if grep -rqs '^[[:space:]]*\(Types:.*deb-src\|deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    exit 0
fi
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
cat > /etc/apt/sources.list.d/quorvexr-deb-src.sources <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt-get update -qq
