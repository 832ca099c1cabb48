#!/usr/bin/env bash
# Builds and runs the whole test suite (installing what it needs on first use).
# Usage: ./test.sh [PRESET...]   presets: dev, asan, web (the browser build, its pages tested in
# Chromium, Firefox ESR and WebKitGTK), windows (the Windows build, tested under Wine). Without
# presets: dev, web and windows; with CI=true: dev, asan, web and windows, with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

presets=("$@")
configure=()
defaults=("${default_presets[@]}")
if [ "${CI:-}" = true ]; then
    defaults=("${ci_presets[@]}")
    configure=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi
[ ${#presets[@]} -gt 0 ] || presets=("${defaults[@]}")

# What each preset's build and tests need (each back end's platform/NAME/packages.sh says), installed
# in one go.
needed=()
for preset in "${presets[@]}"; do
    if [ -z "${preset_packages[$preset]+set}" ]; then
        echo "test.sh: there is no preset \"$preset\"; the presets are: ${!preset_packages[*]}" >&2
        exit 2
    fi
    read -ra packages <<<"${preset_packages[$preset]}"
    needed+=("${packages[@]}")
done
ensure_packages "${needed[@]}"
for preset in "${presets[@]}"; do
    [ -z "${preset_prepare[$preset]:-}" ] || "${preset_prepare[$preset]}"
done
for preset in "${presets[@]}"; do
    echo "== $preset"
    build_preset "$preset" "${configure[@]}"
    ctest --preset "$preset" --parallel "$(nproc)" --output-on-failure
done
