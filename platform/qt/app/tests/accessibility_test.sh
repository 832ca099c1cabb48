#!/usr/bin/env bash
# Usage: accessibility_test.sh PROGRAM LAYOUT RESULT_ROLE
# The built program as a screen reader finds it. Under Xvfb and openbox, with a D-Bus session of
# its own that starts the AT-SPI bus on demand as a desktop session does
# (scripts/sessions/screenreader.sh): the program's window, a frame, and its nine components read
# over that bus, from another process, at start, after a fill, after a sum and after Tab: each
# one's role, position, name and whether it has the keyboard focus; then its exit when the window
# is closed. LAYOUT is the form's layout as the build writes it (JSON): the components, their
# places and captions are read as it gives them. RESULT_ROLE is the role of a label where results
# come (designed empty), in atspi_components.py's words ("notification" where Qt has no
# announcements: platform/qt/label.cpp); the task's lines are labels.
set -euo pipefail
program=$1
layout=$2
result_role=$3
here=$(dirname "$0")
source "${SESSIONS:?the folder of the session scripts}/xsession.sh"
source "$SESSIONS/screenreader.sh"

pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    stop_accessibility_bus
}

start_x_session
start_accessibility_bus
trap cleanup EXIT

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
wid=$(window_id Form1)
[ -n "$wid" ] || { check "a window titled Form1" yes no; exit 1; }

# Debian's own interpreter, where python3-pyatspi is installed.
read_tree() { timeout 20 /usr/bin/python3 "$here/atspi_components.py" arraysum; }

# wait_for_tree PATTERN: the tree as read once it matches PATTERN (grep -E), or as read last
# when 20 seconds have passed.
wait_for_tree() {
    local tree=
    for _ in $(seq 100); do
        tree=$(read_tree) || true
        grep -qE "$1" <<<"$tree" && break
        sleep 0.2
    done
    echo "$tree"
}

# tree ROW1 ROW2 ROW3 SUM FOCUSED: the tree as it must read, with the rows and the sum as quoted
# names and the focus on the "fill" or the "sum" button: the layout's components in reading
# order, each where the layout puts it, the others named by their captions.
tree() {
    echo "frame: $(jq -e .caption "$layout")"
    jq -er --arg row1 "$1" --arg row2 "$2" --arg row3 "$3" --arg sum "$4" --arg focused "$5" --arg resultRole "$result_role" '
        {Label1: $row1, Label2: $row2, Label3: $row3, Label4: $sum} as $shown
        | {fill: "Button1", sum: "Button2"}[$focused] as $focus
        | .components | sort_by(.bounds.top, .bounds.left)[]
        | (if .clicked then "push button" elif .label and .caption == "" then $resultRole elif .label then "label"
           else error("no role for a \(.class)") end)
          + " at \(.bounds.left),\(.bounds.top)"
          + (if .name == $focus then ", focused" else "" end) + ": " + ($shown[.name] // (.caption | tojson))' "$layout"
}
# at NAME: the component's place in the tree's terms, "LEFT,TOP".
at() { jq -er --arg name "$1" '.components[] | select(.name == $name).bounds | "\(.left),\(.top)"' "$layout"; }
# name_at POSITION TREE: the quoted name of the component at that position.
name_at() { sed -n "s/^.* at $1[^:]*: //p" <<<"$2"; }

check "at start: the window, nine components, their roles and names, the focus on the fill button" \
    "$(tree '""' '""' '""' '""' fill)" "$(wait_for_tree 'push button at [0-9,]*, focused')"

xdotool mousemove --window "$wid" $(component_center "$layout" Button1) click 1
filled=$(wait_for_tree "at $(at Label3): \"[^\"]")
rows=("$(name_at "$(at Label1)" "$filled")" "$(name_at "$(at Label2)" "$filled")" "$(name_at "$(at Label3)" "$filled")")
check "after a fill: three rows read, the rest as before" "$(tree "${rows[@]}" '""' fill)" "$filled"
numbers=$(printf '%s\n' "${rows[@]}" | tr -d '"' | sed 's/, /\n/g')
row_re='^"-?[0-9]{1,3}(, -?[0-9]{1,3}){9}"$'
check "each row reads ten numbers from -100 to 100" "3 rows, 30 numbers in range" \
    "$(printf '%s\n' "${rows[@]}" | grep -cE "$row_re") rows, $(awk '$1 >= -100 && $1 <= 100' <<<"$numbers" | wc -l) numbers in range"

xdotool mousemove --window "$wid" $(component_center "$layout" Button2) click 1
sum=$(awk '$1 > 0 { s += $1 } END { print s + 0 }' <<<"$numbers")
check "after a sum: the sum of the positive numbers read, the focus on the sum button" \
    "$(tree "${rows[@]}" "\"$sum\"" sum)" "$(wait_for_tree "at $(at Label4): \"[^\"]")"

xdotool key Tab
check "after Tab: the focus back on the fill button" \
    "$(tree "${rows[@]}" "\"$sum\"" fill)" "$(wait_for_tree "at $(at Button1), focused")"

# Closed as the window manager's close button does, with the bridge to the bus still up.
wmctrl -i -c "$wid"
rc=0
timeout 20 tail --pid="$pid" -f /dev/null || rc=timeout
[ "$rc" = timeout ] || wait "$pid" || rc=$?
[ "$rc" = timeout ] || pid=
check "exit code after closing the window" 0 "$rc"

[ $failures -eq 0 ]
