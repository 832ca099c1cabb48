#!/usr/bin/env bash
# Renders app/icons/*.png from the program's icon, pixel for pixel (nearest neighbour), so that
# menus, high-density screens and browsers installing the web page show it sharp, and without a
# time stamp, so that the same icon gives the same files. Run after changing app/mainicon.xpm;
# the build takes the files as they are, and icons_test checks that they are this rendering.
# The icon has eight colours, each wholly opaque or wholly clear: as a palette of 4 bits a pixel
# the same pixels take a third of the bytes (1.4 KB less on a first visit of the web page).
# Usage: scripts/icons.sh [FOLDER]   (app/icons/ unless another folder is named)
set -euo pipefail
app=$(dirname "$0")/../app
folder=${1:-$app/icons}
for size in 16 32 48 64 128 192 256 512; do
    convert "$app/mainicon.xpm" -filter point -resize "${size}x${size}" -strip -define png:exclude-chunks=date,time \
        -define png:color-type=3 -define png:bit-depth=4 -define png:compression-filter=0 -define png:compression-level=9 \
        "PNG8:$folder/$size.png"
done
