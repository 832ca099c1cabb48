#!/usr/bin/env bash
# Usage: platform/qt/scripts/screenshot.sh [PROGRAM LAYOUT] — makes docs/screenshot.png: the
# window with its frame, after a click on each button, in a private X session. PROGRAM and the
# layout its build wrote from the form (where the buttons are) default to the dev build's.
set -euo pipefail
cd "$(dirname "$0")/../../.."
source scripts/setup.sh
source scripts/sessions/xsession.sh

program=${1:-build/dev/app/arraysum}
layout=${2:-build/dev/ui/unit1.json}
ensure_packages "${x_session_packages[@]}"
[ -x "$program" ] && [ -f "$layout" ] || { ensure_packages "${qt_packages[@]}"; build_preset dev; }

# settle: waits (5 s at most) until two looks at the window, a tenth of a second apart, agree.
settle() {
    local last= now
    for _ in $(seq 50); do
        now=$(import -window "$wid" rgb:- | md5sum)
        [ "$now" = "$last" ] && return
        last=$now
        sleep 0.1
    done
}

start_x_session
"$program" &
pid=$!
wid=$(window_id Form1)
# Clicks go in once the window manager has framed the window and the program has fitted its size
# to the frame; then the middle of each button (client coordinates of the layout).
for _ in $(seq 100); do
    xprop -id "$wid" _NET_FRAME_EXTENTS | grep -q = && break
    sleep 0.1
done
settle
xdotool mousemove --window "$wid" $(component_center "$layout" Button1) click 1
xdotool mousemove --window "$wid" $(component_center "$layout" Button2) click 1
xdotool mousemove 1000 700
settle
import -frame -window "$wid" docs/screenshot.png
kill "$pid"
echo "docs/screenshot.png"
