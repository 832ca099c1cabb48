#!/usr/bin/env bash
# Usage: windows_program_test.sh ARRAYSUM.exe WINDOWTREE.exe
# The Windows program as a user meets it, under Wine on the X session of the Wine session:
# clicked and typed into with real X events (xdotool), its window tree read from outside by
# windowtree.exe after each step. Every child keeps its place; the fill shows three rows of ten
# numbers in -100..100 and leaves the sum alone; the sum is that of the positive numbers shown;
# Tab moves the focus and Enter clicks; the children are in reading order (top to bottom), as a
# screen reader reads them; the focus stays on its button through a minimise and a restore by the
# window manager, and the arrow keys move it between the buttons; the title bar has the icon;
# closing the window ends the program with exit code 0.
set -uo pipefail
program=$1 reader=$2
source "${SESSIONS:?the folder of the session scripts}/xsession.sh"

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

source "$(dirname "$0")/windowtree.sh"
place_of() { cut -d' ' -f1-2 <<<"$1"; }
# The places of every child: class and left,top (a label's size follows its text).
places() { children "$1" | cut -d' ' -f1-2; }

# wait_tree CONDITION: the tree once CONDITION (a command given the tree) holds, or after 10 s.
wait_tree() {
    local now
    for _ in $(seq 100); do
        now=$(tree)
        "$@" "$now" && break
        sleep 0.1
    done
    echo "$now"
}

wine "$program" </dev/null &
pid=$!
wid=$(window_id Form1)
[ -n "$wid" ] || { check "a window titled Form1" yes no; exit 1; }
xdotool windowactivate --sync "$wid" 2>/dev/null || true
focus_on() { [[ "$(head -n 1 <<<"$2")" = *"focus=$1" ]]; }
first_button() { children "$(tree)" | cut -d' ' -f1 | grep -nx Button | head -n 1 | cut -d: -f1; }
button1=$(first_button)
start=$(wait_tree focus_on "$(text_of "$(child "$(tree)" "$button1")")")
check "the form, no scroll bars, the focus on the first button" \
    "form TForm bars=none focus=$(text_of "$(child "$start" $button1)")" "$(head -n 1 <<<"$start")"
check "nine children" 9 "$(children "$start" | wc -l)"
check "the buttons" "Button Button" "$(children "$start" | cut -d' ' -f1 | grep -x Button | tr '\n' ' ' | sed 's/ $//')"
button2=$(children "$start" | cut -d' ' -f1 | grep -nx Button | sed -n 2p | cut -d: -f1)
tops=$(children "$start" | cut -d' ' -f2 | cut -d, -f2)
check "the children in reading order, top to bottom" "$(sort -n <<<"$tops")" "$tops"
check "the task's text read first" "Static" "$(child "$start" 1 | cut -d' ' -f1)"
labels=$(children "$start" | cut -d' ' -f1 | grep -nx Static | cut -d: -f1)
# Wine gives the X window its icon a moment after mapping it, later still on a busy machine.
# (xprop's whole output read first: grep -q, done at the first match, would end xprop by SIGPIPE
# while it still writes the larger pictures, and pipefail would take that for no icon.)
has_icon() { [[ $(xprop -id "$wid" _NET_WM_ICON 2>/dev/null) = *'Icon (32 x 32)'* ]]; }
for _ in $(seq 100); do has_icon && break; sleep 0.1; done
check "the title bar's icon" yes "$(has_icon && echo yes || echo no)"

# The rows: the labels that were empty at the start, in their order on the screen.
rows=$(for n in $labels; do line=$(child "$start" "$n"); [ -z "$(text_of "$line")" ] && echo "$(place_of "$line" | cut -d' ' -f2 | cut -d, -f2) $n"; done | sort -n | cut -d' ' -f2)
sum_label=$(tail -n 1 <<<"$rows")
rows=$(head -n 3 <<<"$rows")

row_numbers() { for n in $rows; do text_of "$(child "$1" "$n")" | sed 's/, /\n/g'; done; }
filled() { [ "$(row_numbers "$1" | grep -cxE -- '-?[0-9]+')" = 30 ]; }
shows_sum() { [ -n "$(text_of "$(child "$1" "$sum_label")")" ]; }

click_child "$start" "$button2"
summed=$(wait_tree shows_sum)
check "the sum before any fill" 0 "$(text_of "$(child "$summed" "$sum_label")")"

click_child "$start" "$button1"
first=$(wait_tree filled)
check "thirty numbers in three rows" 30 "$(row_numbers "$first" | grep -cxE -- '-?[0-9]+')"
check "every number in -100..100" "" "$(row_numbers "$first" | awk '$1 < -100 || $1 > 100')"
check "the fill leaves the sum alone" 0 "$(text_of "$(child "$first" "$sum_label")")"
check "every child in its place after the fill" "$(places "$start")" "$(places "$first")"

click_child "$first" "$button2"
positive=$(row_numbers "$first" | awk '$1 > 0 { s += $1 } END { print s + 0 }')
is_positive_sum() { [ "$(text_of "$(child "$1" "$sum_label")")" = "$positive" ]; }
second=$(wait_tree is_positive_sum)
check "the sum of the positive numbers shown" "$positive" "$(text_of "$(child "$second" "$sum_label")")"

# Keys: Tab to Button1 (the focus is on Button2 after its click), Enter fills anew.
xdotool key --window "$wid" Tab
tabbed=$(wait_tree focus_on "$(text_of "$(child "$start" $button1)")")
check "Tab moves the focus to the first button" "focus=$(text_of "$(child "$start" $button1)")" "$(head -n 1 <<<"$tabbed" | grep -o 'focus=.*')"
xdotool key --window "$wid" Return
refilled() { filled "$1" && [ "$(row_numbers "$1")" != "$(row_numbers "$second")" ]; }
third=$(wait_tree refilled)
check "Enter on the first button fills anew" yes "$(refilled "$third" && echo yes || echo no)"
check "every child in its place after the keys" "$(places "$start")" "$(places "$third")"

# Minimised and restored by the window manager, the form gives the focus back to the button that
# had it, where Enter, Space and Tab act on it. Button2 first, which Tab alone would not reach.
button1_text=$(text_of "$(child "$start" $button1)") button2_text=$(text_of "$(child "$start" $button2)")
xdotool key --window "$wid" Tab
wait_tree focus_on "$button2_text" >/dev/null
restore() { # restore: minimised, then restored and active again
    xdotool windowminimize --sync "$wid"
    wmctrl -i -a "$wid"
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
}
restore
restored=$(wait_tree focus_on "$button2_text")
check "the focus back on the second button after a restore" "focus=$button2_text" "$(head -n 1 <<<"$restored" | grep -o 'focus=.*')"
xdotool key --window "$wid" Return
fill_sum=$(row_numbers "$third" | awk '$1 > 0 { s += $1 } END { print s + 0 }')
is_fill_sum() { [ "$(text_of "$(child "$1" "$sum_label")")" = "$fill_sum" ]; }
check "Enter clicks it" "$fill_sum" "$(text_of "$(child "$(wait_tree is_fill_sum)" "$sum_label")")"
xdotool key --window "$wid" Tab
wait_tree focus_on "$button1_text" >/dev/null
restore
restored=$(wait_tree focus_on "$button1_text")
check "the focus back on the first button after a restore" "focus=$button1_text" "$(head -n 1 <<<"$restored" | grep -o 'focus=.*')"
xdotool key --window "$wid" space
refilled_from() { filled "$1" && [ "$(row_numbers "$1")" != "$(row_numbers "$third")" ]; }
fourth=$(wait_tree refilled_from)
check "Space clicks it" yes "$(refilled_from "$fourth" && echo yes || echo no)"
restore
wait_tree focus_on "$button1_text" >/dev/null
xdotool key --window "$wid" Tab
check "Tab goes on from it after a restore" "focus=$button2_text" "$(head -n 1 <<<"$(wait_tree focus_on "$button2_text")" | grep -o 'focus=.*')"

# The arrow keys move the focus between the buttons, round at the ends.
for key in Down Right Up Left; do
    [ "$key" = Down ] || [ "$key" = Up ] && expected=$button1_text || expected=$button2_text
    xdotool key --window "$wid" "$key"
    check "$key moves the focus" "focus=$expected" "$(head -n 1 <<<"$(wait_tree focus_on "$expected")" | grep -o 'focus=.*')"
done

# A smaller window scrolls: both bars.
xdotool windowsize "$wid" 300 200
small() { [[ "$(head -n 1 <<<"$1")" = *"bars=horizontal+vertical"* ]]; }
check "scroll bars in a small window" yes "$(small "$(wait_tree small)" && echo yes || echo no)"

close_window "$wid" "$pid"
check "exit code after closing the window" 0 "$closed_rc"

[ $failures -eq 0 ]
