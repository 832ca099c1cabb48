#!/usr/bin/env bash
# Usage: screenreader_test.sh PROGRAM LAYOUT
# The built program as a pupil who cannot see the screen uses it: with Orca running in the X
# session (scripts/sessions/screenreader.sh), keyboard only, judged by what Orca says. Orca names
# the window with its role and the focused fill button; Space on it makes Orca say the three rows
# shown, in order, once each, the focus staying on the button; Tab to the sum button and Space make
# it say the sum shown. LAYOUT is the form's layout as the build writes it (JSON), where the
# components' captions come from; the rows and the sum shown are read over AT-SPI, as in
# accessibility_test.sh.
set -euo pipefail
program=$1
layout=$2
here=$(dirname "$0")
source "${SESSIONS:?the folder of the session scripts}/xsession.sh"
source "$SESSIONS/screenreader.sh"

check_found=heard

pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    if [ $failures -ne 0 ] || [ "${1:-}" != passed ]; then
        echo "Orca said:"
        spoken | sed 's/^/    /'
        echo "Orca's record of the events it had of the labels:"
        tr -d '\r' <"$orca_record" | grep -E 'announcement|notification|label \|' | tail -n 40 | sed 's/^/    /' || true
    fi
    stop_accessibility_bus
}
start_x_session
start_screen_reader
trap cleanup EXIT

caption() { jq -er --arg name "$1" '.components[] | select(.name == $name).caption' "$layout"; }
# heard_since MARK: the utterances after the first MARK ones.
heard_since() { spoken | tail -n "+$(($1 + 1))"; }
# The words Orca says of a result: the text itself, where Orca 43 says first that it comes as a
# notification (Qt 6.4's way of saying it), and ends it with a full stop.
result_words() { sed -E 's/^notification //; s/\.$//'; }
row_re='^-?[0-9]{1,3}(, -?[0-9]{1,3}){9}$'
# The rows said since MARK, in the order said, wherever an utterance has them (Orca 48 says a fill's
# as one, see platform/qt/label.cpp).
rows_heard() { heard_since "$1" | grep -oE -- '-?[0-9]{1,3}(, -?[0-9]{1,3}){9}' || true; }
# The rows and the sum as the window shows them, in reading order, from the AT-SPI tree.
shown_rows() { timeout 20 /usr/bin/python3 "$here/atspi_components.py" arraysum | sed -n 's/^[^:]*: "\(.*\)"$/\1/p' | grep -E "$row_re"; }
shown_sum() { timeout 20 /usr/bin/python3 "$here/atspi_components.py" arraysum | sed -n 's/^[^:]*: "\(-\{0,1\}[0-9]*\)"$/\1/p'; }
count_matching() { heard_since "$1" | result_words | grep -cE "$2" || true; }
wait_until() { # wait_until SECONDS COMMAND...: until COMMAND succeeds, or fails when the time is up
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

program_mark=$(spoken | wc -l)
"$program" &
pid=$!
wid=$(window_id Form1)
[ -n "$wid" ] || { check "a window titled Form1" yes no; exit 1; }
fill=$(caption Button1)
wait_for_speech "^$fill" || true
# Orca 43 says "push button", Orca 48 "button".
check "at start: the window named with its role, then the focused fill button" \
    "$(printf 'Form1 frame\n%s button' "$fill")" \
    "$(heard_since "$program_mark" | grep -E '^Form1|button\.?$' | head -n 2 | sed -E 's/\.$//; s/ push button$/ button/')"

fill_mark=$(spoken | wc -l)
xdotool key --window "$wid" space
wait_until 90 eval '[ "$(rows_heard "$fill_mark" | wc -l)" -ge 3 ]' || true
rows=$(shown_rows || true)
check "after Space on the fill button: the three rows shown, said in order, once each" \
    "$rows" "$(rows_heard "$fill_mark")"
check "the focus stays on the fill button" "$fill button" \
    "$(timeout 20 /usr/bin/python3 "$here/atspi_components.py" arraysum | sed -n 's/^push button at [0-9,]*, focused: "\(.*\)"$/\1 button/p')"

sum_button=$(caption Button2)
tab_mark=$(spoken | wc -l)
xdotool key --window "$wid" Tab
wait_until 60 eval 'heard_since "$tab_mark" | grep -E "^$sum_button (push )?button" >/dev/null' || true
sum_mark=$(spoken | wc -l)
xdotool key --window "$wid" space
wait_until 90 eval '[ "$(count_matching "$sum_mark" "^-?[0-9]+$")" -ge 1 ]' || true
expected_sum=$(sed 's/, /\n/g' <<<"$rows" | awk '$1 > 0 { s += $1 } END { print s + 0 }')
check "after Tab and Space on the sum button: the sum of the positive elements, shown and said once" \
    "$(printf '%s\n%s' "$expected_sum" "$expected_sum")" \
    "$(shown_sum; heard_since "$sum_mark" | result_words | grep -E '^-?[0-9]+$' || true)"

[ $failures -eq 0 ] && trap 'cleanup passed' EXIT
[ $failures -eq 0 ]
