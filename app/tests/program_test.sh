#!/usr/bin/env bash
# Usage: program_test.sh PROGRAM
# The built program as a user starts it. Under Xvfb and openbox: the title, the outer rectangle of
# the window with its frame, the window class and icon; a click on the sum button; closing the
# window as the window manager's close button does, with exit code 0. The same again with
# arbitrary command-line arguments, which must change nothing on screen. Last, started with no
# display, it must fail with one plain line and exit code 1.
set -euo pipefail
program=$1
source "$(dirname "$0")/../../scripts/xsession.sh"

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

# Left,Top WidthxHeight of the window including the frame the window manager drew around it.
outer_geometry() {
    local info extents left right top bottom x y w h
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
}

# capture WINDOW: the window's pixels, as raw bytes on stdout.
capture() { import -window "$1" rgb:-; }

# run_program NAME [ARGUMENT...]: one run, from start to close; leaves the window's pixels after
# the click in $x_session_dir/NAME.rgb.
run_program() {
    local name=$1 pid wid rc=0 before
    shift
    "$program" "$@" &
    pid=$!
    wid=$(window_id Form1)
    [ -n "$wid" ] || { check "$name: a window titled Form1" yes no; kill "$pid"; return; }

    # The frame arrives after the window is mapped; the program fits its size to it then.
    local expected="192,114 696x480"
    for _ in $(seq 100); do
        [ "$(outer_geometry "$wid")" = "$expected" ] && break
        sleep 0.1
    done
    check "$name: outer rectangle" "$expected" "$(outer_geometry "$wid")"
    check "$name: title" '_NET_WM_NAME(UTF8_STRING) = "Form1"' "$(xprop -id "$wid" _NET_WM_NAME)"
    check "$name: window class" 'WM_CLASS(STRING) = "arraysum", "arraysum"' "$(xprop -id "$wid" WM_CLASS)"
    check "$name: icon, with a double-size rendering for dense screens" "Icon (32 x 32) Icon (64 x 64) " \
        "$(xprop -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"

    # The sum button before any fill shows 0: the same picture whatever the arguments were.
    before=$(capture "$wid" | md5sum)
    xdotool mousemove --window "$wid" $sum_button click 1 mousemove 1000 700
    for _ in $(seq 50); do
        [ "$(capture "$wid" | md5sum)" != "$before" ] && break
        sleep 0.1
    done
    capture "$wid" >"$x_session_dir/$name.rgb"
    if [ "$(md5sum <"$x_session_dir/$name.rgb")" = "$before" ]; then check "$name: the click shows the sum" changed unchanged; fi

    wmctrl -i -c "$wid"
    timeout 20 tail --pid="$pid" -f /dev/null || { kill "$pid"; rc=timeout; }
    [ "$rc" = timeout ] || wait "$pid" || rc=$?
    check "$name: exit code after closing the window" 0 "$rc"
}

start_x_session
run_program plain
run_program arguments --help -x -reverse -style Fusion -platform offscreen /etc/passwd "$(printf 'a%.0s' $(seq 10000))"
if cmp -s "$x_session_dir/plain.rgb" "$x_session_dir/arguments.rgb"; then
    echo "ok: arguments change nothing on screen"
else
    check "arguments change nothing on screen" same different
fi
stop_x_session
trap - EXIT

rc=0
message=$(DISPLAY=:nowhere "$program" 2>&1 >/dev/null) || rc=$?
check "exit code without a display" 1 "$rc"
check "one line on stderr without a display" \
    'arraysum: could not open a display (DISPLAY=":nowhere"): start the program from a desktop session' "$message"

[ $failures -eq 0 ]
