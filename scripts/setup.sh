# Sourced by run.sh and test.sh: installs the Debian packages the build needs, only when missing,
# and configures and builds one CMake preset, reusing an existing build.

build_packages=(cmake make g++ qt6-base-dev fonts-liberation2)
# What a private X session (scripts/xsession.sh) and the scripts driving windows in it use.
x_session_packages=(xvfb xauth openbox xdotool wmctrl x11-utils imagemagick)
test_packages=(libgtest-dev "${x_session_packages[@]}" valgrind desktop-file-utils appstream lintian dpkg-dev)

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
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
