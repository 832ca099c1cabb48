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

# What each preset's build and tests need (the web build runs a tool built with this machine's
# compiler; neither it nor the Windows build needs Qt), installed in one go.
needed=()
for preset in "${presets[@]}"; do
    case $preset in
        web) needed+=("${web_packages[@]}" "${browser_test_packages[@]}") ;;
        windows) needed+=("${windows_packages[@]}") ;;
        *) needed+=("${build_packages[@]}" "${test_packages[@]}") ;;
    esac
done
ensure_packages "${needed[@]}"
if [[ " ${presets[*]} " = *" web "* ]]; then
    ensure_node_modules
fi
for preset in "${presets[@]}"; do
    echo "== $preset"
    build_preset "$preset" "${configure[@]}"
    ctest --preset "$preset" --parallel "$(nproc)"
done
