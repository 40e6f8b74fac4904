#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows packages signed with a certificate, as a maintainer signs a
# release, but with a throwaway one: a CA, a code-signing certificate from
# it (.p12 and password file, as tools/windows/sign.sh takes them) and a
# time-stamp authority, osslsigncode's own. The setup of the Windows build
# given is packed again with them into BUILD_DIR/signed; the setup and the
# two programs packed in it must verify against that CA, with their time
# stamps. A wrong password must stop the packing, and the build's own setup,
# made without a certificate, must carry no signature. The Wine test of the
# setup (wine.setup) then installs the signed setup and verifies the
# uninstaller it writes against BUILD_DIR/signed/ca.pem.
# Usage: tests/windows/signing_test.sh [BUILD_DIR]   (default build-windows)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tools/windows/debian13-only.sh"
build=$(realpath "${1:-$root/build-windows}")
out=$build/signed
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out/keys"
keys=$out/keys
cd "$keys"

# The CA, and the code-signing and time-stamping certificates it issues.
openssl req -x509 -newkey rsa:3072 -nodes -keyout ca.key -out "$out/ca.pem" -days 30 -subj "/CN=quorvexr test CA" \
    -addext basicConstraints=critical,CA:true -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
issue() { # NAME SUBJECT EXTENDED_KEY_USAGE
    openssl req -newkey rsa:3072 -nodes -keyout "$1.key" -out "$1.csr" -subj "$2" 2>/dev/null
    printf 'basicConstraints=CA:false\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' "$3" >"$1.ext"
    openssl x509 -req -in "$1.csr" -CA "$out/ca.pem" -CAkey ca.key -CAcreateserial -days 30 \
        -extfile "$1.ext" -out "$1.pem" 2>/dev/null
}
issue signer "/CN=quorvexr test signer" codeSigning
issue tsa "/CN=quorvexr test time stamps" critical,timeStamping
echo "a password for the test" >password
openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile "$out/ca.pem" -passout file:password -out signer.p12
cat tsa.pem "$out/ca.pem" >tsa-chain.pem

pack() { # PASSWORD_FILE
    (cd "$build" && QUORVEXR_SIGN_PKCS12=$keys/signer.p12 QUORVEXR_SIGN_PASSWORD_FILE=$1 \
        QUORVEXR_SIGN_TSA_CERTS=$keys/tsa-chain.pem QUORVEXR_SIGN_TSA_KEY=$keys/tsa.key \
        cpack -G NSIS -B "$out" >"$out/cpack.log" 2>&1)
}
verify() { # FILE
    osslsigncode verify -CAfile "$out/ca.pem" -TSA-CAfile "$out/ca.pem" -in "$1" >"$out/verify.log" 2>&1 \
        || { cat "$out/verify.log" >&2; fail "$1 does not verify against the test CA"; }
    grep -q "Timestamp Server Signature verification: ok" "$out/verify.log" || { cat "$out/verify.log" >&2; fail "$1 has no valid time stamp"; }
}

echo "a wrong password" >"$keys/wrong"
if pack "$keys/wrong"; then fail "a signing failure did not stop the packing"; fi
pack "$keys/password" || { cat "$out/cpack.log" >&2; fail "cpack could not pack the signed setup"; }
setups=("$out"/*-setup.exe)
[[ -f ${setups[0]} ]] || fail "no signed setup in $out"
verify "${setups[0]}"
for program in quorvexr.exe quorvexr-odds.exe; do
    packed=$(find "$out/_CPack_Packages" -name "$program" | head -n 1)
    [[ -n $packed ]] || fail "$program was not packed"
    verify "$packed"
done
echo "signed and verified: ${setups[0]}, quorvexr.exe, quorvexr-odds.exe"

unsigned=("$build"/*-setup.exe)
if osslsigncode verify -CAfile "$out/ca.pem" -in "${unsigned[0]}" >/dev/null 2>&1; then
    fail "${unsigned[0]}, made without a certificate, is signed"
fi
