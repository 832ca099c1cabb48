#!/usr/bin/env bash
# Usage: valgrind_test.sh PROGRAM SOURCE_DIR LAYOUT
# One session of the real program under valgrind's memcheck, in a private X session: both buttons
# clicked a few times, then the window closed. Passes when the program exits 0 and no error that
# memcheck reports happens in the project's own code: neither an error whose innermost frame is in
# the project's sources nor a definite leak allocated there. (Errors inside Qt, glib or libxcb
# whose stacks merely pass through main() are theirs, not ours.) LAYOUT is the form's layout as
# the build writes it (JSON), where the buttons are.
set -euo pipefail
program=$1
sources=$(cd "$2" && pwd)
layout=$3
source "${SESSIONS:?the folder of the session scripts}/xsession.sh"
fill_button=$(component_center "$layout" Button1)
sum_button=$(component_center "$layout" Button2)

start_x_session
# One report per process: libdbus may fork a helper to find the session bus.
valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite --num-callers=40 \
    --xml=yes --xml-file="$x_session_dir/memcheck.%p.xml" "$program" &
pid=$!
wid=$(window_id Form1 120)
[ -n "$wid" ] || { echo "FAIL: no window under valgrind"; kill "$pid"; exit 1; }
for _ in 1 2 3; do
    xdotool mousemove --window "$wid" $fill_button click 1 mousemove --window "$wid" $sum_button click 1
done
wmctrl -i -c "$wid"
rc=0
wait "$pid" || rc=$?
[ $rc -eq 0 ] || { echo "FAIL: exit code $rc under valgrind"; exit 1; }

# Prints each error whose innermost frame, past valgrind's own allocator, is in the sources.
ours() {
    awk -v dir="<dir>$sources" '
        BEGIN { RS = "</error>" }
        /<error>/ {
            n = split($0, frames, "<frame>")
            for (i = 2; i <= n; i++) {
                if (frames[i] ~ /<obj>[^<]*vgpreload/) continue
                if (index(frames[i], dir)) print $0 "</error>"
                break
            }
        }' "$x_session_dir"/memcheck.*.xml
}

errors=$(cat "$x_session_dir"/memcheck.*.xml | grep -c '<error>' || true)
found=$(ours | grep -c '<error>' || true)
echo "memcheck: $errors errors in all, $found in the project's code"
if [ "$found" -ne 0 ]; then
    ours | head -n 150
    exit 1
fi
