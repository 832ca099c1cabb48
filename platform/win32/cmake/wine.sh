#!/bin/sh
# Usage: wine.sh PREFIX PROGRAM.exe [ARGUMENT...]
# Runs a Windows program under Wine in the prefix PREFIX (one per build folder) and exits with
# its exit code. The prefix is made on first use as a hard-linked copy of a template made once per
# user and set of installed Wine packages (a new prefix is about 630 MB, and wineboot takes
# seconds). A prefix made before a package came or went is made again: one made without wine32,
# for one, fails every 32-bit program's start with exit code 53 for good. The first run
# starts a wineserver that stays (with its output to /dev/null) until ten minutes after the last
# program, and runs Wine once, so that neither the wineserver nor Wine's own processes are
# started by a test, whose output pipe they would keep open for seconds after it ends. DISPLAY
# passes through: a test that shows windows sets it.
set -eu
prefix=$1
shift
# Wine names a Unix path in Windows in the locale's character set: in the C locale (a shell without
# LANG, as on a new machine's root login or in CI) a folder named in Cyrillic has no Windows name
# and the program is not found. Without a UTF-8 locale, the characters are UTF-8's (C.UTF-8).
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    if [ -n "${LC_ALL:-}" ]; then export LC_ALL=C.UTF-8; else export LC_CTYPE=C.UTF-8; fi
fi
export WINEDEBUG=-all
# No dialog offering to download Wine's Mono or Gecko while a prefix is made.
boot() { env -u DISPLAY WINEPREFIX="$1" WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i && WINEPREFIX=$1 wineserver -w; }

# The installed Wine packages, each with its architecture and version; the prefix keeps the list
# it was made with (scripts/sessions/wine_session.sh compares its copies' lists with it too).
packages=$(dpkg-query -W -f='${db:Status-Status} ${Package}:${Architecture}=${Version}\n' 'wine*' 'libwine*' 2>/dev/null | sed -n 's/^installed //p' | sort)
key="$(wine --version | tr -cs 'A-Za-z0-9.' - | sed 's/-$//')-$(printf '%s\n' "$packages" | md5sum | cut -c1-12)"
made() { [ -e "$1/system.reg" ] && [ "$(cat "$1/wine-packages" 2>/dev/null)" = "$packages" ]; }

if ! made "$prefix"; then
    template=${XDG_CACHE_HOME:-$HOME/.cache}/arraysum/$key
    mkdir -p "$(dirname "$template")" "$(dirname "$prefix")"
    (
        flock 9
        if ! made "$template"; then
            rm -rf "$template"
            boot "$template" >/dev/null 2>&1 9>&-
            printf '%s\n' "$packages" >"$template/wine-packages"
        fi
        if ! made "$prefix"; then
            # Its wineserver goes first: it serves from the prefix's folder until it ends.
            [ -e "$prefix/system.reg" ] && { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; }
            rm -rf "$prefix"
            # A copy is needed where the build folder is on another file system. The registry's
            # files are copies in any case: Wine writes them in place, which would change the
            # template and every prefix linked to it.
            cp -al "$template" "$prefix" 2>/dev/null || { rm -rf "$prefix" && cp -a "$template" "$prefix"; }
            for registry in "$template"/*.reg; do cp --remove-destination "$registry" "$prefix/"; done
        fi
    ) 9>"$template.lock"
fi

export WINEPREFIX=$prefix
# A program that dies of an unhandled exception ends with the exception's code, without Wine's
# crash debugger: winedbg, started for several programs at once, now and then ends one with exit
# code 0 instead, and a crash would pass as a clean exit.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winedbg.exe=d"
(
    flock 9
    # wineserver fails when this prefix's server is running already.
    if wineserver -p600 </dev/null >/dev/null 2>&1 9>&-; then
        env -u DISPLAY wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$prefix.lock"
exec wine "$@"
