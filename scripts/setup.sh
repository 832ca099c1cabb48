# Sourced by run.sh and test.sh: installs the Debian packages the build needs, only when missing,
# and configures and builds one CMake preset, reusing an existing build.

# Liberation Sans 2, whose faces every back end draws or tests with: its package's name differs
# between Debian 12 (bookworm), where fonts-liberation has the older faces of 1.07, and 13 (trixie),
# where fonts-liberation2 is a transitional package; chosen by the release /etc/os-release names. A
# release after 13 is taken to keep 13's names.
debian_release=$(. /etc/os-release && echo "${ID:-}:${VERSION_ID:-}")
if [ "$debian_release" = debian:12 ]; then
    liberation_package=fonts-liberation2
else
    liberation_package=fonts-liberation
fi

# The build's own tool (tools/formlayout, which reads forms with expat and writes JSON with
# nlohmann-json) is built with this machine's compiler in every build. Every build turns the message catalogue into what its back end
# reads (gettext's msgfmt checks it).
message_packages=(gettext python3 python3-polib)
tool_packages=(cmake make g++ libexpat1-dev nlohmann-json3-dev "${message_packages[@]}")
# What a private X session (scripts/sessions/xsession.sh) and the scripts driving windows in it
# use (jq reads the program's layout from the JSON the build writes).
x_session_packages=(xvfb xauth openbox xdotool wmctrl x11-utils imagemagick jq)
# What the tests that hear a screen reader run in it (scripts/sessions/screenreader.sh): a D-Bus
# session with the AT-SPI bus, Orca, and speech-dispatcher speaking with espeak-ng.
screen_reader_packages=(dbus-daemon at-spi2-core orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)
# A release (scripts/release.sh): the Windows Installer package's tools, the clock they are run at,
# the Debian package's builder with the file utility its shared-library step runs, and the
# reader of the presets.
release_packages=(msitools wixl faketime dpkg-dev file python3 jq git)
debian_root_packages=(mmdebstrap git)   # scripts/debian_root.sh: a fresh root of another Debian release

# The back ends: the folders platform/NAME/ whose presets CMakePresets.json includes, one a line.
# Each one's packages.sh gives the packages of its builds: preset_packages, the packages a preset's
# build and tests need, by preset; preset_prepare, a command run before a preset's build where one
# is needed; and the presets test.sh runs when none is named, default_presets (ci_presets with
# CI=true).
mapfile -t backends < <(sed -n 's|^ *"platform/\([^/"]*\)/presets.json",\{0,1\}$|\1|p' CMakePresets.json)
if [ ${#backends[@]} -eq 0 ]; then
    echo "CMakePresets.json lists no back end: its include names each platform/NAME/presets.json on a line of its own." >&2
    return 1
fi
declare -A preset_packages=() preset_prepare=()
default_presets=() ci_presets=()
# What a back end's packages.sh must give, said whole wherever one is missing or gives none of it.
packages_sh_hooks="preset_packages[PRESET]=\"PACKAGE...\" for each of its presets (the Debian packages its build and tests need),
  optionally preset_prepare[PRESET]=COMMAND (a step before that preset's build),
  default_presets+=(PRESET...) and ci_presets+=(PRESET...) (the presets test.sh runs, without and with CI=true)"
for backend in "${backends[@]}"; do
    if [ ! -f "platform/$backend/packages.sh" ]; then
        echo "The back end $backend, which CMakePresets.json lists, has no platform/$backend/packages.sh," \
            "which must give:" >&2
        echo "  $packages_sh_hooks" >&2
        return 1
    fi
    known=" ${!preset_packages[*]} "
    source "platform/$backend/packages.sh"
    added=()
    for preset in "${!preset_packages[@]}"; do
        [[ $known = *" $preset "* ]] || added+=("$preset")
    done
    if [ ${#added[@]} -eq 0 ]; then
        echo "platform/$backend/packages.sh gives the packages of no preset; it must give:" >&2
        echo "  $packages_sh_hooks" >&2
        return 1
    fi
done
for preset in "${default_presets[@]}" "${ci_presets[@]}"; do
    if [ -z "${preset_packages[$preset]+set}" ]; then
        echo "The preset $preset, which test.sh is to run, has no preset_packages[$preset] in its back end's packages.sh." >&2
        return 1
    fi
done
unset backend known added preset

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
