# Sourced by the tests that drive windows and by the screenshot and benchmark scripts: a private X
# server with a window manager that draws frames, as on a desktop, stopped again when the calling
# script exits.

# The program's layout comes from the JSON the build writes from its form (ui/unit1.json in the
# build folder), so that the scripts follow the form wherever its components are placed.
# component_center LAYOUT NAME: the middle of the component NAME, "X Y" in window coordinates.
component_center() {
    jq -er --arg name "$2" '.components[] | select(.name == $name).bounds
        | "\(.left + (.width / 2 | floor)) \(.top + (.height / 2 | floor))"' "$1"
}

# start_x_session [OPENBOX_OPTION...]: the options go to the window manager, e.g. --config-file
# with rules for every window it opens (an absolute path). The screen is 1280x800 (24 bits)
# unless X_SESSION_SCREEN gives another.
start_x_session() {
    x_session_dir=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "${X_SESSION_SCREEN:-1280x800x24}" -nolisten tcp 3>"$x_session_dir/display" >/dev/null 2>&1 &
    x_server_pid=$!
    trap stop_x_session EXIT
    # On a machine busy with many tests at once either start can take a while: each is given a
    # minute, and one that has ended is said at once.
    local deadline=$((SECONDS + 60))
    until [ -s "$x_session_dir/display" ]; do
        [ $SECONDS -lt $deadline ] && kill -0 "$x_server_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; return 1; }
        sleep 0.02
    done
    export DISPLAY=":$(cat "$x_session_dir/display")"
    # A client gets through once the server answers one; the window manager goes on only then, as
    # one that cannot open the display ends at once.
    until xprop -root >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || { echo "Xvfb on $DISPLAY answers no client" >&2; return 1; }
        sleep 0.02
    done
    # The window manager is ready once it has claimed the screen. Now and then, with many
    # sessions starting at once, one fails to open the display the server has just answered on:
    # it is started again, five times at the most, and what it said the last time is said.
    local attempt
    for attempt in 1 2 3 4 5; do
        openbox --sm-disable "$@" >"$x_session_dir/openbox.log" 2>&1 &
        x_wm_pid=$!
        until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
            kill -0 "$x_wm_pid" 2>/dev/null || continue 2
            [ $SECONDS -lt $deadline ] || { echo "openbox did not start within a minute" >&2; return 1; }
            sleep 0.02
        done
        return 0
    done
    echo "openbox ended at its start, $attempt times; the last time it said:" >&2
    cat "$x_session_dir/openbox.log" >&2
    return 1
}

stop_x_session() {
    kill "$x_wm_pid" "$x_server_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$x_session_dir"
}

# close_window WINDOW PID: closes the window as its close button does and sets closed_rc to the
# exit code of the program PID (a child of the calling shell) once it ends, or to "timeout", the
# program killed, when it has not ended within 20 s.
close_window() {
    closed_rc=0
    [ -z "$1" ] || wmctrl -i -c "$1"
    if ! timeout 20 tail --pid="$2" -f /dev/null; then
        kill "$2"
        closed_rc=timeout
        return
    fi
    wait "$2" || closed_rc=$?
}

# window_id TITLE [SECONDS]: waits (20 s unless told) for a window with exactly this title and
# prints its id. xdotool gives up at the BadWindow of a window that goes away while it looks (as
# Wine's do after a program has ended): it looks again then, until the time is up.
window_id() {
    local deadline=$((SECONDS + ${2:-20})) id=
    while [ -z "$id" ] && [ "$SECONDS" -lt "$deadline" ]; do
        id=$(timeout "$((deadline - SECONDS))" xdotool search --sync --name "^$1\$" 2>/dev/null | head -n 1)
    done
    echo "$id"
}
