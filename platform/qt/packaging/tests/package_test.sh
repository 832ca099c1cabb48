#!/usr/bin/env bash
# Usage: package_test.sh BUILD_DIR
# Installs the build into a staging folder and checks the file set and the desktop metadata, then
# builds the Debian package and checks its contents, its computed dependencies and lintian.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expected="./usr/bin/arraysum
./usr/share/applications/org.arraysum.arraysum.desktop
./usr/share/doc/arraysum/changelog.gz
./usr/share/doc/arraysum/copyright
./usr/share/icons/hicolor/128x128/apps/arraysum.png
./usr/share/icons/hicolor/16x16/apps/arraysum.png
./usr/share/icons/hicolor/256x256/apps/arraysum.png
./usr/share/icons/hicolor/32x32/apps/arraysum.png
./usr/share/icons/hicolor/64x64/apps/arraysum.png
./usr/share/lintian/overrides/arraysum
./usr/share/man/man1/arraysum.1.gz
./usr/share/man/ru/man1/arraysum.1.gz
./usr/share/metainfo/org.arraysum.arraysum.metainfo.xml"

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
staged=$(cd "$work/stage" && find . -type f | LC_ALL=C sort)
[ "$staged" = "$expected" ] || fail "installed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$staged"))"

# The desktop entry is named after the AppStream component, whose file name and launchable the
# tree's validation checks against it.
desktop_entry="$work/stage/usr/share/applications/org.arraysum.arraysum.desktop"
desktop-file-validate "$desktop_entry" || fail "desktop-file-validate"
# AppStream 1.0 (Debian 13) asks for a homepage, which the project has none of; the package's lintian
# override says so. Nothing else may fail: where appstreamcli asks for the homepage, the tree must
# pass once that alone is taken as information (0.16, on Debian 12, has no such check and fails
# when told of it).
if ! appstreamcli validate-tree --no-net "$work/stage/usr" >/dev/null; then
    appstreamcli validate-tree --no-net --override=url-homepage-missing=info "$work/stage/usr" >/dev/null \
        || fail "appstreamcli validate-tree: $(appstreamcli validate-tree --no-net "$work/stage/usr")"
fi
grep -qx 'StartupWMClass=arraysum' "$desktop_entry" || fail "the desktop entry's window class is not the program's"

# The menu and the software centre name and describe the program in Russian too, in the same words.
metainfo="$work/stage/usr/share/metainfo/org.arraysum.arraysum.metainfo.xml"
entry_value() { awk -v key="$1=" 'index($0, key) == 1 { print substr($0, length(key) + 1) }' "$desktop_entry"; }
for key in GenericName 'GenericName[ru]' Keywords 'Keywords[ru]'; do
    [ -n "$(entry_value "$key")" ] || fail "the desktop entry has no $key"
done
for pair in 'Name[ru] name' 'Comment[ru] summary'; do
    read -r key element <<<"$pair"
    entry=$(entry_value "$key")
    component=$(sed -n "s:.*<$element xml\:lang=\"ru\">\(.*\)</$element>.*:\1:p" "$metainfo")
    [ -n "$entry" ] && [ "$entry" = "$component" ] \
        || fail "the desktop entry's $key '$entry' is not the AppStream $element in Russian '$component'"
done
grep -q '<p xml:lang="ru">' "$metainfo" || fail "the AppStream description has no Russian text"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
packaged=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
[ "$packaged" = "$expected" ] || fail "packaged files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$packaged"))"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libstdc++6 qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# Forms are read with Qt's own XML reader: neither Qt's UI tools nor OpenGL belong to the program.
for library in libqt6uitools6 libqt6opengl6; do
    if grep -q "$library" <<<"$depends"; then fail "Depends has $library: $depends"; fi
done
# All the libraries are the system's: the program carries no search path for them.
dpkg-deb -x "$deb" "$work/unpacked"
runpath=$(readelf -d "$work/unpacked/usr/bin/arraysum" | grep -E 'R(UN)?PATH' || true)
[ -z "$runpath" ] || fail "the program has a library search path: $runpath"
# Every tag, information tags too, fails, bar one on Debian 12: its lintian (2.116) predates
# AppStream 1.0's check, so it takes the package's override of it for one of an unknown tag
# (alien-tag, an error that no package may override). Lintian's hardening tags are taken only for
# what this build's flags leave out, as a test build may: a debugging build (DEB_BUILD_OPTIONS=noopt,
# as dev's and asan's are) has no fortified functions, which need an optimised one, and a build
# configured without Debian's flags lacks them all. The release's package is held to all of them
# (hardening_test.sh).
flags=$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$build/CMakeCache.txt")
link_flags=$(sed -n 's/^CMAKE_EXE_LINKER_FLAGS:[A-Z]*=//p' "$build/CMakeCache.txt")
left_out='^$'
[[ " $flags " = *" -D_FORTIFY_SOURCE="* ]] || left_out+='|^I: arraysum: hardening-no-fortify-functions \[usr/bin/arraysum\]$'
[[ " $link_flags " = *"-z,now"* ]] || left_out+='|^I: arraysum: hardening-no-bindnow \[usr/bin/arraysum\]$'
[[ " $link_flags " = *"-z,relro"* ]] || left_out+='|^W: arraysum: hardening-no-relro \[usr/bin/arraysum\]$'
rc=0
report=$(lintian --fail-on none --display-info "$deb" 2>&1) || rc=$?
[ $rc -eq 0 ] || fail "lintian stopped with $rc: $report"
unknown_override='^E: arraysum: alien-tag appstream-metadata-validation-failed \[usr/share/lintian/overrides/arraysum:[0-9]+\]$'
lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1 && unknown_override='^$'
problems=$(grep -E '^[EWIP]: ' <<<"$report" | grep -vE "$unknown_override" | grep -vE "$left_out" || true)
[ -z "$problems" ] || fail "lintian reports:"$'\n'"$problems"

if [ $failures -eq 0 ]; then echo "ok: staging, desktop entry, AppStream metadata, their Russian texts, package, lintian"; fi
[ $failures -eq 0 ]
