# The Win32 back end's part of scripts/release.sh, which sources it: the Windows build without its
# tests, its zip and the installer package, each signed when the publisher gives a certificate and
# its key (platform/win32/packaging/sign.sh names the variables).
# What its build needs (scripts/setup.sh, which release.sh has sourced).
release_needs=("${windows_packages[@]}")
release_build=(windows windows -DBUILD_TESTING=OFF)
# Signing is asked for by naming a certificate or a key; both must then be there, found before
# minutes of building rather than after.
signing=
if [ -n "${ARRAYSUM_SIGN_CERT:-}${ARRAYSUM_SIGN_KEY:-}" ]; then
    for variable in ARRAYSUM_SIGN_CERT ARRAYSUM_SIGN_KEY ${ARRAYSUM_SIGN_PASSWORD_FILE:+ARRAYSUM_SIGN_PASSWORD_FILE}; do
        if [ ! -r "${!variable:-}" ]; then
            echo "release.sh: $variable=${!variable:-} is no file to read; signing needs ARRAYSUM_SIGN_CERT and ARRAYSUM_SIGN_KEY" >&2
            return 1
        fi
    done
    signing=yes
    release_needs+=(osslsigncode)
fi
release_package() {
    # The Windows program: the build's zip made again from its files without their owners, and the
    # installer package. A signed program goes into both, so it is signed first, where the package's
    # step takes it from (the build's own, made for this release alone); then the package is signed.
    zip=$(cd "$builds/windows" && ls "$name"-*-windows-*.zip)
    mkdir "$builds/windows/zip"
    # Standard input /dev/null: the CMake of Debian 13 (3.31) reads the archive from a pipe there.
    (cd "$builds/windows/zip" && cmake -E tar xf "../$zip" </dev/null)
    if [ -n "$signing" ]; then
        bash platform/win32/packaging/sign.sh "$name" "$builds/windows/app/arraysum.exe"
        cp "$builds/windows/app/arraysum.exe" "$builds/windows/zip/arraysum.exe"
    fi
    python3 packaging/zipfolder.py "$dist/$zip" "$builds/windows/zip"
    cmake --build "$builds/windows" --target arraysum_msi >/dev/null
    cp "$builds/windows/${zip%.zip}.msi" "$dist/"
    [ -z "$signing" ] || bash platform/win32/packaging/sign.sh "$name" "$dist/${zip%.zip}.msi"
}
