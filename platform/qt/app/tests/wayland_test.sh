#!/usr/bin/env bash
# Usage: wayland_session.sh bash wayland_test.sh PROGRAM LAYOUT
# The built program on Qt's Wayland platform, as the compositor sees it: a top-level window
# titled Form1 whose outer size, Qt's client-side decorations included, is the designed one, in
# the compositor's scene graph and in the pixels of its screen, where the decorations' window
# buttons show; still running and still shown after that. The headless compositor has no input
# devices and no request that closes another client's window, so the window cannot be closed as
# a person would here (the X11 test does that): the program is ended by a signal, and must have
# been running until then. LAYOUT is the form's layout as the build writes it (JSON).
set -euo pipefail
program=$1
layout=$2

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

shots=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$shots"
}
trap cleanup EXIT

# toplevel_of PID: "TITLE WIDTHxHEIGHT" of that client's top-level window in the compositor's
# scene graph, or nothing while it has none. The size is the surface's, which holds Qt's
# decorations.
position_re='position: \((-?[0-9]+), (-?[0-9]+)\) -> \((-?[0-9]+), (-?[0-9]+)\)'
toplevel_of() {
    local line title= size=none
    local view_re="role xdg_toplevel, PID $1, .*top-level window '(.*)' of "
    while IFS= read -r line; do
        if [[ $line =~ ^[[:space:]]*(View|Layer) ]]; then
            [ -z "$title" ] || break
            [[ $line =~ $view_re ]] && title=${BASH_REMATCH[1]}
        elif [ -n "$title" ] && [[ $line =~ $position_re ]]; then
            size="$((BASH_REMATCH[3] - BASH_REMATCH[1]))x$((BASH_REMATCH[4] - BASH_REMATCH[2]))"
        fi
    done < <(weston-debug scene-graph 2>/dev/null)
    [ -z "$title" ] || echo "$title $size"
}

QT_QPA_PLATFORM=wayland "$program" &
pid=$!

expected=$(jq -er '.bounds | "\(.width)x\(.height)"' "$layout")
window=
for _ in $(seq 200); do
    window=$(toplevel_of "$pid")
    [ "$(cut -d' ' -f2 <<<"$window")" = "$expected" ] && break
    sleep 0.1
done
read -r title outer <<<"${window:-none none}"
check "title of the top-level window" Form1 "$title"
check "outer size, decorations included" "$expected" "$outer"

# What the screen shows: on the plain background, the window is the only thing drawn, so the
# picture trimmed of the background is the window. Its top right corner, where the form has
# nothing, holds the decorations' minimise, maximise and close buttons: more than one colour.
# The compositor may show the window a frame after it entered the scene graph: take pictures until
# one shows it.
shown=
for _ in $(seq 50); do
    rm -f "$shots"/*.png
    (cd "$shots" && weston-screenshooter >/dev/null)
    convert "$shots"/wayland-screenshot-*.png -trim +repage "$shots/window.png"
    shown=$(identify -format '%wx%h' "$shots/window.png")
    [ "$shown" = "$expected" ] && break
    sleep 0.1
done
check "size of the window on the screen" "$expected" "$shown"
buttons=$(convert "$shots/window.png" -gravity NorthEast -crop 70x27+3+3 +repage -format '%k' info:)
if [ "$buttons" -gt 1 ]; then echo "ok: window buttons drawn by Qt's decorations"; else check "window buttons drawn by Qt's decorations" "more than one colour" "$buttons"; fi

if kill -0 "$pid" 2>/dev/null && [ -n "$(toplevel_of "$pid")" ]; then
    echo "ok: still running and shown"
    kill "$pid"
    rc=0
    wait "$pid" || rc=$?
    check "ended by the signal, not before" 143 "$rc"
else
    check "still running and shown" yes no
fi
pid=

[ $failures -eq 0 ]
