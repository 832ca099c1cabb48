#!/usr/bin/env bash
# Builds the program (installing what it needs on first use) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

ensure_packages "${build_packages[@]}"
build_preset release
exec build/release/app/arraysum
