#!/usr/bin/env bash
# Usage: release_test.sh SOURCE_DIR
# The release of SOURCE_DIR's commit made twice by scripts/release.sh, as two people would make it:
# in fresh clones in folders of other names and depths (the second's with spaces and Cyrillic
# letters, as in "Мои документы"), one after the other, under other time zones and umasks. Both
# dist/ folders hold the same five kinds of file, byte for byte the same, and SHA256SUMS, which
# sha256sum -c accepts and which names every other file. Then the Windows Installer package of
# the first, with an older version of it built from the same program, goes through msi_test.sh
# under Wine.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

commit=$(git -C "$source" rev-parse HEAD)
echo "the release of commit $commit (what is committed, not the work tree)"
# release WHERE TZ UMASK: a clone of the commit made and released under that time zone and umask.
release() {
    (
        umask "$3"
        git clone -q --no-checkout "$source" "$1" && git -C "$1" checkout -q --detach "$commit" &&
            TZ=$2 bash "$1/scripts/release.sh" >"$work/$(basename "$1").log" 2>&1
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

# An older version of the same program, to upgrade from, made as the release makes its own.
package=$(ls "$first"/dist/*.msi)
windows=$first/build/dist/windows
processor=$(sed -n 's/^set(CMAKE_SYSTEM_PROCESSOR "\(.*\)")$/\1/p' "$windows"/CMakeFiles/*/CMakeSystem.cmake)
SOURCE_DATE_EPOCH=$(git -C "$first" log -1 --format=%ct) RELEASE_COMMIT=$commit /usr/bin/python3 "$first/platform/win32/packaging/build_msi.py" \
    "$processor" "$windows/app/arraysum.exe" "$windows/app/mainicon.ico" 0.9.0 "$work/older.msi" || fail "build_msi.py of an older version"
# A prefix of the test's own, from the build's: its registry files copied, not linked, since Wine
# writes them in place, and without Wine's menu builder, which would put the shortcut on this
# machine's own desktop menus. In a UTF-8 locale, as on a desktop: Wine writes a file's name in the
# locale's encoding, which in the C locale cannot hold the shortcut's Russian name.
prefix=$work/wine
template=$first/build/dist/windows/wine
cp -al "$template" "$prefix" 2>/dev/null || { rm -rf "$prefix" && cp -a "$template" "$prefix"; }
for registry in "$template"/*.reg; do cp --remove-destination "$registry" "$prefix/"; done
LC_ALL=C.UTF-8 WINEDLLOVERRIDES=winemenubuilder.exe=d SESSIONS=$source/scripts/sessions bash "$source/scripts/sessions/wine_session.sh" "$prefix" "$template" \
    bash "$here/../../platform/win32/packaging/tests/msi_test.sh" "$package" "$work/older.msi" || fail "msi_test.sh"

[ $failures -eq 0 ]
