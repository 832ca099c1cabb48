# The Qt back end's part of scripts/release.sh, which sources it: the desktop build, and the Debian
# package made from it.
# What its build needs (scripts/setup.sh, which release.sh has sourced).
release_needs=("${qt_packages[@]}")
release_build=(deb release)
release_package() {
    # The Debian package: cpack dates the members and the files SOURCE_DATE_EPOCH, owned by root.
    (cd "$builds/deb" && cpack -B "$builds/deb/package" >/dev/null)
    cp "$builds/deb/package/"*.deb "$dist/"
}
