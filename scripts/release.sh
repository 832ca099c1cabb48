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
# Each is built afresh in build/dist/. Given the publisher's code-signing certificate and key
# (ARRAYSUM_SIGN_CERT, ARRAYSUM_SIGN_KEY: platform/win32/packaging/sign.sh), the Windows program, in the
# zip and in the .msi, and the .msi are signed; without them they are not.
set -euo pipefail
# The signing files as named from where release.sh was started.
for variable in ARRAYSUM_SIGN_CERT ARRAYSUM_SIGN_KEY ARRAYSUM_SIGN_PASSWORD_FILE; do
    [ -z "${!variable:-}" ] || export "$variable=$(realpath -m -- "${!variable}")"
done
cd "$(dirname "$0")/.."
source scripts/setup.sh
root=$PWD

if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
    echo "release.sh: the work tree has changes; a release is made from a commit" >&2
    git status --short >&2
    exit 1
fi
# What every release needs; then what each back end's build needs (scripts/setup.sh has read the
# back ends from CMakePresets.json), which its platform/NAME/release.sh names (release_needs).
ensure_packages "${release_packages[@]}"
needed=()
for backend in "${backends[@]}"; do
    source "platform/$backend/release.sh"
    needed+=("${release_needs[@]}")
done
ensure_packages "${needed[@]}"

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

# The builds run side by side, one a back end of those listed (backends), each with its share of
# the processors; a failed one's log is shown. platform/NAME/release.sh is a back end's part:
# release_needs, the packages its build needs; release_build, its build's folder, preset and
# arguments; and release_package, which puts what ships of it into dist/.
count=${#backends[@]}
jobs=$(( ($(nproc) + count - 1) / count ))
build() { # build NAME PRESET [CMAKE ARGUMENT...]
    local name=$1 preset=$2
    shift 2
    { cmake --preset "$preset" -B "$builds/$name" "$@" && cmake --build "$builds/$name" --parallel "$jobs"; } \
        >"$builds/$name.log" 2>&1 || { cat "$builds/$name.log" >&2; echo "release.sh: the $name build failed" >&2; return 1; }
}
pids=()
folders=()
for backend in "${backends[@]}"; do
    source "platform/$backend/release.sh"
    build "${release_build[@]}" & pids+=($!)
    folders+=("${release_build[0]}")
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ $failed -eq 0 ]

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$builds/${folders[0]}/CMakeCache.txt")
name=$(sed -n 's/^CMAKE_PROJECT_NAME:STATIC=//p' "$builds/${folders[0]}/CMakeCache.txt")

for backend in "${backends[@]}"; do
    source "platform/$backend/release.sh"
    release_package
done

(cd "$dist" && LC_ALL=C ls | sed -n '/^SHA256SUMS$/!p' | xargs sha256sum -- >SHA256SUMS)
echo "dist/ (commit $RELEASE_COMMIT):"
(cd "$dist" && cat SHA256SUMS)
