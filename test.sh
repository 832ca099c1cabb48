#!/usr/bin/env bash
# Builds and runs the whole test suite (installing what it needs on first use).
# Usage: ./test.sh [PRESET...]   presets: dev (the default), asan. With CI=true: dev then asan,
# with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

presets=("$@")
configure=()
if [ "${CI:-}" = true ]; then
    [ ${#presets[@]} -gt 0 ] || presets=(dev asan)
    configure=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi
[ ${#presets[@]} -gt 0 ] || presets=(dev)

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
for preset in "${presets[@]}"; do
    echo "== $preset"
    build_preset "$preset" "${configure[@]}"
    ctest --preset "$preset" --parallel "$(nproc)"
done
