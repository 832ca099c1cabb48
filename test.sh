#!/usr/bin/env bash
# Builds and runs the whole test suite (installing what it needs on first use).
# Usage: ./test.sh [PRESET...]   presets: dev, asan, web (the browser build, its pages tested in
# Chromium and Firefox ESR). Without presets: dev and web; with CI=true: dev, asan and web, with
# warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

presets=("$@")
configure=()
defaults=(dev web)
if [ "${CI:-}" = true ]; then
    defaults=(dev asan web)
    configure=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi
[ ${#presets[@]} -gt 0 ] || presets=("${defaults[@]}")

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
if [[ " ${presets[*]} " = *" web "* ]]; then
    ensure_packages "${web_packages[@]}" "${browser_test_packages[@]}"
    ensure_node_modules
fi
for preset in "${presets[@]}"; do
    echo "== $preset"
    build_preset "$preset" "${configure[@]}"
    ctest --preset "$preset" --parallel "$(nproc)"
done
