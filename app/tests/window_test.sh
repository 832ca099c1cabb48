#!/usr/bin/env bash
# Usage: window_test.sh PROGRAM
# Starts the program under Xvfb and openbox and checks what the desktop sees: the title, the outer
# rectangle of the window with its frame, the window class and icon; then closes the window as the
# window manager's close button does and expects exit code 0.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/xsession.sh"

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

# Left,Top WidthxHeight of the window including the frame the window manager drew around it.
outer_geometry() {
    local info extents left top
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || extents=0,0,0,0
    IFS=, read -r left right top bottom <<<"$extents"
    local x y w h
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
}

start_x_session
"$program" &
pid=$!
wid=$(window_id Form1)
[ -n "$wid" ] || { echo "FAIL: no window titled Form1 appeared"; kill "$pid"; exit 1; }

# The frame arrives after the window is mapped, and the program fits its size to it then.
expected="192,114 696x480"
for _ in $(seq 100); do
    [ "$(outer_geometry "$wid")" = "$expected" ] && break
    sleep 0.1
done
check "outer rectangle" "$expected" "$(outer_geometry "$wid")"
check "title" '_NET_WM_NAME(UTF8_STRING) = "Form1"' "$(xprop -id "$wid" _NET_WM_NAME)"
check "window class" 'WM_CLASS(STRING) = "arraysum", "arraysum"' "$(xprop -id "$wid" WM_CLASS)"
icons=$(xprop -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
check "icon, with a double-size rendering for dense screens" "Icon (32 x 32) Icon (64 x 64) " "$icons"

wmctrl -i -c "$wid"
rc=0
timeout 20 tail --pid="$pid" -f /dev/null || rc=$?
if [ $rc -eq 0 ]; then wait "$pid" || rc=$?; else kill "$pid"; fi
check "exit code after closing the window" 0 "$rc"

[ $failures -eq 0 ]
