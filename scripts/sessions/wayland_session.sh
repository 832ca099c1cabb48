#!/usr/bin/env bash
# Usage: wayland_session.sh COMMAND [ARGUMENT...]
# Runs COMMAND as a client of a private headless weston, Debian's reference Wayland compositor,
# and exits with COMMAND's exit code. The compositor gets a runtime folder of its own, so it
# neither sees nor disturbs a desktop session the tests may be started from, draws with pixman so
# that its screen can be captured, and offers its debug protocol (--debug) so that its scene
# graph can be read from outside the client. It has no input devices: it activates no window.
set -euo pipefail

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=weston-test
unset WAYLAND_SOCKET

# No panel and a plain background, so that the screen shows nothing but the clients' windows; no
# screen lock and no on-screen keyboard; no fade of the screen at start nor of a window as it
# opens, so that what is on the screen is what the clients drew.
cat >"$XDG_RUNTIME_DIR/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff204060
locking=false
startup-animation=none
animation=none
[input-method]
path=
EOF

weston_pid=
stop_weston() {
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    [ -z "$weston_pid" ] || wait "$weston_pid" 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"
}
trap stop_weston EXIT

weston --config="$XDG_RUNTIME_DIR/weston.ini" --backend=headless-backend.so --use-pixman --debug \
    --width=1280 --height=800 --socket="$WAYLAND_DISPLAY" >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
weston_pid=$!
tries=0
until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston did not start:" >&2
        cat "$XDG_RUNTIME_DIR/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done

rc=0
"$@" || rc=$?
exit $rc
