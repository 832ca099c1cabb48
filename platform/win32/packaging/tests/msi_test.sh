#!/usr/bin/env bash
# Usage: msi_test.sh PACKAGE.msi OLDER.msi
# The Windows Installer package as a school's IT meets it, under Wine in the X session and prefix
# wine_session.sh provides: the older version installed silently, then this one over it (a major
# upgrade: one entry left under Installed apps, this version's), the older one refused over it;
# the program in Program Files after its architecture (Program Files (x86) for a 32-bit one), with
# its version in the File table, its Start menu shortcut starting it, its window shown and closed,
# which ends it; then removed silently, with its folder, shortcut, registry key and entry.
set -uo pipefail
package=$1 older=$2
source "${SESSIONS:?the folder of the session scripts}/xsession.sh"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

windows_path() { echo "Z:${1//\//\\}"; }
unix_path() { wine winepath -u "$1" </dev/null 2>/dev/null; }
# msiexec OPTION PACKAGE LOG: silent, logged; the exit code is msiexec's.
msiexec() { wine msiexec "$1" "$(windows_path "$2")" /qn /l*v "$(windows_path "$logs/$3.log")" </dev/null; }
# What Windows Installer resolved a property to, from a log (Wine's msiexec writes it in ASCII).
property() { sed -n "s/^Property(S): $2 = //p" "$logs/$1.log" | tail -n 1 | tr -d '\r'; }
product_code() { msiinfo export "$1" Property | sed -n 's/^ProductCode\t//p' | tr -d '\r'; }
# The entries under Installed apps that are this program's: their product codes. Wine 10's
# uninstaller writes its list to stderr, Wine 8's to stdout.
entries() { wine uninstaller --list </dev/null 2>&1 | tr -d '\r' | sed -n 's/^\({[^}]*}\)|||arraysum$/\1/p'; }
registry_key() { # registry_key VIEW: "yes" when the program's key is there in that registry view
    wine reg query 'HKLM\Software\arraysum' "/reg:$1" </dev/null >/dev/null 2>&1 && echo yes || echo no
}

template=$(msiinfo suminfo "$package" | sed -n 's/^Template: \([^;]*\);.*/\1/p')
case $template in
    Intel) program_files='C:\Program Files (x86)\' ;;
    x64) program_files='C:\Program Files\' ;;
    *) check "the package's platform" "Intel or x64" "$template"; exit 1 ;;
esac

msiexec /i "$older" older
check "the older version installs silently" 0 $?
check "its entry under Installed apps" "$(product_code "$older")" "$(entries)"

msiexec /i "$package" upgrade
check "this version installs silently over it" 0 $?
check "one entry left, this version's" "$(product_code "$package")" "$(entries)"
install_dir=$(property upgrade INSTALLDIR)
check "into Program Files after the program's architecture" "${program_files}arraysum\\" "$install_dir"
folder=$(unix_path "$install_dir")
check "the folder holds the program alone" arraysum.exe "$(ls -A "$folder" 2>&1)"
# The File table carries the installed program's own version and languages, as its version
# resource has them, so that Windows Installer compares versions on an upgrade.
file_row=$(msiinfo export "$package" File | tr -d '\r' | awk -F '\t' '$1 == "arraysum.exe" { print $5 " " $6 }')
resource=$(/usr/bin/python3 -c '
import sys, pefile
pe = pefile.PE(sys.argv[1])
fixed = pe.VS_FIXEDFILEINFO[0]
version = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
languages = [str(int(table.LangID[:4], 16)) for info in pe.FileInfo[0] if info.Key == b"StringFileInfo" for table in info.StringTable]
print(".".join(map(str, version)), ",".join(languages))' "$folder/arraysum.exe" 2>&1)
check "the File table has the program's version and languages" "$resource" "$file_row"
menu=$(unix_path "$(property upgrade ProgramMenuFolder)")
# Named by the program's Russian name, which the desktop entry holds, and its file name.
russian_name=$(sed -n 's/^Name\[ru\]=//p' "$(dirname "$0")/../../../../app/org.arraysum.arraysum.desktop")
shortcut="$menu/$russian_name (arraysum).lnk"
check "the Start menu shortcut, named in Russian and English" yes "$([ -f "$shortcut" ] && echo yes || echo no)"

msiexec /i "$older" downgrade
check "the older version refused over this one" refused "$([ $? -ne 0 ] && echo refused || echo installed)"
check "this version's entry kept" "$(product_code "$package")" "$(entries)"

# The shortcut starts the program: its window, closed as a person closes it, ends it. Wine 10's
# start ends with a code of its own for a shortcut (4), not the program's; the program's exit code
# after its window is closed is the program test's (app/tests/windows_program_test.sh).
wine start /wait /unix "$shortcut" </dev/null &
pid=$!
wid=$(window_id Form1 60)
check "the shortcut opens the window Form1" yes "$([ -n "$wid" ] && echo yes || echo no)"
close_window "$wid" "$pid"
check "the program ends when its window is closed" ended "$([ "$closed_rc" = timeout ] && echo "still running" || echo ended)"
# start may be done before the program it started is gone; Windows Installer would keep a file
# still in use, and its folder, so the removal waits until no process is the installed program.
running() { grep -qsai 'program files.*arraysum\.exe' /proc/[0-9]*/cmdline; }
for _ in $(seq 100); do running || break; sleep 0.1; done

msiexec /x "$package" remove
check "removed silently" 0 $?
check "no entry left" "" "$(entries)"
check "no folder left" no "$([ -e "$folder" ] && echo yes || echo no)"
check "no shortcut left" no "$([ -e "$shortcut" ] && echo yes || echo no)"
check "no registry key left" "no no" "$(registry_key 32) $(registry_key 64)"

[ $failures -eq 0 ]
