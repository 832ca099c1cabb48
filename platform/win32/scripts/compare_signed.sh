#!/usr/bin/env bash
# Usage: platform/win32/scripts/compare_signed.sh FOLDER
# After scripts/release.sh, in the same clone: checks that the signed Windows files in FOLDER, the
# zip and the .msi of a signed release as they were published, hold what this commit's release
# holds unsigned in dist/ and nothing else. Whose signature it is, osslsigncode verify says (or
# Windows, under the file's Properties, Digital Signatures); this says what was signed:
#  - the zip holds what dist/'s zip holds, the program, which without its signature
#    (osslsigncode remove-signature gives the file back as it was) is dist/'s program byte for byte;
#  - the .msi holds that same signed program, and but for its own signature it is what the
#    release's step (platform/win32/packaging/build_msi.py) makes of that program: the same Authenticode
#    digest, which covers every stream of the package but the signature's. Its bytes cannot be
#    compared: removing a package's signature lays its storage out anew.
set -euo pipefail
[ $# -eq 1 ] || { sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//p}' "$0" >&2; exit 2; }
given=$(realpath -- "$1")
cd "$(dirname "$0")/../../.."
root=$PWD
source scripts/setup.sh
ensure_packages osslsigncode openssl msitools python3 git
windows=$root/build/dist/windows
if [ ! -d dist ] || [ ! -f "$windows/CMakeCache.txt" ]; then
    echo "compare_signed.sh: no release here: scripts/release.sh makes it" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The Authenticode digest of a signed .msi, as osslsigncode verify finds it in the signature and
# computes it from the package, which must agree; nothing for a package without a signature.
signed_digest() {
    # Whether the certificate is trusted here does not matter: verify says the digests either way.
    { osslsigncode verify -in "$1" 2>/dev/null || true; } | awk '
        /^Current DigitalSignature/ { current = $NF } /^Calculated DigitalSignature/ { calculated = $NF }
        END { if (current != "" && current == calculated) print current }'
}
# The digest an unsigned .msi would be signed over. osslsigncode 2.5 (Debian 12's) tells the digest
# of a signed file only, so the package is signed first with a key made for it and thrown away.
unsigned_digest() {
    openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=throwaway -days 1 \
        -keyout "$work/throwaway.key" -out "$work/throwaway.pem" 2>/dev/null
    osslsigncode sign -certs "$work/throwaway.pem" -key "$work/throwaway.key" -in "$1" -out "$work/throwaway.msi" >/dev/null
    signed_digest "$work/throwaway.msi"
}

zip=$(cd dist && ls -- *-windows-*.zip)
msi=${zip%.zip}.msi
for file in "$zip" "$msi"; do
    [ -f "$given/$file" ] || { echo "compare_signed.sh: $given holds no $file (this commit's release makes it)" >&2; exit 1; }
done

# The zip: the same names, and the program but for its signature. (Standard input /dev/null: the
# CMake of Debian 13, 3.31, reads the archive from a standard input that is a pipe.)
mkdir "$work/ours" "$work/theirs" "$work/msi"
(cd "$work/ours" && cmake -E tar xf "$root/dist/$zip" </dev/null)
(cd "$work/theirs" && cmake -E tar xf "$given/$zip" </dev/null)
[ "$(cd "$work/ours" && find . | LC_ALL=C sort)" = "$(cd "$work/theirs" && find . | LC_ALL=C sort)" ] ||
    fail "$zip holds other files than the release's: $(cd "$work/theirs" && find . -type f | LC_ALL=C sort | tr '\n' ' ')"
program=$(cd "$work/ours" && find . -name '*.exe' -printf '%P\n')
if [ -f "$work/theirs/$program" ]; then
    if osslsigncode remove-signature -in "$work/theirs/$program" -out "$work/unsigned.exe" >/dev/null 2>&1; then
        cmp -s "$work/unsigned.exe" "$work/ours/$program" || fail "$zip: $program without its signature is not the release's program"
    else
        fail "$zip: $program carries no signature (an unsigned file is checked against SHA256SUMS)"
    fi
fi

# The .msi: the same signed program, and what the release's step makes of it.
msiextract -C "$work/msi" "$given/$msi" >/dev/null
packaged=$(find "$work/msi" -iname "$(basename "$program")")
[ -n "$packaged" ] && cmp -s "$packaged" "$work/theirs/$program" || fail "$msi does not hold the program signed in $zip"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
processor=$(sed -n 's/^set(CMAKE_SYSTEM_PROCESSOR "\(.*\)")$/\1/p' "$windows"/CMakeFiles/*/CMakeSystem.cmake)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) RELEASE_COMMIT=$(git rev-parse HEAD) /usr/bin/python3 platform/win32/packaging/build_msi.py \
    "$processor" "$work/theirs/$program" "$windows/app/mainicon.ico" "$version" "$work/rebuilt.msi"
theirs=$(signed_digest "$given/$msi")
ours=$(unsigned_digest "$work/rebuilt.msi")
if [ -z "$theirs" ]; then
    fail "$msi carries no signature over what it holds"
elif [ "$theirs" != "$ours" ]; then
    fail "$msi but for its signature is not what this release makes of the signed program (Authenticode digest $theirs, rebuilt $ours)"
fi

if [ $failures -eq 0 ]; then
    echo "$zip and $msi hold this commit's release, signed"
else
    exit 1
fi
