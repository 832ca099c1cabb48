#!/usr/bin/env bash
# Usage: scripts/bench.sh [ROUNDS] [desktop|windows|web]   (desktop: only the desktop program's
# rows; windows: only the Windows program's; web: only the web tables)
# Builds the optimised configurations with the benchmarks and prints one table: the array
# operations, the window's construction and clicks (offscreen platform), and the start of the Qt
# program (Xvfb) and of the Windows program (under Wine) until the window is drawn, with the peak
# resident memory and processor time by then, each against the least window of its toolkit, over
# ROUNDS (default 31) starts alternating with it: each side's median and the median of the
# rounds' ratios; the Windows program also against the least window with its manifest and common
# controls 6 (the system's visual style, which it keeps).
# Then the web table: the page as it ships, in headless Chromium, against a static page of the
# same layout (platform/web/bench/), loading until drawn and clicking until repainted, over ROUNDS
# alternating loads of each with nothing cached.
# Then Lighthouse's simulated first and largest contentful paints of the page against a plain page
# of the same texts in the system font (platform/web/bench/lighthouse_bench.mjs), mobile and desktop, served
# uncompressed and gzipped, three alternating runs each.
# The tables are Markdown, as docs/benchmarks.md shows them: paste a run's over that page's.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
source scripts/sessions/xsession.sh

rounds=${1:-15}

# The web tables, from the page as it ships (the web preset without its tests).
web_tables() {
    ensure_packages "${web_packages[@]}" "${web_test_packages[@]}"
    ensure_node_modules
    # Lighthouse, which the tests do not need, comes from the benchmark's own lock file.
    [ platform/web/bench/node_modules/.package-lock.json -nt platform/web/bench/package-lock.json ] ||
        npm ci --prefix platform/web/bench --ignore-scripts --no-audit --no-fund
    build_preset web-bench >/dev/null
    # The form's layout, written by the build's own tool (the sub-build for this machine), since
    # a build without tests writes none.
    local web_layout=build/web-bench/unit1.json
    build/web-bench/host/tools/formlayout ui/unit1.ui "$web_layout"
    echo
    node platform/web/bench/web_bench.mjs chromium build/web-bench/site "$web_layout" "$rounds"
    echo
    node platform/web/bench/lighthouse_bench.mjs build/web-bench/site "$web_layout" 3
}
if [ "${2:-}" = web ]; then
    web_tables
    exit 0
fi

ensure_packages "${qt_packages[@]}" libbenchmark-dev libxcb1-dev pkgconf "${x_session_packages[@]}" "${windows_packages[@]}"
bench=build/bench/bench
build_preset windows-bench >/dev/null
# The starts are timed over more rounds than the rest: one start varies more than a click.
start_rounds=${1:-31}
if [ "${2:-}" = windows ]; then
    # Of the desktop build only what times a start, and the form's layout from the build's own
    # tool (the sub-build for this machine), as the Windows build writes none.
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target drawn --parallel "$(nproc)" >/dev/null
    cmake --build --preset windows-bench --target formlayout_host >/dev/null
    layout=build/windows-bench/unit1.json
    build/windows-bench/host/tools/formlayout ui/unit1.ui "$layout"
else
    build_preset bench >/dev/null
    layout=build/bench/ui/unit1.json
fi

echo "| measurement | arraysum | floor | ratio |"
echo "| --- | --- | --- | --- |"
if [ "${2:-}" != windows ]; then
    for benchmark in logic_bench window_bench; do
        "$bench/$benchmark" --benchmark_format=csv 2>/dev/null |
            awk -F, '$1 ~ /^"BM_/ { gsub(/"/, "", $1); sub(/^BM_/, "", $1); printf "| %s | %.1f %s | | |\n", $1, $3, $5 }'
    done
fi

# Each program is timed until its window is drawn: until the first line of the task text is on the
# screen as it stays (bench/drawn.cpp, which also reads the peak resident memory and the processor
# time then). The floor is the least window of the same toolkit with that line at the same place,
# from the layout the build writes from the form; a start of each, untimed, first shows drawn the
# picture to wait for.
read -r -a window_bounds <<<"$(jq -er '.bounds | "\(.left) \(.top) \(.width) \(.height)"' "$layout")"
mapfile -t first_line < <(jq -er '.components[] | select(.name == "Label5") | .caption, .bounds.left, .bounds.top' "$layout")
read -r -a line_bounds <<<"$(jq -er '.components[] | select(.name == "Label5") | .bounds | "\(.left) \(.top) \(.width) \(.height)"' "$layout")"

# line_on_screen TITLE COMMAND...: starts COMMAND and, once its window TITLE is shown, sets
# line_rectangle to where the first line is on the screen; then closes the window.
line_on_screen() {
    local title=$1 pid wid origin
    shift
    "$@" </dev/null 2>/dev/null &
    pid=$!
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
    origin=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
    read -r -a line_rectangle <<<"$(awk -v o="$origin" -v b="${line_bounds[*]}" 'BEGIN { split(o, p, " "); split(b, l, " "); print p[1] + l[1], p[2] + l[2], l[3], l[4] }')"
    wmctrl -i -c "$wid"
    wait "$pid" || true
}

# drawn_once PICTURE TITLE COMMAND...: one start until drawn, printed as drawn prints it
# ("MICROSECONDS PEAK_KIB CPU_MICROSECONDS"); then the window is closed.
drawn_once() {
    local picture=$1 title=$2 figures
    shift 2
    coproc started { "$bench/drawn" "$picture" "${line_rectangle[@]}" "$@" </dev/null 2>/dev/null; }
    read -r figures <&"${started[0]}"
    wmctrl -F -c "$title"
    wait "$started_PID" || true
    echo "$figures"
}

# compare NAME TITLE PROGRAM... -- FLOOR...: ROUNDS starts of the program (window TITLE) and of
# its floor (window "Bare") in turn, into $x_session_dir/NAME.program and NAME.floor.
compare() {
    local name=$1 title=$2 program=() floor=()
    shift 2
    while [ "$1" != -- ]; do program+=("$1"); shift; done
    shift
    floor=("$@")
    line_on_screen "$title" "${program[@]}"
    drawn_once "$x_session_dir/$name.program.picture" "$title" "${program[@]}" >/dev/null
    drawn_once "$x_session_dir/$name.floor.picture" Bare "${floor[@]}" >/dev/null
    for _ in $(seq "$start_rounds"); do
        drawn_once "$x_session_dir/$name.program.picture" "$title" "${program[@]}" >>"$x_session_dir/$name.program"
        drawn_once "$x_session_dir/$name.floor.picture" Bare "${floor[@]}" >>"$x_session_dir/$name.floor"
    done
}

# rows NAME LABEL FLOOR: the three rows of a comparison, each side's median and the median of the
# rounds' ratios.
rows() {
    paste -d' ' "$x_session_dir/$1.program" "$x_session_dir/$1.floor" | awk -v label="$2" -v floor="$3" '
        function median(a, n,   i, j, v) {
            for (i = 2; i <= n; i++) { v = a[i]; for (j = i - 1; j >= 1 && a[j] > v; j--) a[j + 1] = a[j]; a[j + 1] = v }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        { for (c = 1; c <= 3; c++) { p[c, NR] = $c; f[c, NR] = $(c + 3); r[c, NR] = $c / $(c + 3) } }
        END {
            split("drawn|peak memory|processor time", what, "|")
            split("1000 1024 1000", divisor, " "); split("ms MiB ms", unit, " ")
            for (c = 1; c <= 3; c++) {
                for (i = 1; i <= NR; i++) { pp[i] = p[c, i]; ff[i] = f[c, i]; rr[i] = r[c, i] }
                printf "| %s%s | %.1f %s | %.1f %s%s | %.2f |\n", c == 1 ? label ": " : "· ", what[c],
                    median(pp, NR) / divisor[c], unit[c], median(ff, NR) / divisor[c], unit[c], c == 1 ? " (" floor ")" : "", median(rr, NR)
            }
        }'
}

start_x_session
[ "${2:-}" = windows ] || compare qt Form1 build/bench/app/arraysum -- "$bench/bare_window" "${window_bounds[@]}" "${first_line[@]}"

# The Windows program as it ships, under Wine, against the least Win32 window (i686, as it is).
# Its prefix is one of its own, whose wineserver meets this X session first: Wine's desktop stays
# bound to the first display it met. Wine passes the arguments in the locale's character set.
export WINEPREFIX=$PWD/build/bench/wine WINEDEBUG=-all LC_CTYPE=C.UTF-8
[ -e "$WINEPREFIX/system.reg" ] || cp -al build/windows-bench/wine "$WINEPREFIX" 2>/dev/null || cp -a build/windows-bench/wine "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
compare wine Form1 wine build/windows-bench/app/arraysum.exe -- wine build/windows-bench/bench/bare_win32_window.exe "${window_bounds[@]}" "${first_line[@]}"
compare wine_styled Form1 wine build/windows-bench/app/arraysum.exe -- wine build/windows-bench/bench/bare_win32_window_styled.exe "${window_bounds[@]}" "${first_line[@]}"
wineserver -k 2>/dev/null || true

[ "${2:-}" = windows ] || rows qt "Qt, Xvfb" "bare, one label"
rows wine "arraysum.exe, Wine 8" "bare, one STATIC"
rows wine_styled "arraysum.exe, Wine 8" "bare, one STATIC, common controls 6"
[ "${2:-}" != desktop ] && [ "${2:-}" != windows ] || exit 0

web_tables
