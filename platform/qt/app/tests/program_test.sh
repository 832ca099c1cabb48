#!/usr/bin/env bash
# Usage: program_test.sh PROGRAM LAYOUT MESSAGES
# The built program as a user starts it. Under Xvfb and openbox: the title, the outer rectangle of
# the window with its frame, the window class and icon; a click on the sum button; closing the
# window as the window manager's close button does, with exit code 0. The same again with
# arbitrary command-line arguments, which must change nothing on screen. Then under a window
# manager that opens every window maximised, full-screen or minimised: the window keeps that state,
# and takes its designed outer rectangle when given back the normal one. Last, started with no
# display, it must fail with one plain line and exit code 1, and when Qt cannot start for another
# reason, with Qt's account of it and exit code 1; its own words in Russian under a Russian locale,
# in English under an English or a German one. LAYOUT is the form's layout as the build writes it
# (JSON), where the designed rectangle and the button's place come from; MESSAGES the program's
# message catalogue as the build writes it (JSON), where its words come from.
set -euo pipefail
program=$1
layout=$2
messages=$3
source "${SESSIONS:?the folder of the session scripts}/xsession.sh"

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

designed_outer=$(jq -er '.bounds | "\(.left),\(.top) \(.width)x\(.height)"' "$layout")
sum_button=$(component_center "$layout" Button2)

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

# designed_outer_geometry WINDOW: the outer rectangle once it is the designed one, or after 10 s.
# The frame arrives after the window is mapped; the program fits its size to it then.
designed_outer_geometry() {
    for _ in $(seq 100); do
        [ "$(outer_geometry "$1")" = "$designed_outer" ] && break
        sleep 0.1
    done
    outer_geometry "$1"
}

# window_icons WINDOW: each picture of the window's icon (_NET_WM_ICON, ARGB cardinals), one a
# line: "WIDTHxHEIGHT:" and its pixels, transparent ones as 0.
window_icons() {
    xprop -id "$1" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' | awk '
        left == 0 { width = $1; getline; left = width * $1; printf "%dx%d:", width, $1; next }
        { printf " %.0f", $1 < 16777216 ? 0 : $1; if (--left == 0) print "" }'
}

# png_icons SIZE...: the same for the program's icon as app/icons/ has it at each size.
png_icons() {
    local size
    for size in "$@"; do
        printf '%dx%d:' "$size" "$size"
        convert "$(dirname "$0")/../../../../app/icons/$size.png" -depth 8 RGBA:- | od -An -v -tu1 | tr -s ' ' '\n' | grep . | awk '
            { byte[NR % 4] = $1 }
            NR % 4 == 0 { printf " %.0f", byte[0] == 0 ? 0 : ((byte[0] * 256 + byte[1]) * 256 + byte[2]) * 256 + byte[3] }
            END { print "" }'
    done
}
icons=$(png_icons 32 64)

# capture WINDOW: the window's pixels, as raw bytes on stdout.
capture() { import -window "$1" rgb:-; }

# click_sum NAME WINDOW: clicks the sum button, which before any fill shows 0, and checks that the
# picture changed; leaves the window's pixels after the click in $x_session_dir/NAME.rgb.
click_sum() {
    local before
    before=$(capture "$2" | md5sum)
    xdotool mousemove --window "$2" $sum_button click 1 mousemove 1000 700
    for _ in $(seq 50); do
        [ "$(capture "$2" | md5sum)" != "$before" ] && break
        sleep 0.1
    done
    capture "$2" >"$x_session_dir/$1.rgb"
    if [ "$(md5sum <"$x_session_dir/$1.rgb")" = "$before" ]; then check "$1: the click shows the sum" changed unchanged; fi
}

# close_program NAME PID WINDOW: closes the window as its close button does; the program must end
# with exit code 0.
close_program() {
    close_window "$3" "$2"
    check "$1: exit code after closing the window" 0 "$closed_rc"
}

# run_program NAME [ARGUMENT...]: one run, from start to close.
run_program() {
    local name=$1 pid wid
    shift
    "$program" "$@" &
    pid=$!
    wid=$(window_id Form1)
    [ -n "$wid" ] || { check "$name: a window titled Form1" yes no; kill "$pid"; return; }

    check "$name: outer rectangle" "$designed_outer" "$(designed_outer_geometry "$wid")"
    check "$name: title" '_NET_WM_NAME(UTF8_STRING) = "Form1"' "$(xprop -id "$wid" _NET_WM_NAME)"
    check "$name: window class" 'WM_CLASS(STRING) = "arraysum", "arraysum"' "$(xprop -id "$wid" WM_CLASS)"
    check "$name: icon, with a double-size rendering for dense screens" "Icon (32 x 32) Icon (64 x 64) " \
        "$(xprop -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
    check "$name: the icon's pixels are the program's icon at 32 and 64 pixels" "$(md5sum <<<"$icons")" \
        "$(window_icons "$wid" | md5sum)"
    click_sum "$name" "$wid"
    close_program "$name" "$pid" "$wid"
}

# run_started STATE ATOMS PROPERTIES: one run under openbox told to open every window in STATE (its
# rule's element: maximized, fullscreen or iconic), which _NET_WM_STATE shows as ATOMS and wmctrl
# names PROPERTIES. The program must keep the state and, once it is taken away again, have the
# designed outer rectangle.
run_started() {
    local state=$1 atoms=$2 properties=$3 pid wid
    start_x_session --config-file <(printf '<openbox_config xmlns="http://openbox.org/3.4/rc"><applications>
        <application class="*"><%s>yes</%s></application></applications></openbox_config>' "$state" "$state")
    "$program" &
    pid=$!
    wid=$(window_id Form1)
    [ -n "$wid" ] || { check "$state: a window titled Form1" yes no; kill "$pid"; stop_x_session; return; }

    for _ in $(seq 100); do
        [ "$(xprop -id "$wid" _NET_WM_STATE)" = "_NET_WM_STATE(ATOM) = $atoms" ] && break
        sleep 0.1
    done
    if [ "$state" = iconic ]; then
        # A minimised window takes no clicks that would show its start-up is over: it is watched
        # for two seconds instead.
        for _ in $(seq 20); do
            [ "$(xprop -id "$wid" _NET_WM_STATE)" = "_NET_WM_STATE(ATOM) = $atoms" ] || break
            sleep 0.1
        done
    else
        # Start-up is over once the window has answered a click.
        click_sum "$state" "$wid"
    fi
    check "$state: the state the window manager set is kept" "_NET_WM_STATE(ATOM) = $atoms" "$(xprop -id "$wid" _NET_WM_STATE)"

    wmctrl -i -r "$wid" -b "remove,$properties"
    check "$state: outer rectangle once back in the normal state" "$designed_outer" "$(designed_outer_geometry "$wid")"
    close_program "$state" "$pid" "$wid"
    stop_x_session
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

run_started maximized "_NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ" maximized_vert,maximized_horz
run_started fullscreen _NET_WM_STATE_FULLSCREEN fullscreen
run_started iconic _NET_WM_STATE_HIDDEN hidden
trap - EXIT

# said LANGUAGE MESSAGE [NAME VALUE...]: the catalogue's message in that language, each {NAME} filled in.
said() {
    jq -er --arg language "$1" --arg message "$2" --args '$ARGS.positional as $values | reduce range(0; $values | length; 2) as $i
        (.[$language][$message]; gsub("\\{" + $values[$i] + "\\}"; $values[$i + 1]))' "${@:3}" <"$messages"
}

# Under a Russian locale, and under the locales of a language the catalogue has not (German), or
# has as its own (English), whatever the environment the test runs from.
for locale in ru_RU.UTF-8:ru en_US.UTF-8:en de_DE.UTF-8:en; do
    language=${locale#*:} locale=${locale%:*}
    rc=0
    message=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$locale" DISPLAY=:nowhere "$program" 2>&1 >/dev/null) || rc=$?
    check "exit code without a display under $locale" 1 "$rc"
    check "one line on stderr without a display under $locale" \
        "arraysum: $(said "$language" NoDisplay displays 'DISPLAY=":nowhere"')" "$message"
    message=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u DISPLAY -u WAYLAND_DISPLAY LANG="$locale" "$program" 2>&1 >/dev/null) || true
    check "no display set, under $locale" \
        "arraysum: $(said "$language" NoDisplay displays "$(said "$language" DisplayNotSet variable DISPLAY)")" "$message"
done

# Any other failure of Qt's start says what went wrong: here a platform plugin that is not
# installed, which Qt names along with the ones there are.
rc=0
message=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 QT_QPA_PLATFORM=nosuch "$program" 2>&1 >/dev/null) || rc=$?
check "exit code without the platform plugin" 1 "$rc"
check "Qt names the missing plugin" yes \
    "$(grep -Fqx 'qt.qpa.plugin: Could not find the Qt platform plugin "nosuch" in ""' <<<"$message" && echo yes || echo no)"
check "Qt lists the plugins there are" yes "$(grep -q '^Available platform plugins are: .*xcb' <<<"$message" && echo yes || echo no)"
check "the program's own last line" "arraysum: $(said en QtNotStarted)" "$(tail -n 1 <<<"$message")"

[ $failures -eq 0 ]
