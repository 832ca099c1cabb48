#!/usr/bin/env bash
# Usage: build_msi.sh ARRAYSUM.exe VERSION OUT.msi
# Builds the Windows Installer package of the program from arraysum.wxs with wixl, for the
# program's own architecture (read from its PE header), the same bytes for the same program,
# version and SOURCE_DATE_EPOCH (which must be set, with RELEASE_COMMIT naming the commit):
#  - the product code follows the version alone (each version upgrades the ones before it), the
#    package code the version and the commit, both name-based UUIDs under the fixed UpgradeCode;
#  - wixl 0.101 dates the summary and takes the package code from the clock and chance, so it runs
#    at SOURCE_DATE_EPOCH under faketime and the package code is set afterwards with msibuild;
#  - the cabinet dates each file by its modification time: a copy dated SOURCE_DATE_EPOCH goes in;
#  - wixl leaves the database's code page neutral and drops the table texts it cannot hold (the
#    Russian ones): the code page the source names is set afterwards and those texts written
#    again from the preprocessed source, the shortcut's name after its short name (which wixl
#    does not know).
set -euo pipefail
program=$1 version=$2 out=$3
: "${SOURCE_DATE_EPOCH:?}" "${RELEASE_COMMIT:?}"
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The machine field of the COFF header, after the PE signature that e_lfanew points at.
pe_offset=$(od -An -tu4 -j60 -N4 "$program" | tr -d ' ')
machine=$(od -An -tx2 -j$((pe_offset + 4)) -N2 "$program" | tr -d ' ')
case $machine in
    014c) arch=x86 template=Intel program_files=ProgramFilesFolder win64=no ;;
    8664) arch=x64 template=x64 program_files=ProgramFiles64Folder win64=yes ;;
    *) echo "build_msi.sh: $program is for machine 0x$machine, which the package does not know" >&2; exit 1 ;;
esac

# The program's Russian name and description as the desktop entry gives them.
entry=$root/app/org.arraysum.arraysum.desktop
name=$(sed -n 's/^Name\[ru\]=//p' "$entry")
description=$(sed -n 's/^Comment\[ru\]=//p' "$entry")
[ -n "$name" ] && [ -n "$description" ] || { echo "build_msi.sh: $entry has no Name[ru] or Comment[ru]" >&2; exit 1; }
upgrade_code=$(sed -n 's/.*UpgradeCode="\([^"]*\)".*/\1/p' "$here/arraysum.wxs")
uuid() { python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$upgrade_code" "$1"; }
product_code=$(uuid "product $version")
package_code=$(uuid "package $version $RELEASE_COMMIT")

cp "$program" "$work/arraysum.exe"
touch -d "@$SOURCE_DATE_EPOCH" "$work/arraysum.exe"
# Defines in a file: wixl takes no text but ASCII through -D.
cat >"$work/release.wxi" <<EOF
<?xml version="1.0" encoding="utf-8"?>
<Include>
  <?define Version = "$version" ?>
  <?define ProductCode = "$product_code" ?>
  <?define PackageCode = "$package_code" ?>
  <?define ProgramFiles = "$program_files" ?>
  <?define Win64 = "$win64" ?>
  <?define Program = "arraysum.exe" ?>
  <?define Name = "$name" ?>
  <?define Description = "$description" ?>
</Include>
EOF

cd "$work"
export TZ=UTC
faketime "@$SOURCE_DATE_EPOCH" wixl -a "$arch" -I "$work" -o package.msi "$here/arraysum.wxs" \
    2> >(grep -v -e 'builder.vala:.*unimplemented' -e "no property named 'ShortName'" >&2)
wixl -E -I "$work" "$here/arraysum.wxs" 2>/dev/null >preprocessed.wxs

# The code page and the shortcuts' texts, as UPDATE statements (the texts hold no quote).
python3 - preprocessed.wxs >summary.txt <<'EOF'
import sys
import xml.etree.ElementTree as ET
wix = "{http://schemas.microsoft.com/wix/2006/wi}"
tree = ET.parse(sys.argv[1])
product = tree.find(wix + "Product")
for attribute in ("Codepage", "Language", "Manufacturer"):
    print(product.get(attribute))
for shortcut in tree.iter(wix + "Shortcut"):
    texts = {"Name": shortcut.get("ShortName") + "|" + shortcut.get("Name"), "Description": shortcut.get("Description")}
    assert all("'" not in text for text in texts.values() if text)
    updates = ", ".join(f"`{column}` = '{text}'" for column, text in texts.items() if text)
    print(f"UPDATE `Shortcut` SET {updates} WHERE `Shortcut` = '{shortcut.get('Id')}'")
EOF
{ read -r codepage; read -r language; read -r manufacturer; } <summary.txt
printf '\r\n\r\n%s\t_ForceCodepage\r\n' "$codepage" >_ForceCodepage.idt
queries=()
while read -r query; do queries+=(-q "$query"); done < <(tail -n +4 summary.txt)
faketime "@$SOURCE_DATE_EPOCH" msibuild package.msi -i _ForceCodepage.idt "${queries[@]}" \
    -s "arraysum $version" "$manufacturer" "$template;$language" "{$package_code}"
cd - >/dev/null
cp "$work/package.msi" "$out"
