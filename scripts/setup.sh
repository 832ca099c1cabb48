# Sourced by run.sh and test.sh: installs the Debian packages the build needs, only when missing,
# and configures and builds one CMake preset, reusing an existing build.

# The few packages whose names differ between Debian 12 (bookworm) and 13 (trixie), chosen by the
# release /etc/os-release names: the faces of Liberation Sans 2 (on 12 fonts-liberation has the
# older faces of 1.07; on 13 it has these, and fonts-liberation2 is a transitional package), and
# WebKitGTK's WebDriver (renamed on 13, where the old name is a transitional package). A release
# after 13 is taken to keep 13's names.
if [ "$(. /etc/os-release && echo "${ID:-}:${VERSION_ID:-}")" = debian:12 ]; then
    liberation_package=fonts-liberation2 webkit_driver_package=webkit2gtk-driver
else
    liberation_package=fonts-liberation webkit_driver_package=webkitgtk-webdriver
fi

# The build's own tool (tools/formlayout, which reads forms with expat) is built with this
# machine's compiler in every build; the desktop's program needs Qt besides. Every build turns the
# message catalogue into what its back end reads (gettext's msgfmt checks it), and the desktop's
# program shows Qt's own words in the user's language from Debian's translations.
message_packages=(gettext python3 python3-polib)
tool_packages=(cmake make g++ libexpat1-dev "${message_packages[@]}")
build_packages=("${tool_packages[@]}" qt6-base-dev "$liberation_package" qt6-translations-l10n)
# What a private X session (scripts/sessions/xsession.sh) and the scripts driving windows in it
# use (jq reads the program's layout from the JSON the build writes).
x_session_packages=(xvfb xauth openbox xdotool wmctrl x11-utils imagemagick jq)
# The window's tests on Wayland (a headless weston; Qt's Wayland platform and its decorations,
# which Qt 6.4 draws only where EGL works, as with Mesa's drivers on every desktop; Qt's private
# headers, which tell whether a platform can activate a window) and a screen reader's view of the
# program (a D-Bus session, the AT-SPI bus and its Python client).
desktop_test_packages=(weston qt6-wayland libgl1-mesa-dri qt6-base-private-dev dbus-daemon at-spi2-core python3-pyatspi)
test_packages=(libgtest-dev "${x_session_packages[@]}" "${desktop_test_packages[@]}" valgrind desktop-file-utils appstream lintian dpkg-dev)
# The web build (the build's own tool; Python, which fills the page's templates in; its tests build
# GoogleTest from the sources; fontTools, with Brotli for WOFF2, cuts the page's font down to the
# characters its forms show, from the files fontconfig finds; terser shortens the page's
# JavaScript), and the browsers its page tests drive: WebKitGTK's MiniBrowser through its
# WebDriver, on a private Xvfb display with a window manager, which gives its window the focus, and
# the locales' sources, from which its tests make the locales WebKitGTK takes its user's language
# from.
# Node and npm come from Debian only when missing: a Node installed from elsewhere brings its own
# npm, beside which Debian's npm cannot be installed. Chromium run by a user other than root keeps
# its sandbox with Debian's setuid helper where user namespaces are not available.
web_packages=("${tool_packages[@]}" "$liberation_package" fontconfig emscripten googletest python3-fonttools python3-brotli terser)
browser_test_packages=(chromium chromium-sandbox firefox-esr "$webkit_driver_package" xvfb xauth openbox x11-utils locales)
# The Windows build: Debian's MinGW-w64 for 32-bit Windows with the posix thread model (GoogleTest
# needs it), GoogleTest's sources, icoutils for the program's icon, and Wine with its 32-bit
# part (wine32 of the i386 architecture, which ensure_packages enables), under which its tests run
# (in the windows that openbox frames on Xvfb), drawing with Liberation Sans for the fonts it lacks
# (and with stand-ins that fontTools cuts from its faces, which fontconfig finds, for a Western
# Windows' faces); the Installer package's tools, whose package the weight test weighs; the
# locales' sources, from which its tests make the Russian and German locales Wine takes the user's
# language from.
windows_packages=(cmake make g++-mingw-w64-i686-posix googletest icoutils wine wine64 wine32:i386 "$liberation_package" fontconfig python3-fonttools msitools wixl faketime "${message_packages[@]}" locales "${x_session_packages[@]}")
# A release (scripts/release.sh): the Windows Installer package's tools, the clock they are run at,
# the Debian package's builder with the file utility its shared-library step runs, and the
# reader of the presets.
release_packages=(msitools wixl faketime dpkg-dev file python3 jq git)
debian_root_packages=(mmdebstrap git)   # scripts/debian_root.sh: a fresh root of another Debian release
command -v node >/dev/null || browser_test_packages+=(nodejs)
command -v npm >/dev/null || browser_test_packages+=(npm)

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # A package of another architecture (wine32:i386) needs that architecture enabled first.
    for package in "${missing[@]}"; do
        if [[ $package = *:* ]] && ! dpkg --print-foreign-architectures | grep -qx "${package##*:}" \
            && [ "${package##*:}" != "$(dpkg --print-architecture)" ]; then
            "${sudo[@]}" dpkg --add-architecture "${package##*:}"
        fi
    done
    echo "Installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_preset PRESET [extra cmake configure arguments...]
build_preset() {
    local preset=$1
    shift
    cmake --preset "$preset" "$@" >/dev/null
    cmake --build --preset "$preset" --parallel "$(nproc)"
}

# The npm packages package-lock.json pins (puppeteer-core and selenium-webdriver, which drive the
# installed browsers and download none), installed afresh only when node_modules is missing or older than the lock file.
ensure_node_modules() {
    [ node_modules/.package-lock.json -nt package-lock.json ] && return 0
    npm ci --ignore-scripts --no-audit --no-fund
}
