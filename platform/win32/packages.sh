# The Win32 back end's Debian packages, sourced by scripts/setup.sh (which says what a back end's
# packages.sh gives).
# The build's own tool, built for this machine; Debian's MinGW-w64 for 32-bit Windows with the
# posix thread model (GoogleTest needs it), GoogleTest's sources, icoutils for the program's icon, and Wine with its 32-bit part (wine32 of
# the i386 architecture, which ensure_packages enables), under which its tests run (in the windows
# that openbox frames on Xvfb), drawing with Liberation Sans for the fonts it lacks (and with
# stand-ins that fontTools cuts from its faces, which fontconfig finds, for a Western Windows'
# faces); the Installer package's tools, whose package the weight test weighs, and pefile, with
# which it reads the program's version and its test the program's headers; the locales' sources,
# from which its tests make the Russian and German locales Wine takes the user's language from.
windows_packages=("${tool_packages[@]}" g++-mingw-w64-i686-posix googletest icoutils wine wine64 wine32:i386 "$liberation_package"
    fontconfig python3-fonttools msitools wixl faketime python3-pefile locales "${x_session_packages[@]}")
preset_packages[windows]="${windows_packages[*]}"
default_presets+=(windows)
ci_presets+=(windows)
