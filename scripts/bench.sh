#!/usr/bin/env bash
# Usage: scripts/bench.sh [ROUNDS] [desktop|web]   (desktop: only the desktop program's rows;
# web: only the web tables)
# Builds the optimised configuration with the benchmarks and prints one table: the array
# operations, the window's construction and clicks (offscreen platform), and the whole program's
# start-up and peak memory against a bare Qt window (empty, and showing one line of text), all
# under Xvfb in the same run, as medians over ROUNDS (default 15) alternating starts, and the
# size of the Windows program and its start-up under Wine.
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

ensure_packages "${qt_packages[@]}" libbenchmark-dev "${x_session_packages[@]}"
build_preset bench >/dev/null
bench=build/bench/bench

echo "| measurement | arraysum | bare Qt window | ratio |"
echo "| --- | --- | --- | --- |"
for benchmark in logic_bench window_bench; do
    "$bench/$benchmark" --benchmark_format=csv 2>/dev/null |
        awk -F, '$1 ~ /^"BM_/ { gsub(/"/, "", $1); sub(/^BM_/, "", $1); printf "| %s | %.1f %s | | |\n", $1, $3, $5 }'
done

# start_once TITLE PROGRAM [ARGUMENT...]: prints the microseconds from the start until the window is viewable,
# and the peak resident KiB once it is up; then closes the window.
start_once() {
    local title=$1 start pid wid=""
    shift
    start=$(date +%s%N)
    "$@" &
    pid=$!
    until [ -n "$wid" ]; do wid=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true); done
    echo "$((($(date +%s%N) - start) / 1000)) $(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")"
    wmctrl -i -c "$wid"
    wait "$pid"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The bare window takes the program's place and size, and its one line of text the first task
# line's caption and place, from the layout the build writes from the form.
layout=build/bench/ui/unit1.json
read -r -a bare_window <<<"$(jq -er '.bounds | "\(.left) \(.top) \(.width) \(.height)"' "$layout")"
mapfile -t bare_line < <(jq -er '.components[] | select(.name == "Label5") | .caption, .bounds.left, .bounds.top' "$layout")

start_x_session
for _ in $(seq "$rounds"); do
    start_once Form1 build/bench/app/arraysum >>"$x_session_dir/program"
    start_once Bare "$bench/bare_window" "${bare_window[@]}" >>"$x_session_dir/bare"
    start_once Bare "$bench/bare_window" "${bare_window[@]}" "${bare_line[@]}" >>"$x_session_dir/text"
done

# row TITLE COLUMN UNIT DIVISOR: the program's median against each yardstick's.
row() {
    local program bare text
    program=$(cut -d' ' -f"$2" "$x_session_dir/program" | median)
    bare=$(cut -d' ' -f"$2" "$x_session_dir/bare" | median)
    text=$(cut -d' ' -f"$2" "$x_session_dir/text" | median)
    awk -v t="$1" -v u="$3" -v d="$4" -v p="$program" -v b="$bare" -v x="$text" \
        'BEGIN { printf "| %s | %.1f %s | %.1f %s (%.1f %s with text) | %.2f (%.2f) |\n", t, p / d, u, b / d, u, x / d, u, p / b, p / x }'
}
row "start-up until the window is shown" 1 ms 1000
row "peak resident memory" 2 MiB 1024
[ "${2:-}" != desktop ] || exit 0

# The Windows program as it ships: one static, stripped arraysum.exe; and its start-up under Wine
# beside the desktop program's, for what it is worth (most of it is Wine's own start). Its prefix
# is one of its own, whose wineserver meets this X session first: Wine's desktop stays bound to
# the first display it met.
ensure_packages "${windows_packages[@]}"
build_preset windows >/dev/null
echo "| arraysum.exe (Windows, static and stripped) | $(stat -c %s build/windows/app/arraysum.exe | sed -e :a -e 's/\B[0-9]\{3\}\>/,&/;ta') bytes | | |"
export WINEPREFIX=$PWD/build/bench/wine WINEDEBUG=-all
[ -e "$WINEPREFIX/system.reg" ] || cp -al build/windows/wine "$WINEPREFIX" 2>/dev/null || cp -a build/windows/wine "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
for _ in $(seq "$rounds"); do
    start_once Form1 wine build/windows/app/arraysum.exe </dev/null 2>/dev/null >>"$x_session_dir/windows"
done
wineserver -k 2>/dev/null || true
cut -d' ' -f1 "$x_session_dir/windows" | median |
    awk -v p="$(cut -d' ' -f1 "$x_session_dir/program" | median)" '{ printf "| arraysum.exe under Wine 8: start-up until the window is shown | %.1f ms | | %.2f of the desktop program |\n", $1 / 1000, $1 / p }'

web_tables
