#!/usr/bin/env bash
# Builds the program (installing what it needs on first use) and starts it.
# Usage: ./run.sh        the desktop program
#        ./run.sh web    the web page, built into build/web/site/ (the folder cmake --install
#                        gives) and served on http://127.0.0.1:8000/ until Ctrl+C
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

if [ "${1:-}" = web ]; then
    site=build/web/site
    # The build writes the form into the page with a tool of its own, built for this machine
    # (web_packages has its compiler); Python serves the page.
    ensure_packages "${web_packages[@]}"
    # The page (its program, faces and service worker) and the single file, not the tests.
    cmake --preset web >/dev/null
    cmake --build --preset web --parallel "$(nproc)" --target arraysum_serviceworker arraysum_file_single_file
    echo "Serving the program on http://127.0.0.1:8000/ from $site (Ctrl+C stops it)"
    exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$site" >/dev/null
fi

ensure_packages "${qt_packages[@]}"
build_preset release
exec build/release/app/arraysum
