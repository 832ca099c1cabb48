#!/usr/bin/env bash
# Usage: wine_session.sh PREFIX TEMPLATE COMMAND [ARGUMENT...]
# Runs a command that shows Windows programs' windows (wine PROGRAM.exe, or a script that starts
# them): under Wine, on a private X server with openbox
# (xsession.sh), in a Wine prefix of its own, PREFIX, made once as a hard-linked copy of
# the build folder's prefix TEMPLATE. Wine's desktop process stays bound to the X display it first
# met for as long as its wineserver lives, so programs of one wineserver cannot come from X
# sessions that come and go: the prefix's wineserver lives for this run only. It and Wine's own
# processes are started before the program, with their output to /dev/null, so that none of
# them keeps the test's output pipe open after the program ends. Exits with the command's code.
set -uo pipefail
prefix=$1 template=$2
shift 2
source "$(dirname "$0")/xsession.sh"
if ! [ -e "$prefix/system.reg" ]; then
    rm -rf "$prefix"
    cp -al "$template" "$prefix" 2>/dev/null || { rm -rf "$prefix" && cp -a "$template" "$prefix"; }
fi
export WINEPREFIX=$prefix WINEDEBUG=-all
start_x_session
# A wineserver left by a run that was killed would still be bound to its display.
wineserver -k 2>/dev/null
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1
"$@"
rc=$?
wineserver -k 2>/dev/null
exit $rc
