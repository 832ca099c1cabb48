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
./usr/share/man/man1/arraysum.1.gz
./usr/share/metainfo/org.arraysum.arraysum.metainfo.xml"

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
staged=$(cd "$work/stage" && find . -type f | LC_ALL=C sort)
[ "$staged" = "$expected" ] || fail "installed files differ:"$'\n'"$(diff <(echo "$expected") <(echo "$staged"))"

# The desktop entry is named after the AppStream component, whose file name and launchable the
# tree's validation checks against it.
desktop_entry="$work/stage/usr/share/applications/org.arraysum.arraysum.desktop"
desktop-file-validate "$desktop_entry" || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$work/stage/usr" >/dev/null \
    || fail "appstreamcli validate-tree: $(appstreamcli validate-tree --no-net "$work/stage/usr")"
grep -qx 'StartupWMClass=arraysum' "$desktop_entry" || fail "the desktop entry's window class is not the program's"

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
report=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian reports errors"
grep -v 'running with root privileges' <<<"$report" || true

if [ $failures -eq 0 ]; then echo "ok: staging, desktop entry, AppStream metadata, package, lintian"; fi
[ $failures -eq 0 ]
