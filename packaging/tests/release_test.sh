#!/usr/bin/env bash
# Usage: release_test.sh SOURCE_DIR
# The release of SOURCE_DIR's commit made twice by scripts/release.sh, as two people would make it:
# in fresh clones in folders of other names and depths (the second's with spaces and Cyrillic
# letters, as in "Мои документы"), one after the other, under other time zones and umasks. Both
# dist/ folders hold the same five kinds of file, byte for byte the same, and SHA256SUMS, which
# sha256sum -c accepts and which names every other file. The Debian package goes through
# hardening_test.sh. Then the release made a third time,
# signed with a certificate of a throwaway authority: its Windows files verify against that
# authority alone, are the same bytes signed again, and hold the unsigned release's content as
# platform/win32/scripts/compare_signed.sh checks it, which tells files of another content; signed with a
# timestamp from a server of the test's own, the timestamp verifies. Last, the Windows
# Installer package of the first, with an older version of it built from the same program, goes
# through msi_test.sh under Wine.
set -uo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

commit=$(git -C "$source" rev-parse HEAD)
echo "the release of commit $commit (what is committed, not the work tree)"
# release WHERE TZ UMASK [VARIABLE=VALUE...]: a clone of the commit made and released under that
# time zone and umask, and in that environment.
release() {
    (
        umask "$3"
        git clone -q --no-checkout "$source" "$1" && git -C "$1" checkout -q --detach "$commit" &&
            env TZ="$2" "${@:4}" bash "$1/scripts/release.sh" >"$work/$(basename "$1").log" 2>&1
    ) || { cat "$work/$(basename "$1").log"; fail "release.sh in $1"; }
}
first=$work/one
second="$work/Мои документы/another depth/arraysum 2"
mkdir -p "$(dirname "$second")"
release "$first" UTC 022
release "$second" ABC-13:45 077
[ $failures -eq 0 ] || exit 1

files=$(cd "$first/dist" && LC_ALL=C ls)
[ "$files" = "$(cd "$second/dist" && LC_ALL=C ls)" ] || fail "the two dist/ folders hold other files: $(diff <(echo "$files") <(cd "$second/dist" && LC_ALL=C ls))"
for pattern in '*.deb' '*-windows-*.zip' '*-windows-*.msi' 'arraysum.html' '*-web.zip' 'SHA256SUMS'; do
    # shellcheck disable=SC2254
    count=$(for file in $files; do case $file in $pattern) echo "$file" ;; esac; done | wc -l)
    [ "$count" = 1 ] || fail "dist/ holds $count files named $pattern"
done
for file in $files; do
    cmp -s "$first/dist/$file" "$second/dist/$file" || fail "$file differs between the two builds"
done
(cd "$first/dist" && sha256sum --check --strict --quiet SHA256SUMS) || fail "sha256sum -c SHA256SUMS"
summed=$(sed 's/^[0-9a-f]\{64\}  //' "$first/dist/SHA256SUMS")
[ "$summed" = "$(grep -vx SHA256SUMS <<<"$files")" ] || fail "SHA256SUMS names other files: $summed"
[ $failures -eq 0 ] && echo "ok: two builds, the same $(wc -w <<<"$files") files, SHA256SUMS checks"

# The Debian package built with Debian's flags, as hardening-check and lintian see it.
bash "$source/platform/qt/packaging/tests/hardening_test.sh" "$first"/dist/*.deb || fail "hardening_test.sh"

# The signed release. The publisher's certificate, issued by a throwaway authority for code signing
# alone, and its key under a passphrase; another authority, which signed nothing of it.
authority=$work/authority
mkdir "$authority"
printf '%s\n' '[req]' 'distinguished_name = name' '[name]' \
    '[authority]' 'basicConstraints = critical, CA:true' 'keyUsage = critical, keyCertSign' 'subjectKeyIdentifier = hash' \
    '[publisher]' 'basicConstraints = critical, CA:false' 'keyUsage = critical, digitalSignature' \
    'extendedKeyUsage = codeSigning' 'subjectKeyIdentifier = hash' 'authorityKeyIdentifier = keyid' >"$authority/openssl.cnf"
echo 'пароль издателя' >"$authority/passphrase"
for name in root other; do
    openssl req -x509 -newkey rsa:2048 -nodes -subj "/CN=arraysum test authority $name" -days 2 -config "$authority/openssl.cnf" \
        -extensions authority -keyout "$authority/$name.key" -out "$authority/$name.pem" 2>/dev/null
done
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -aes-256-cbc -pass "file:$authority/passphrase" -out "$authority/publisher.key" 2>/dev/null &&
    openssl req -new -key "$authority/publisher.key" -passin "file:$authority/passphrase" -subj "/CN=arraysum test publisher" -out "$authority/publisher.csr" &&
    openssl x509 -req -in "$authority/publisher.csr" -CA "$authority/root.pem" -CAkey "$authority/root.key" -days 1 \
        -extfile "$authority/openssl.cnf" -extensions publisher -out "$authority/publisher.pem" 2>/dev/null || fail "the throwaway certificates"
signing=(ARRAYSUM_SIGN_CERT="$authority/publisher.pem" ARRAYSUM_SIGN_KEY="$authority/publisher.key" ARRAYSUM_SIGN_PASSWORD_FILE="$authority/passphrase")
signed=$work/signed
# Named as a publisher would name them, from the folder they are in.
cd "$authority" || exit 1
release "$signed" UTC 022 ARRAYSUM_SIGN_CERT=publisher.pem ARRAYSUM_SIGN_KEY=publisher.key ARRAYSUM_SIGN_PASSWORD_FILE=passphrase
cd - >/dev/null || exit 1
[ $failures -eq 0 ] || exit 1

zip=$(cd "$first/dist" && ls -- *-windows-*.zip)
msi=${zip%.zip}.msi
[ "$files" = "$(cd "$signed/dist" && LC_ALL=C ls)" ] || fail "the signed release holds other files"
for file in $files; do
    case $file in "$zip" | "$msi" | SHA256SUMS) ;; *) cmp -s "$first/dist/$file" "$signed/dist/$file" || fail "$file differs when signed" ;; esac
done
(cd "$signed/dist" && sha256sum --check --strict --quiet SHA256SUMS) || fail "sha256sum -c the signed release's SHA256SUMS"
mkdir "$work/signed.zip"
(cd "$work/signed.zip" && cmake -E tar xf "$signed/dist/$zip" </dev/null)
program=$work/signed.zip/arraysum.exe
epoch=$(git -C "$first" log -1 --format=%ct)
for file in "$program" "$signed/dist/$msi"; do
    said=$(osslsigncode verify -CAfile "$authority/root.pem" -in "$file" 2>&1) || fail "$(basename "$file") does not verify against the authority: $said"
    # Dated at the commit, whatever the clock said.
    grep -qx "$(printf '\t')Signing time: $(LC_ALL=C date -u -d "@$epoch" '+%b %e %H:%M:%S %Y') GMT" <<<"$said" || fail "$(basename "$file") is not dated at the commit: $(grep 'Signing time' <<<"$said")"
    osslsigncode verify -CAfile "$authority/other.pem" -in "$file" >/dev/null 2>&1 && fail "$(basename "$file") verifies against an authority that signed nothing of it"
done
[ -x "$program" ] || fail "the signed program in $zip is not executable"
# Signed again, the unsigned release's program and the package of the signed one are the same bytes.
cp "$first/build/dist/windows/app/arraysum.exe" "$work/again.exe"
env "${signing[@]}" SOURCE_DATE_EPOCH="$epoch" bash "$first/platform/win32/packaging/sign.sh" arraysum "$work/again.exe" &&
    cmp -s "$work/again.exe" "$program" || fail "the program signed again is not the same bytes"
windows=$first/build/dist/windows
processor=$(sed -n 's/^set(CMAKE_SYSTEM_PROCESSOR "\(.*\)")$/\1/p' "$windows"/CMakeFiles/*/CMakeSystem.cmake)
# build_msi VERSION PROGRAM OUT: the package of PROGRAM at VERSION, as the release makes its own.
build_msi() {
    SOURCE_DATE_EPOCH=$epoch RELEASE_COMMIT=$commit /usr/bin/python3 "$first/platform/win32/packaging/build_msi.py" \
        "$processor" "$2" "$windows/app/mainicon.ico" "$1" "$3" || fail "build_msi.py $1 $2"
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
build_msi "$version" "$program" "$work/again.msi"
env "${signing[@]}" SOURCE_DATE_EPOCH="$epoch" bash "$first/platform/win32/packaging/sign.sh" arraysum "$work/again.msi" &&
    cmp -s "$work/again.msi" "$signed/dist/$msi" || fail "the package signed again is not the same bytes"

# compare_signed.sh in the first clone, beside its unsigned release: the signed files hold it, and
# files of other content do not, each FOLDER a zip and a package: the unsigned release itself; a
# program one byte changed and signed, in both; a package of another version around the signed program.
bash "$first/platform/win32/scripts/compare_signed.sh" "$signed/dist" >"$work/compare.log" 2>&1 || fail "compare_signed.sh: $(cat "$work/compare.log")"
mkdir -p "$work/changed/zip" "$work/version"
cp "$first/build/dist/windows/app/arraysum.exe" "$work/changed/zip/arraysum.exe"
printf 'X' | dd of="$work/changed/zip/arraysum.exe" bs=1 seek=1024 conv=notrunc status=none
env "${signing[@]}" SOURCE_DATE_EPOCH="$epoch" bash "$first/platform/win32/packaging/sign.sh" arraysum "$work/changed/zip/arraysum.exe"
SOURCE_DATE_EPOCH=$epoch python3 "$first/packaging/zipfolder.py" "$work/changed/$zip" "$work/changed/zip"
build_msi "$version" "$work/changed/zip/arraysum.exe" "$work/changed/$msi"
cp "$signed/dist/$zip" "$work/version/"
build_msi 0.9.0 "$program" "$work/version/$msi"
for folder in "$work/changed" "$work/version"; do
    env "${signing[@]}" SOURCE_DATE_EPOCH="$epoch" bash "$first/platform/win32/packaging/sign.sh" arraysum "$folder/$msi"
done
for folder in "$first/dist" "$work/changed" "$work/version"; do
    bash "$first/platform/win32/scripts/compare_signed.sh" "$folder" >"$work/compare.log" 2>&1 && fail "compare_signed.sh takes $folder for the release"
    grep -q '^FAIL: ' "$work/compare.log" || fail "compare_signed.sh on $folder does not say what differs: $(cat "$work/compare.log")"
done
[ $failures -eq 0 ] && echo "ok: signed, the Windows files verify against the authority, are made again the same and hold the release"

# With a timestamping server named, the signature carries the server's timestamp, which verifies
# against the server's authority: here a server of the test's own (no real one is reachable), its
# certificate from the same authority.
printf '%s\n' '[tsa]' 'default_tsa = here' '[here]' "serial = $authority/serial" 'signer_digest = sha256' \
    'default_policy = 1.2.3.4.1' 'digests = sha256' 'ess_cert_id_alg = sha256' \
    '[timestamping]' 'basicConstraints = critical, CA:false' 'keyUsage = critical, digitalSignature' \
    'extendedKeyUsage = critical, timeStamping' >>"$authority/openssl.cnf"
echo 01 >"$authority/serial"
openssl req -newkey rsa:2048 -nodes -subj "/CN=arraysum test timestamps" -config "$authority/openssl.cnf" \
    -keyout "$authority/timestamps.key" -out "$authority/timestamps.csr" 2>/dev/null &&
    openssl x509 -req -in "$authority/timestamps.csr" -CA "$authority/root.pem" -CAkey "$authority/root.key" -days 1 \
        -extfile "$authority/openssl.cnf" -extensions timestamping -out "$authority/timestamps.pem" 2>/dev/null || fail "the timestamping certificate"
coproc timestamps { exec /usr/bin/python3 "$source/platform/win32/packaging/tests/timestamp_server.py" "$authority/openssl.cnf" "$authority/timestamps.key" "$authority/timestamps.pem"; }
read -r port <&"${timestamps[0]}"
cp "$first/build/dist/windows/app/arraysum.exe" "$work/stamped.exe"
env "${signing[@]}" ARRAYSUM_SIGN_TIMESTAMP="http://127.0.0.1:$port" no_proxy=127.0.0.1 SOURCE_DATE_EPOCH="$epoch" \
    bash "$first/platform/win32/packaging/sign.sh" arraysum "$work/stamped.exe" || fail "sign.sh with a timestamping server"
said=$(osslsigncode verify -CAfile "$authority/root.pem" -TSA-CAfile "$authority/root.pem" -in "$work/stamped.exe" 2>&1)
grep -q '^Timestamp Server Signature verification: ok' <<<"$said" || fail "the timestamp does not verify: $said"
kill "$timestamps_PID"
[ $failures -eq 0 ] && echo "ok: timestamped by the server named, the timestamp verifies"

# An older version of the same program, to upgrade from, made as the release makes its own.
package=$(ls "$first"/dist/*.msi)
build_msi 0.9.0 "$windows/app/arraysum.exe" "$work/older.msi"
# A prefix of the test's own, from the build's: its registry files copied, not linked, since Wine
# writes them in place, and without Wine's menu builder, which would put the shortcut on this
# machine's own desktop menus. In a UTF-8 locale, as on a desktop: Wine writes a file's name in the
# locale's encoding, which in the C locale cannot hold the shortcut's Russian name.
prefix=$work/wine
template=$first/build/dist/windows/wine
cp -al "$template" "$prefix" 2>/dev/null || { rm -rf "$prefix" && cp -a "$template" "$prefix"; }
for registry in "$template"/*.reg; do cp --remove-destination "$registry" "$prefix/"; done
LC_ALL=C.UTF-8 WINEDLLOVERRIDES=winemenubuilder.exe=d SESSIONS=$source/scripts/sessions bash "$source/scripts/sessions/wine_session.sh" "$prefix" "$template" \
    bash "$source/platform/win32/packaging/tests/msi_test.sh" "$package" "$work/older.msi" || fail "msi_test.sh"

[ $failures -eq 0 ]
