# The web back end's part of scripts/release.sh, which sources it: the page as it ships, as one
# file and as a folder.
# The page's build runs Emscripten's tools under Node with the modules the web preset names.
NODE_PATH=$(jq -r '.configurePresets[] | select(.name == "web").environment.NODE_PATH' platform/web/presets.json)
export NODE_PATH
# The same page from the same commit: Emscripten runs a Python whose hashing is seeded alike.
EMSDK_PYTHON=$PWD/platform/web/releasepython.sh
export EMSDK_PYTHON
unset PYTHON
# What its build needs (scripts/setup.sh, which release.sh has sourced).
release_needs=("${web_packages[@]}")
release_build=(web web-bench)
release_package() {
    # The page as one file, and its folder as cmake --install gives it.
    cp "$builds/web/$name.html" "$dist/$name.html"
    cmake --install "$builds/web" --prefix "$builds/web/site-install" >/dev/null
    python3 packaging/zipfolder.py "$dist/$name-$version-web.zip" "$builds/web/site-install" "$name-$version-web"
}
