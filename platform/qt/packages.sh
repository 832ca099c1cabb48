# The Qt back end's Debian packages, sourced by scripts/setup.sh (which says what a back end's
# packages.sh gives).
# The desktop's program: Qt, and Qt's own words in the user's language from Debian's translations.
qt_packages=("${tool_packages[@]}" qt6-base-dev "$liberation_package" qt6-translations-l10n)
# The window's tests on Wayland (a headless weston; Qt's Wayland platform and its decorations,
# which Qt 6.4 draws only where EGL works, as with Mesa's drivers on every desktop; Qt's private
# headers, which tell whether a platform can activate a window) and a screen reader's view of the
# program (a D-Bus session, the AT-SPI bus and its Python client) and what one says of it (Orca,
# speaking through speech-dispatcher and espeak-ng); the Debian package's checks (devscripts'
# hardening-check among them).
qt_test_packages=(libgtest-dev "${x_session_packages[@]}" weston qt6-wayland libgl1-mesa-dri qt6-base-private-dev
    dbus-daemon at-spi2-core python3-pyatspi "${screen_reader_packages[@]}"
    valgrind desktop-file-utils appstream lintian dpkg-dev devscripts)
# The release's test signs a release with a throwaway authority's certificate and checks it.
qt_test_packages+=(openssl osslsigncode)
preset_packages[dev]="${qt_packages[*]} ${qt_test_packages[*]}"
preset_packages[asan]=${preset_packages[dev]}
default_presets+=(dev)
ci_presets+=(dev asan)
