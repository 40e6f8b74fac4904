#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Signs Windows programs in place (Authenticode, SHA-256, osslsigncode) when
# a certificate is given; without one it does nothing, and the programs stay
# unsigned. Run on quorvexr.exe and quorvexr-odds.exe as CPack packs them,
# and by makensis on the uninstaller and the setup it writes. Any failure
# stops the build.
#   QUORVEXR_SIGN_PKCS12         the certificate and its key (.p12)
#   QUORVEXR_SIGN_PASSWORD_FILE  the file that holds its password
#   QUORVEXR_SIGN_TIMESTAMP_URL  optional: an RFC 3161 time-stamp server,
#                                so that the signature outlives the certificate
#   QUORVEXR_SIGN_TSA_CERTS, QUORVEXR_SIGN_TSA_KEY
#                                optional, for tests: osslsigncode's own
#                                time-stamp authority instead of a server
# Usage: tools/windows/sign.sh FILE.exe ...
set -euo pipefail
[[ -n ${QUORVEXR_SIGN_PKCS12:-} ]] || exit 0
: "${QUORVEXR_SIGN_PASSWORD_FILE:?names no file with the password of QUORVEXR_SIGN_PKCS12}"
timestamp=()
if [[ -n ${QUORVEXR_SIGN_TIMESTAMP_URL:-} ]]; then
    timestamp=(-ts "$QUORVEXR_SIGN_TIMESTAMP_URL")
elif [[ -n ${QUORVEXR_SIGN_TSA_CERTS:-} ]]; then
    timestamp=(-TSA-certs "$QUORVEXR_SIGN_TSA_CERTS" -TSA-key "${QUORVEXR_SIGN_TSA_KEY:?goes with QUORVEXR_SIGN_TSA_CERTS}")
fi
for file; do
    rm -f "$file.signed"
    osslsigncode sign -pkcs12 "$QUORVEXR_SIGN_PKCS12" -readpass "$QUORVEXR_SIGN_PASSWORD_FILE" \
        -h sha256 -n quorvexr -i https://quorvexr.org "${timestamp[@]}" \
        -in "$file" -out "$file.signed" >/dev/null
    mv "$file.signed" "$file"
done
