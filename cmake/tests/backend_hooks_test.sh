#!/usr/bin/env bash
# Usage: backend_hooks_test.sh SOURCE_DIR
# A new back end as a newcomer starts one: a folder platform/gtk/ and its line in
# CMakePresets.json. Configured in a scratch copy of the source tree (links to the real files),
# CMake must stop at once and name every hook the back end has yet to write: all of them for an
# empty folder, then, with a backend.cmake defining the hooks, the targets its folder must build;
# and scripts/setup.sh (which test.sh and run.sh start with) what its packages.sh must give.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

tree=$scratch/src
mkdir -p "$tree/platform/gtk"
for entry in "$source_dir"/* "$source_dir"/.[!.]*; do
    case ${entry##*/} in CMakePresets.json | platform | build | .git) continue ;; esac
    ln -s "$entry" "$tree/"
done
for entry in "$source_dir"/platform/*; do ln -s "$entry" "$tree/platform/"; done
sed 's|^\( *\)"platform/qt/presets.json",$|&\n\1"platform/gtk/presets.json",|' \
    "$source_dir/CMakePresets.json" >"$tree/CMakePresets.json"
grep -q '"platform/gtk/presets.json"' "$tree/CMakePresets.json" || { echo "FAIL: no gtk line added"; exit 1; }

failures=0
# expect CASE LINE...: the configure fails and its error has each LINE, and no other hook line.
expect() {
    local case=$1 line output
    shift
    rm -rf "$scratch/build"
    if output=$(cmake -S "$tree" -B "$scratch/build" -DARRAYSUM_BACKEND=gtk -DBUILD_TESTING=ON 2>&1); then
        echo "FAIL: $case: configured"
        failures=$((failures + 1))
        return
    fi
    for line in "$@"; do
        if ! grep -qF -- "  $line: " <<<"$output"; then
            echo "FAIL: $case: the error does not name $line"
            failures=$((failures + 1))
        fi
    done
    local named
    named=$(grep -cE '^ +(platform|PLATFORM)[A-Za-z_]*(\(.*\))?: ' <<<"$output" || true)
    if [ "$named" -ne $# ]; then
        echo "FAIL: $case: the error names $named hooks, not $#:"
        failures=$((failures + 1))
    fi
    echo "--- $case"
    sed -n '/CMake Error/,/^Call Stack/p' <<<"$output"
}

expect "an empty folder" "platform_find_toolkit()" "platform_add_form(TARGET NAME FILE)" \
    "platform_add_program()" "platform_add_program_tests()" "platform_add_packaging()" \
    PLATFORM_LAYOUT_JSON PLATFORM_WINDOW_TESTS

cat >"$tree/platform/gtk/backend.cmake" <<'CMAKE'
macro(platform_find_toolkit)
endmacro()
function(platform_add_form target name file)
endfunction()
function(platform_add_program)
endfunction()
function(platform_add_program_tests)
endfunction()
macro(platform_add_packaging)
endmacro()
set(PLATFORM_LAYOUT_JSON OFF)
set(PLATFORM_WINDOW_TESTS ${CMAKE_CURRENT_LIST_DIR}/ui/tests)
CMAKE
expect "the hooks written, the folder's targets not" platform platform_testmain

# expect_setup CASE: sourcing setup.sh fails, naming what packages.sh must give.
expect_setup() {
    local output
    if output=$(cd "$tree" && bash -c 'source scripts/setup.sh' 2>&1); then
        echo "FAIL: $1: setup.sh took the back end"
        failures=$((failures + 1))
    elif ! grep -qF 'preset_packages[PRESET]=' <<<"$output" || ! grep -qF 'ci_presets+=' <<<"$output"; then
        echo "FAIL: $1: setup.sh does not say what packages.sh gives: $output"
        failures=$((failures + 1))
    fi
    echo "--- $1"
    echo "$output"
}
expect_setup "no packages.sh"
: >"$tree/platform/gtk/packages.sh"
expect_setup "a packages.sh that gives nothing"

[ "$failures" -eq 0 ] && echo "ok: each missing hook named" || exit 1
