#!/usr/bin/env bash
# Usage: sign.sh DESCRIPTION FILE
# Signs FILE, the Windows program or its Installer package, in place with Authenticode
# (osslsigncode), with the publisher's certificate and key that scripts/release.sh was given:
#   ARRAYSUM_SIGN_CERT           the code-signing certificate (PEM), followed in the same file by
#                                the certificates between it and its authority's root, if any
#   ARRAYSUM_SIGN_KEY            its private key (PEM)
#   ARRAYSUM_SIGN_PASSWORD_FILE  a file holding the key's passphrase, if it has one
#   ARRAYSUM_SIGN_TIMESTAMP      the address of an RFC 3161 timestamping server, if one is to vouch
#                                for the time of signing (none is reachable from the build machine)
# DESCRIPTION is the name Windows shows for the signed file when it asks whether to run it.
# The signature is dated SOURCE_DATE_EPOCH, the commit's time, not the clock's. With an RSA key,
# whose signatures take nothing by chance, the same file, key and osslsigncode then give the same
# bytes, so whoever holds the key makes a signed release again byte for byte. An ECDSA key signs
# with a random number, and a timestamp is the server's answer with its own time and serial
# number: either makes each signing differ.
set -euo pipefail
description=$1 file=$2
options=(-certs "$ARRAYSUM_SIGN_CERT" -key "$ARRAYSUM_SIGN_KEY" -h sha256 -n "$description" -time "$SOURCE_DATE_EPOCH")
[ -z "${ARRAYSUM_SIGN_PASSWORD_FILE:-}" ] || options+=(-readpass "$ARRAYSUM_SIGN_PASSWORD_FILE")
[ -z "${ARRAYSUM_SIGN_TIMESTAMP:-}" ] || options+=(-ts "$ARRAYSUM_SIGN_TIMESTAMP")
rm -f "$file.signed"
osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >/dev/null
mv "$file.signed" "$file"
