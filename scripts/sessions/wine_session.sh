#!/usr/bin/env bash
# Usage: wine_session.sh PREFIX TEMPLATE COMMAND [ARGUMENT...]
# Runs a command that shows Windows programs' windows (wine PROGRAM.exe, or a script that starts
# them): under Wine, on a private X server with openbox (xsession.sh), in a Wine prefix of
# its own, PREFIX, made once as a hard-linked copy of the build folder's prefix TEMPLATE (its
# registry copied). Wine's desktop process stays bound to the X display it first met for as long
# as its wineserver lives, so programs of one wineserver cannot come from X
# sessions that come and go: the prefix's wineserver lives for this run only. It and Wine's own
# processes are started before the program, with their output to /dev/null, so that none of
# them keeps the test's output pipe open after the program ends. With WINE_LOGPIXELS set, Wine's
# screens have that density (dots per inch) rather than 96. Exits with the command's code.
set -uo pipefail
prefix=$1 template=$2
shift 2
# Wine names a Unix path in Windows in the locale's character set: in the C locale (a shell without
# LANG, as on a new machine's root login or in CI) a folder named in Cyrillic has no Windows name
# and the program is not found. Without a UTF-8 locale, the characters are UTF-8's (C.UTF-8).
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    if [ -n "${LC_ALL:-}" ]; then export LC_ALL=C.UTF-8; else export LC_CTYPE=C.UTF-8; fi
fi
source "$(dirname "$0")/xsession.sh"
# A copy of a template that has since been made again (for other Wine packages) is made again too.
if ! [ -e "$prefix/system.reg" ] || ! cmp -s "$prefix/wine-packages" "$template/wine-packages"; then
    [ -e "$prefix/system.reg" ] && { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; }
    rm -rf "$prefix"
    cp -al "$template" "$prefix" 2>/dev/null || { rm -rf "$prefix" && cp -a "$template" "$prefix"; }
    # Wine writes its registry's files in place: copies, so that the template keeps its own.
    for registry in "$template"/*.reg; do cp --remove-destination "$registry" "$prefix/"; done
fi
export WINEPREFIX=$prefix WINEDEBUG=-all
start_x_session
# A wineserver left by a run that was killed would still be bound to its display.
wineserver -k 2>/dev/null
wineserver -p </dev/null >/dev/null 2>&1
if [ -n "${WINE_LOGPIXELS:-}" ]; then
    # Read when Wine's processes start: the server and its processes start again after it.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$WINE_LOGPIXELS" /f </dev/null >/dev/null 2>&1
    wineserver -k 2>/dev/null
    wineserver -w
    wineserver -p </dev/null >/dev/null 2>&1
fi
wine cmd /c exit </dev/null >/dev/null 2>&1
"$@"
rc=$?
wineserver -k 2>/dev/null
exit $rc
