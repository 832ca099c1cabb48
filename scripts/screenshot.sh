#!/usr/bin/env bash
# Usage: scripts/screenshot.sh [PROGRAM] — makes docs/screenshot.png: the window with its frame,
# after a click on each button, in a private X session. PROGRAM defaults to the dev build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source scripts/xsession.sh

program=${1:-build/dev/app/arraysum}
ensure_packages "${x_session_packages[@]}"
[ -x "$program" ] || { ensure_packages "${build_packages[@]}"; build_preset dev; }

start_x_session
"$program" &
pid=$!
wid=$(window_id Form1)
# Let the frame settle, then click the middle of each button (client coordinates of the layout).
sleep 1
xdotool mousemove --window "$wid" $fill_button click 1
xdotool mousemove --window "$wid" $sum_button click 1
xdotool mousemove 1000 700
sleep 0.5
import -frame -window "$wid" docs/screenshot.png
kill "$pid"
echo "docs/screenshot.png"
