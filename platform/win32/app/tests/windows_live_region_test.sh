#!/usr/bin/env bash
# Usage: windows_live_region_test.sh ARRAYSUM.exe WINDOWTREE.exe WINEVENTS.exe
# What a screen reader hears of the Windows program, under Wine on the X session of the Wine
# session: winevents.exe listens to the program's WinEvents from outside it, as a screen reader
# does, and reads each event's object's name; the program is clicked with real X events (xdotool)
# and its windows are read by windowtree.exe. After a fill the three rows' labels raise
# EVENT_OBJECT_LIVEREGIONCHANGED, one each, top to bottom, the name read through the event being
# the row shown; after a sum the sum's label does, with the sum; a second sum of the same array is
# said again; Tab and Space on the fill button are heard as a click; nothing else says a label
# changed, and the focus stays on the button pressed. Each label's window is marked as a live
# region once, by the time a click is handled, and the mark taken off when it goes: Wine's
# annotation service, which only says what it is asked (a fixme of oleacc's), says each call.
set -uo pipefail
program=$1 reader=$2 listener=$3
source "${SESSIONS:?the folder of the session scripts}/xsession.sh"

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

record=$(mktemp) asked=$(mktemp)
trap 'rm -f "$record" "$asked"' EXIT
source "$(dirname "$0")/windowtree.sh"

# The live-region events heard so far: class, object and name of each.
live() { sed -n 's/^liveregionchanged //p' "$record" | tr -d '\r'; }
# wait_live N: until N live-region events have been heard, or for 10 s.
wait_live() {
    for _ in $(seq 100); do
        [ "$(live | wc -l)" -ge "$1" ] && return
        sleep 0.1
    done
}
# The names that the live-region events from N on carry, one a line.
names_from() { live | tail -n +"$1" | cut -d' ' -f3-; }

# MISSING_DLLS (a comma-separated list): DLLs the program runs without, as on a system that lacks
# them or where they fail to load; what is heard is the same.
WINEDEBUG=-all,fixme+oleacc WINEDLLOVERRIDES=${MISSING_DLLS:+$MISSING_DLLS=} wine "$program" </dev/null 2>"$asked" &
pid=$!
wid=$(window_id Form1)
[ -n "$wid" ] || { check "a window titled Form1" yes no; exit 1; }
xdotool windowactivate --sync "$wid" 2>/dev/null || true
wine "$listener" </dev/null >"$record" &
listener_pid=$!
for _ in $(seq 100); do grep -q '^ready' "$record" && break; sleep 0.1; done
check "the listener listens" ready "$(head -n 1 "$record" | tr -d '\r')"

start=$(tree)
buttons=$(children "$start" | cut -d' ' -f1 | grep -nx Button | cut -d: -f1)
button1=$(sed -n 1p <<<"$buttons") button2=$(sed -n 2p <<<"$buttons")
# The rows and the sum: the labels empty at the start, top to bottom, the sum's the last.
labels=$(children "$start" | cut -d' ' -f1 | grep -nx Static | cut -d: -f1)
empty=$(for n in $labels; do line=$(child "$start" "$n"); [ -z "$(text_of "$line")" ] && echo "$(cut -d' ' -f2 <<<"$line" | cut -d, -f2) $n"; done | sort -n | cut -d' ' -f2)
rows=$(head -n 3 <<<"$empty") sum_label=$(tail -n 1 <<<"$empty")
shown() { for n in $rows; do text_of "$(child "$1" "$n")"; done; }

click_child "$start" "$button1"
wait_live 3
filled=$(tree)
check "three rows shown" 3 "$(shown "$filled" | grep -c .)"
check "the fill: three live-region events, of the labels' client objects" \
    "Static client|Static client|Static client" "$(live | cut -d' ' -f1-2 | tr '\n' '|' | sed 's/|$//')"
check "the fill: the rows read through the events, top to bottom" "$(shown "$filled")" "$(names_from 1)"
# The windows the annotation service was asked to mark (or to unmark), and how often: one line each.
windows_asked() { grep -o "AccPropServices_$1 ([0-9A-Fa-f]*" "$asked" | sort | uniq -c | awk '{ print $1 }' | tr '\n' ' '; }
# Where COM or oleacc is missing there is no one to ask.
labels_marked=$(for _ in $labels; do [ -n "${MISSING_DLLS:-}" ] || printf '1 '; done)
check "each label marked as a live region once, by the first click" "$labels_marked" "$(windows_asked SetHwndProp)"

click_child "$filled" "$button2"
wait_live 4
summed=$(tree)
sum=$(shown "$filled" | sed 's/, /\n/g' | awk '$1 > 0 { s += $1 } END { print s + 0 }')
check "the sum shown" "$sum" "$(text_of "$(child "$summed" "$sum_label")")"
check "the sum: one live-region event, of a label's client object" "Static client" "$(live | sed -n 4p | cut -d' ' -f1-2)"
check "the sum: the sum read through the event" "$sum" "$(names_from 4)"

click_child "$summed" "$button2"
wait_live 5
check "the same sum again: said again" "$sum" "$(names_from 5)"

check "the focus stays on the button clicked" "focus=$(text_of "$(child "$start" "$button2")")" "$(head -n 1 <<<"$(tree)" | grep -o 'focus=.*')"

# As a pupil who cannot see the screen does it: Tab to the fill button, Space.
xdotool key --window "$wid" Tab
for _ in $(seq 100); do [[ "$(head -n 1 <<<"$(tree)")" = *"focus=$(text_of "$(child "$start" "$button1")")" ]] && break; sleep 0.1; done
xdotool key --window "$wid" space
wait_live 8
refilled=$(tree)
check "Space on the fill button: the new rows read through the events, top to bottom" "$(shown "$refilled")" "$(names_from 6)"
check "the new rows are new" yes "$([ "$(shown "$refilled")" != "$(shown "$filled")" ] && echo yes || echo no)"
check "no focus event on a label" "" "$(grep '^focus Static' "$record")"

close_window "$wid" "$pid"
check "exit code after closing the window" 0 "$closed_rc"
# The listener ends with the form; all it heard is in.
timeout 20 tail --pid="$listener_pid" -f /dev/null || kill "$listener_pid"
check "no live-region event but the eight" 8 "$(live | wc -l)"
check "each label's mark taken off as it went" "$labels_marked" "$(windows_asked ClearHwndProps)"

[ $failures -eq 0 ]
