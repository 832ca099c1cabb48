#!/usr/bin/env bash
# Renders app/icons/*.png from the program's icon, pixel for pixel (nearest neighbour), so that
# menus and high-density screens show it sharp. Run after changing app/mainicon.xpm.
set -euo pipefail
cd "$(dirname "$0")/../app"
for size in 16 32 64 128 256; do
    convert mainicon.xpm -filter point -resize "${size}x${size}" -strip "PNG32:icons/$size.png"
done
