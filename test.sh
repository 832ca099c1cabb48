#!/usr/bin/env bash
# Builds and runs the whole test suite (installing what it needs on first use).
# Usage: ./test.sh [PRESET...]   presets: dev, asan, web (the browser build, its pages tested in
# Chromium and Firefox ESR), windows (the Windows build, tested under Wine). Without presets: dev,
# web and windows; with CI=true: dev, asan, web and windows, with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

presets=("$@")
configure=()
defaults=(dev web windows)
if [ "${CI:-}" = true ]; then
    defaults=(dev asan web windows)
    configure=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi
[ ${#presets[@]} -gt 0 ] || presets=("${defaults[@]}")

# The Windows build alone needs neither Qt nor the desktop's test tools.
if [ "${presets[*]}" != windows ]; then
    ensure_packages "${build_packages[@]}" "${test_packages[@]}"
fi
if [[ " ${presets[*]} " = *" windows "* ]]; then
    ensure_packages "${windows_packages[@]}"
fi
if [[ " ${presets[*]} " = *" web "* ]]; then
    ensure_packages "${web_packages[@]}" "${browser_test_packages[@]}"
    ensure_node_modules
fi
for preset in "${presets[@]}"; do
    echo "== $preset"
    build_preset "$preset" "${configure[@]}"
    ctest --preset "$preset" --parallel "$(nproc)"
done
