#!/usr/bin/env bash
# Usage: hardening_test.sh PACKAGE.deb
# The release's Debian package as a school's IT staff check it: hardening-check on its program
# says "yes" on every line, and lintian, information tags included, reports nothing but the
# AppStream override that Debian 12's lintian does not know (package_test.sh says why). A line that
# cannot say "yes" for a cause outside the project is taken only as it is written below, and only
# while that cause holds, which the test checks itself.
set -uo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

dpkg-deb -x "$deb" "$work/unpacked"
program=$work/unpacked/usr/bin/arraysum
report=$(hardening-check "$program" 2>&1)
echo "$report"
disassembly=$(objdump -d --no-show-raw-insn -M intel "$program")
architecture=$(dpkg --print-architecture)

# accepted LINE: whether a line that is not "yes" is taken, each with its cause, checked.
accepted() {
    case $1 in
        # The probes GCC's -fstack-clash-protection writes into a frame of a few pages are unrolled
        # (sub rsp,0x1000; or QWORD PTR [rsp],0x0 for each page), while hardening-check knows only
        # the probing loop of frames of many pages and of alloca(), which the program has none
        # of. Taken where the unrolled probe is there.
        ' Stack clash protection: unknown, no -fstack-clash-protection instructions found')
            grep -A1 -E $'\tsub +rsp,0x1000$' <<<"$disassembly" | grep -qE $'\tor +QWORD PTR \\[rsp\\],0x0$' ;;
        # The linker marks a program as built for indirect branch tracking and shadow stacks (IBT,
        # SHSTK) only when every object it links is, and the start files of Debian's C library
        # (Scrt1.o, crti.o, crtn.o; Debian 12 and 13) are not. Taken while they are not, and where
        # the program's own code was built for it (-fcf-protection): its main(), whose address
        # the start file's _start hands to the C library, begins with endbr64.
        ' Control flow integrity: no, not found!')
            local entry main
            entry=$(readelf -h "$program" | awk '$1 == "Entry" { print $NF }')
            main=$(objdump -d --no-show-raw-insn -M intel --start-address="$entry" --stop-address=$((entry + 64)) "$program" |
                sed -n 's/^.*\tlea \{1,\}rdi,\[rip+0x[0-9a-f]*\] *# \([0-9a-f]*\) .*$/\1/p' | head -n 1)
            [ "$architecture" = amd64 ] && [ -n "$main" ] &&
                grep -qE "^ *$main:"$'\tendbr64$' <<<"$disassembly" &&
                [[ $(readelf -n "$(gcc -print-file-name=Scrt1.o)") != *'x86 feature: IBT, SHSTK'* ]] ;;
        # AArch64's branch target identification and pointer authentication (Debian 13's
        # hardening-check asks on every architecture): no such thing on another processor.
        ' Branch Protection: no, not found!')
            [ "$architecture" != arm64 ] ;;
        *) false ;;
    esac
}
lines=0
while IFS= read -r line; do
    case $line in
        "$program:") continue ;;
        *': yes'*) ;;
        *) accepted "$line" || fail "hardening-check:$line" ;;
    esac
    lines=$((lines + 1))
done <<<"$report"
[ "$lines" -ge 7 ] || fail "hardening-check gave $lines lines"

# Every tag, information tags too, fails, bar the AppStream override on Debian 12 (package_test.sh).
rc=0
tags=$(lintian --fail-on none --display-info "$deb" 2>&1) || rc=$?
[ $rc -eq 0 ] || fail "lintian stopped with $rc: $tags"
unknown_override='^E: arraysum: alien-tag appstream-metadata-validation-failed \[usr/share/lintian/overrides/arraysum:[0-9]+\]$'
lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1 && unknown_override='^$'
problems=$(grep -E '^[EWIP]: ' <<<"$tags" | grep -vE "$unknown_override" || true)
[ -z "$problems" ] || fail "lintian reports:"$'\n'"$problems"

[ $failures -eq 0 ] && echo "ok: hardening-check, lintian with its information tags"
[ $failures -eq 0 ]
