# The Win32 back end's part of scripts/release.sh, which sources it: the Windows build without its
# tests, its zip and the installer package.
release_build=(windows windows -DBUILD_TESTING=OFF)
release_package() {
    # The Windows program: the build's zip made again from its files without their owners, and the
    # installer package.
    zip=$(cd "$builds/windows" && ls "$name"-*-windows-*.zip)
    mkdir "$builds/windows/zip"
    (cd "$builds/windows/zip" && cmake -E tar xf "../$zip")
    python3 packaging/zipfolder.py "$dist/$zip" "$builds/windows/zip"
    cmake --build "$builds/windows" --target arraysum_msi >/dev/null
    cp "$builds/windows/${zip%.zip}.msi" "$dist/"
}
