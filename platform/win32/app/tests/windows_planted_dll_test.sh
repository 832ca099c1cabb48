#!/usr/bin/env bash
# Usage: windows_planted_dll_test.sh ARRAYSUM.exe WINDOWTREE.exe PLANTED.dll DLLPROBE.exe ARRAYSUM_WINDOWS7.exe
# The program copied into a folder where DLLs of the names of the system DLLs it loads lie beside
# it (planted.dll, which leaves a marker when loaded), under Wine with native DLLs first for those
# names, as Windows itself loads a DLL that is not a KnownDLL: the window opens as usual, and none
# of them is loaded. That a program loading them by name alone does load them (dllprobe.exe)
# shows that they would be, were they searched for in the program's folder. The same again where the
# system refuses LOAD_LIBRARY_SEARCH_SYSTEM32, as Windows 7 without KB2533623 does
# (ARRAYSUM_WINDOWS7.exe, which says what it loads): xmllite and ole32 come by their full path in
# the system folder, and the window opens.
set -uo pipefail
program=$1 reader=$2 planted=$3 probe=$4 windows7=$5
source "${SESSIONS:?the folder of the session scripts}/xsession.sh"

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

# The DLLs the program loads at run time, by name: xmllite and ole32 always, shcore where Windows
# has no GetDpiForWindow (8.1); oleacc, which COM loads for the labels' live regions. shlwapi, which
# it loaded once for a stream over its form, stays among them: it must not come back from here.
names=(xmllite shlwapi shcore ole32 oleacc)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$probe" "$windows7" "$folder/"
for name in "${names[@]}"; do
    cp "$planted" "$folder/$name.dll"
done
export WINEDLLOVERRIDES=$(IFS=,; echo "${names[*]}")=n,b
loaded() { for name in "${names[@]}"; do [ -e "$folder/$name.dll.loaded" ] && echo "$name"; done | tr '\n' ' ' | sed 's/ $//'; }

for name in "${names[@]}"; do
    (cd "$folder" && wine "$folder/$(basename "$probe")" "$name.dll" </dev/null)
done
check "a program loading them by name loads the planted DLLs" "${names[*]}" "$(loaded)"
rm -f "$folder"/*.loaded

(cd "$folder" && exec wine "$folder/$(basename "$program")" </dev/null) &
pid=$!
wid=$(window_id Form1)
check "the window opens" yes "$([ -n "$wid" ] && echo yes || echo no)"
# Its form read from its resource (with the system's XmlLite): nine children, the task's text.
shown=$(wine "$reader" </dev/null)
check "nine children" 9 "$(tail -n +2 <<<"$shown" | wc -l)"
check "the task's text" yes "$(grep -q 'Дан целочисленный массив' <<<"$shown" && echo yes || echo no)"
close_window "$wid" "$pid"
check "exit code after closing the window" 0 "$closed_rc"
check "no planted DLL loaded" "" "$(loaded)"

(cd "$folder" && exec wine "$folder/$(basename "$windows7")" </dev/null >"$folder/loads.txt") &
pid=$!
wid=$(window_id Form1)
check "without LOAD_LIBRARY_SEARCH_SYSTEM32: the window opens" yes "$([ -n "$wid" ] && echo yes || echo no)"
shown=$(wine "$reader" </dev/null)
check "without LOAD_LIBRARY_SEARCH_SYSTEM32: the task's text" yes "$(grep -q 'Дан целочисленный массив' <<<"$shown" && echo yes || echo no)"
close_window "$wid" "$pid"
check "without LOAD_LIBRARY_SEARCH_SYSTEM32: exit code after closing the window" 0 "$closed_rc"
system=$(wine cmd /c echo %SystemRoot% </dev/null | tr -d '\r')\\system32
for name in xmllite ole32; do
    check "without LOAD_LIBRARY_SEARCH_SYSTEM32: $name.dll refused by name, loaded by its path in the system folder" \
        "$name.dll -> failed|$system\\$name.dll -> $system\\$name.dll" \
        "$(grep -i "$name\.dll -> " "$folder/loads.txt" | tr -d '\r' | tr '\n' '|' | sed 's/|$//')"
done
check "without LOAD_LIBRARY_SEARCH_SYSTEM32: no planted DLL loaded" "" "$(loaded)"

[ $failures -eq 0 ]
