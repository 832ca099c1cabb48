# The web back end's Debian packages, sourced by scripts/setup.sh (which says what a back end's
# packages.sh gives).
# The page's build: the build's own tool; Python, which fills the page's templates in with Jinja;
# its tests build GoogleTest from the sources; fontTools, with Brotli for WOFF2, cuts the page's
# font down to the characters its forms show, from the files fontconfig finds; terser shortens the
# page's JavaScript.
web_packages=("${tool_packages[@]}" "$liberation_package" fontconfig emscripten googletest python3-jinja2 python3-fonttools python3-brotli terser)
# The browsers its page tests drive: WebKitGTK's MiniBrowser through its WebDriver (renamed on
# Debian 13, where the old name is a transitional package), on a private Xvfb display with a window
# manager, which gives its window the focus, and the locales' sources, from which its tests make
# the locales WebKitGTK takes its user's language from. Node and npm come from Debian only when
# missing: a Node installed from elsewhere brings its own npm, beside which Debian's npm cannot be
# installed. Chromium run by a user other than root keeps its sandbox with Debian's setuid helper
# where user namespaces are not available.
if [ "$debian_release" = debian:12 ]; then
    web_test_packages=(webkit2gtk-driver)
else
    web_test_packages=(webkitgtk-webdriver)
fi
web_test_packages+=(chromium chromium-sandbox firefox-esr xvfb xauth openbox x11-utils locales)
# What Orca says of the page (scripts/sessions/screenreader.sh), and xdotool, the X server's mouse
# its test clicks into Firefox's page with.
web_test_packages+=("${screen_reader_packages[@]}" xdotool)
command -v node >/dev/null || web_test_packages+=(nodejs)
command -v npm >/dev/null || web_test_packages+=(npm)
preset_packages[web]="${web_packages[*]} ${web_test_packages[*]}"
preset_prepare[web]=ensure_node_modules
default_presets+=(web)
ci_presets+=(web)

# The npm packages platform/web/package-lock.json pins (puppeteer-core and selenium-webdriver, which
# drive the installed browsers and download none), installed afresh only when its node_modules is
# missing or older than the lock file.
ensure_node_modules() {
    [ platform/web/node_modules/.package-lock.json -nt platform/web/package-lock.json ] && return 0
    npm ci --prefix platform/web --ignore-scripts --no-audit --no-fund
}
