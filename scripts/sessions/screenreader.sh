# Sourced, after xsession.sh, by the tests that read a program as a screen reader's user meets it:
# a D-Bus session of their own, on which the AT-SPI bus starts on demand as in a desktop session,
# and, for the tests that hear what is said, Orca, speaking through speech-dispatcher and espeak-ng
# into ALSA's null device, so that nothing sounds. What Orca said is read from its debug record,
# where every utterance is a line "SPEECH OUTPUT: 'TEXT'".
#
# start_accessibility_bus: the private runtime folder (XDG_RUNTIME_DIR, where the AT-SPI bus puts
#     its socket, so that no desktop session this runs in is touched) and the D-Bus session
#     (DBUS_SESSION_BUS_ADDRESS), both exported; stopped when the calling script exits.
# start_screen_reader: the bus, if not started yet, then speech-dispatcher and Orca, with settings
#     of their own in a fresh folder; returns once Orca has said it is on.
# spoken: what Orca has said so far, one utterance a line.
# wait_for_speech PATTERN [SECONDS]: waits (120 s unless told: Orca is slow to speak on a busy
#     machine) until an utterance matches PATTERN (grep -E); fails when none has.
# check WHAT EXPECTED ACTUAL: "ok", or "FAIL" with the lines that differ (+ what was found, which
#     check_found names: "read" unless told); counted in failures.
# Orca will not start while another Orca of the same user runs anywhere on the machine: the tests
# that start it hold the ctest resource lock "orca".

accessibility_dir=
bus_pid=

failures=0
check() {
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAIL: $1 (- expected, + ${check_found:-read})"
        diff <(echo "$2") <(echo "$3") | sed -n 's/^</    -/p; s/^>/    +/p' || true
        failures=$((failures + 1))
    fi
}

start_accessibility_bus() {
    [ -z "$accessibility_dir" ] || return 0
    accessibility_dir=$(mktemp -d)
    unset AT_SPI_BUS_ADDRESS
    export XDG_RUNTIME_DIR=$accessibility_dir/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    trap stop_accessibility_bus EXIT
    # The address is chosen before the bus starts, so that the services it starts inherit it and
    # none of them starts a bus of its own.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
    bus_pid=$(dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --fork --print-pid=1)
}

# _pid_of BUS_ADDRESS NAME: the process owning NAME on that bus; nothing if none does.
_pid_of() {
    dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '{ print $2 }' || true
}

start_screen_reader() {
    start_accessibility_bus
    local config=$accessibility_dir/config
    mkdir -p "$config/speech-dispatcher" "$accessibility_dir/orca" "$XDG_RUNTIME_DIR/speech-dispatcher"
    # espeak-ng, Debian's default module, with the server's audio going to ALSA's null device.
    cat >"$config/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
    # Started here, in a process group of its own with its module, at the socket its clients look
    # for, rather than by Orca's client, which would leave it running after the test.
    XDG_CONFIG_HOME=$config setsid speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
        --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" --log-dir "$accessibility_dir" \
        >"$accessibility_dir/speech-dispatcher.out" 2>&1 &
    speech_pid=$!
    # Orca's words in English whatever the test runs under; its settings in memory and in a folder
    # of its own, as on a first start. Orca writes its record through Python's buffered file, which
    # holds lines back until some kilobytes have gathered, but for a terminal: it writes to the
    # terminal script(1) gives it, which puts every line into the record as it comes.
    orca_record=$accessibility_dir/orca.debug
    LC_ALL=C.UTF-8 LANGUAGE= GSETTINGS_BACKEND=memory XDG_CONFIG_HOME=$config XDG_DATA_HOME=$accessibility_dir/data \
        ORCA_PREFS=$accessibility_dir/orca setsid script --quiet --flush --return \
        --command 'exec orca --user-prefs "$ORCA_PREFS" --debug-file=/dev/tty' "$orca_record" >/dev/null 2>&1 </dev/null &
    orca_pid=$!
    if ! wait_for_speech '^Screen reader on' 60; then
        echo "Orca did not start; it said:" >&2
        tail -n 20 "$orca_record" >&2
        return 1
    fi
}

spoken() {
    [ -f "${orca_record:-}" ] || return 0
    # The terminal ends lines with a carriage return; Orca follows the text with the voice it asked
    # for, "{...}" (nested in Orca 48).
    tr -d '\r' <"$orca_record" |
        sed -nE "s/^.*SPEECH OUTPUT: '(.*)' ?\{.*\$/\1/p; t; s/^.*SPEECH OUTPUT: '(.*)'.*\$/\1/p"
}

wait_for_speech() {
    local deadline=$((SECONDS + ${2:-120}))
    until spoken | grep -E -- "$1" >/dev/null; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

stop_accessibility_bus() {
    [ -n "$accessibility_dir" ] || return 0
    # Orca runs in the session of script's terminal, a child of script's; busy, it may take a while
    # to end, or not end at all.
    if [ -n "${orca_pid:-}" ]; then
        local orca
        orca=$(pgrep -P "$orca_pid" || true)
        # script ends once it has reaped Orca: an Orca left unreaped would still count as running.
        if [ -n "$orca" ]; then
            kill "$orca" 2>/dev/null || true
            timeout 5 tail --pid="$orca_pid" -f /dev/null || kill -KILL "$orca" 2>/dev/null || true
        fi
        timeout 5 tail --pid="$orca_pid" -f /dev/null || kill "$orca_pid" 2>/dev/null || true
    fi
    [ -z "${speech_pid:-}" ] || kill -- "-$speech_pid" 2>/dev/null || true
    # The bus launcher and the registry end with the bus that started them; by their pid if not.
    local launcher a11y_bus helpers=() helper
    launcher=$(_pid_of "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus)
    if [ -n "$launcher" ]; then
        a11y_bus=$(dbus-send --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ' || true)
        helpers=("$launcher")
        [ -z "$a11y_bus" ] || helpers+=("$(_pid_of "$a11y_bus" org.a11y.atspi.Registry)")
    fi
    [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
    for helper in "${helpers[@]}"; do
        [ -z "$helper" ] || timeout 5 tail --pid="$helper" -f /dev/null || kill "$helper" 2>/dev/null || true
    done
    stop_x_session
    rm -rf "$accessibility_dir"
    accessibility_dir=
}

# Run rather than sourced, `bash screenreader.sh COMMAND...` runs COMMAND in an X session of its
# own with Orca running, ORCA_RECORD naming Orca's record; COMMAND reads what was said with
# `source "$SESSIONS/screenreader.sh"; orca_record=$ORCA_RECORD; spoken`.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
    start_x_session
    start_screen_reader
    export ORCA_RECORD=$orca_record
    "$@"
fi
