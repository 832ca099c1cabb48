#!/usr/bin/env bash
# Usage: scripts/release.sh
# Makes dist/ from the commit checked out (installing what it needs on first use): every file a
# school installs, and SHA256SUMS over them, the same bytes from the same commit wherever, whenever
# and by whomever it is built:
#   arraysum_VERSION_ARCH.deb               the Debian package
#   arraysum-VERSION-windows-ARCH.zip       the Windows program, to copy anywhere
#   arraysum-VERSION-windows-ARCH.msi       the same program as a Windows Installer package
#   arraysum.html                           the page as one file, opened with a double click
#   arraysum-VERSION-web.zip                the page as a folder, to unpack on a web server
# Each is built afresh in build/dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
root=$PWD

if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
    echo "release.sh: the work tree has changes; a release is made from a commit" >&2
    git status --short >&2
    exit 1
fi
ensure_packages "${build_packages[@]}" "${web_packages[@]}" "${windows_packages[@]}" "${release_packages[@]}"

# Whatever the machine and the caller: the commit's time stands for every date, one time zone,
# one locale, files as a fresh checkout would have them.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
RELEASE_COMMIT=$(git rev-parse HEAD)
export SOURCE_DATE_EPOCH RELEASE_COMMIT TZ=UTC LC_ALL=C.UTF-8
umask 022

builds=$root/build/dist
dist=$root/dist
rm -rf "$builds" "$dist"
mkdir -p "$builds" "$dist"

# Emscripten 3.1.69 orders some of the page's names as a set of strings comes, which Python's
# hashing, seeded afresh on each run, reorders; and its launcher starts Python with -E, which
# ignores PYTHONHASHSEED. So Emscripten runs a Python of this script's (EMSDK_PYTHON, which its
# launchers start): the hashing seeded alike on every run, without -E, as nothing here sets
# Python up otherwise.
python=$builds/python
# shellcheck disable=SC2016   # the launcher's own $1 and $@
printf '#!/bin/sh\n[ "$1" != -E ] || shift\nPYTHONHASHSEED=0 exec python3 "$@"\n' >"$python"
chmod +x "$python"
export EMSDK_PYTHON=$python
unset PYTHON

# The three builds run side by side, each with its share of the processors; a failed one's log is
# shown.
jobs=$(( ($(nproc) + 2) / 3 ))
build() { # build NAME PRESET [CMAKE ARGUMENT...]
    local name=$1 preset=$2
    shift 2
    { cmake --preset "$preset" -B "$builds/$name" "$@" && cmake --build "$builds/$name" --parallel "$jobs"; } \
        >"$builds/$name.log" 2>&1 || { cat "$builds/$name.log" >&2; echo "release.sh: the $name build failed" >&2; return 1; }
}
# The page's build runs Emscripten's tools under Node with the modules the web preset names.
NODE_PATH=$(jq -r '.configurePresets[] | select(.name == "web").environment.NODE_PATH' CMakePresets.json)
export NODE_PATH
build deb release & deb=$!
build windows windows -DBUILD_TESTING=OFF & windows=$!
build web web-bench & web=$!
failed=0
for pid in $deb $windows $web; do wait "$pid" || failed=1; done
[ $failed -eq 0 ]

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$builds/deb/CMakeCache.txt")
name=$(sed -n 's/^CMAKE_PROJECT_NAME:STATIC=//p' "$builds/deb/CMakeCache.txt")

# The Debian package: cpack dates the members and the files SOURCE_DATE_EPOCH, owned by root.
(cd "$builds/deb" && cpack -B "$builds/deb/package" >/dev/null)
cp "$builds/deb/package/"*.deb "$dist/"

# The Windows program: the build's zip made again from its files without their owners, and the
# installer package.
zip=$(cd "$builds/windows" && ls "$name"-*-windows-*.zip)
mkdir "$builds/windows/zip"
(cd "$builds/windows/zip" && cmake -E tar xf "../$zip")
python3 packaging/zipfolder.py "$dist/$zip" "$builds/windows/zip"
bash packaging/windows/build_msi.sh "$builds/windows/app/$name.exe" "$version" "$dist/${zip%.zip}.msi"

# The page as one file, and its folder as cmake --install gives it.
cp "$builds/web/$name.html" "$dist/$name.html"
cmake --install "$builds/web" --prefix "$builds/web/site-install" >/dev/null
python3 packaging/zipfolder.py "$dist/$name-$version-web.zip" "$builds/web/site-install" "$name-$version-web"

(cd "$dist" && LC_ALL=C ls | sed -n '/^SHA256SUMS$/!p' | xargs sha256sum -- >SHA256SUMS)
echo "dist/ (commit $RELEASE_COMMIT):"
(cd "$dist" && cat SHA256SUMS)
