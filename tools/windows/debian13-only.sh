# SPDX-License-Identifier: MIT
# Sourced by the Windows build scripts. The Windows Qt is built from Debian
# 13's qtbase source with Debian 13's mingw-w64 (Qt 6.8 needs its headers of
# version 11 or later, and the host Qt's tools at the same version), so on an
# older Debian the script starts again in the Debian 13 root of
# tools/debian13-root.sh, with the same arguments.
if (( $(. /etc/os-release && echo "${VERSION_ID%%.*}") < 13 )); then
    exec "$(dirname "${BASH_SOURCE[0]}")/../debian13-root.sh" "$0" "$@"
fi
