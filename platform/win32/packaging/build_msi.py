#!/usr/bin/python3
"""Builds the Windows Installer package of the program from arraysum.wxs with wixl.

Usage: build_msi.py PROCESSOR PROGRAM.exe ICON.ico VERSION OUT.msi

PROCESSOR is the one the program is built for, as CMake names it (CMAKE_SYSTEM_PROCESSOR), which
gives the package's architecture; ICON is the program's icon, for its entry under Installed apps.
The same program, icon, version and SOURCE_DATE_EPOCH give the same
bytes (SOURCE_DATE_EPOCH must be set, with RELEASE_COMMIT naming the commit):
 - the product code follows the version alone (each version upgrades the ones before it), the
   package code the version and the commit, both name-based UUIDs under the fixed UpgradeCode;
 - wixl 0.101 dates the summary and takes the package code from the clock and chance, so it runs
   with the clock stopped at SOURCE_DATE_EPOCH under faketime and the package code is set afterwards with msibuild;
 - the cabinet dates each file by its modification time: a copy dated SOURCE_DATE_EPOCH goes in,
   with faketime told to leave files' times alone (NO_FAKE_STAT: Debian 13's libfaketime moves
   them by as much as the clock, so that they would follow the time the package is built at);
 - wixl leaves the database's code page neutral and drops the table texts it cannot hold (the
   Russian ones): the code page the source names is set afterwards and those texts written again
   from the preprocessed source, the shortcut's name after its short name (which wixl does not
   know);
 - wixl leaves the program's version and languages out of the File table, so that Windows
   Installer would take it for an unversioned file, replaced on an upgrade by its date alone:
   they are written afterwards from the program's version resource (read with pefile).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid
import xml.etree.ElementTree as ET
from pathlib import Path

import pefile

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]
WIX = "{http://schemas.microsoft.com/wix/2006/wi}"

# CMake's names of the processors the package knows: wixl's architecture, the summary's template,
# the Program Files folder and whether the components are 64-bit.
ARCHITECTURES = {
    **dict.fromkeys(("i386", "i486", "i586", "i686", "x86"), ("x86", "Intel", "ProgramFilesFolder", "no")),
    **dict.fromkeys(("x86_64", "amd64", "AMD64", "x64"), ("x64", "x64", "ProgramFiles64Folder", "yes")),
}
# The lines wixl 0.101 writes about what it leaves out, which say nothing about this package.
WIXL_NOISE = re.compile(r"builder\.vala:.*unimplemented|no property named 'ShortName'")


def fail(message):
    sys.exit(f"build_msi.py: {message}")


def desktop_entry(key):
    """The program's Russian name or description as the desktop entry gives them."""
    entry = ROOT / "app" / "org.arraysum.arraysum.desktop"
    for line in entry.read_text(encoding="utf-8").splitlines():
        if line.startswith(f"{key}[ru]="):
            return line.split("=", 1)[1]
    fail(f"{entry} has no {key}[ru]")


def file_version(program):
    """The program's file version (a.b.c.d) and the languages of its version resource's strings
    (decimal, comma-separated), as the File table holds them."""
    pe = pefile.PE(program, fast_load=True)
    pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    if not getattr(pe, "VS_FIXEDFILEINFO", None):
        fail(f"{program} has no version resource")
    fixed = pe.VS_FIXEDFILEINFO[0]
    version = ".".join(str(part) for part in (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
                                              fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF))
    languages = [str(int(table.LangID[:4], 16)) for info in pe.FileInfo[0] if info.Key == b"StringFileInfo"
                 for table in info.StringTable]
    return version, ",".join(languages)


def table_updates(preprocessed):
    """The code page, language and manufacturer the source names, and the shortcuts' texts as
    UPDATE statements (the texts hold no quote)."""
    tree = ET.parse(preprocessed)
    product = tree.find(WIX + "Product")
    queries = []
    for shortcut in tree.iter(WIX + "Shortcut"):
        texts = {"Name": shortcut.get("ShortName") + "|" + shortcut.get("Name"), "Description": shortcut.get("Description")}
        assert all("'" not in text for text in texts.values() if text)
        updates = ", ".join(f"`{column}` = '{text}'" for column, text in texts.items() if text)
        queries.append(f"UPDATE `Shortcut` SET {updates} WHERE `Shortcut` = '{shortcut.get('Id')}'")
    return product.get("Codepage"), product.get("Language"), product.get("Manufacturer"), queries


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    processor, program, icon, version, out = sys.argv[1:]
    epoch, commit = os.environ.get("SOURCE_DATE_EPOCH"), os.environ.get("RELEASE_COMMIT")
    if not epoch or not commit:
        fail("SOURCE_DATE_EPOCH and RELEASE_COMMIT must be set")
    if processor not in ARCHITECTURES:
        fail(f"the package does not know the processor {processor}")
    arch, template, program_files, win64 = ARCHITECTURES[processor]

    name, description = desktop_entry("Name"), desktop_entry("Comment")
    wxs = HERE / "arraysum.wxs"
    upgrade_code = uuid.UUID(re.search(r'UpgradeCode="([^"]*)"', wxs.read_text(encoding="utf-8")).group(1))
    product_code = str(uuid.uuid5(upgrade_code, f"product {version}")).upper()
    package_code = str(uuid.uuid5(upgrade_code, f"package {version} {commit}")).upper()
    # The clock stands still at SOURCE_DATE_EPOCH (a time without "@"): started there, it would tick
    # on, and a wixl run slowed past a second's turn by a loaded machine would date the package a
    # second later.
    clock = ["faketime", "-f", time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(int(epoch)))]
    environment = dict(os.environ, TZ="UTC", NO_FAKE_STAT="1")

    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        shutil.copyfile(program, work / "arraysum.exe")
        os.utime(work / "arraysum.exe", (int(epoch), int(epoch)))
        shutil.copyfile(icon, work / "arraysum.ico")
        # Defines in a file: wixl takes no text but ASCII through -D.
        (work / "release.wxi").write_text(f"""<?xml version="1.0" encoding="utf-8"?>
<Include>
  <?define Version = "{version}" ?>
  <?define ProductCode = "{product_code}" ?>
  <?define PackageCode = "{package_code}" ?>
  <?define ProgramFiles = "{program_files}" ?>
  <?define Win64 = "{win64}" ?>
  <?define Program = "arraysum.exe" ?>
  <?define Icon = "arraysum.ico" ?>
  <?define Name = "{name}" ?>
  <?define Description = "{description}" ?>
</Include>
""", encoding="utf-8")

        run = dict(cwd=work, env=environment, check=True)
        built = subprocess.run(clock + ["wixl", "-a", arch, "-I", str(work), "-o", "package.msi", str(wxs)],
                               stderr=subprocess.PIPE, text=True, **run)
        sys.stderr.write("".join(line for line in built.stderr.splitlines(keepends=True) if not WIXL_NOISE.search(line)))
        preprocessed = subprocess.run(["wixl", "-E", "-I", str(work), str(wxs)], stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL, **run).stdout
        (work / "preprocessed.wxs").write_bytes(preprocessed)

        codepage, language, manufacturer, queries = table_updates(work / "preprocessed.wxs")
        version_numbers, languages = file_version(program)
        queries.append(f"UPDATE `File` SET `Version` = '{version_numbers}', `Language` = '{languages}' "
                       "WHERE `File` = 'arraysum.exe'")
        (work / "_ForceCodepage.idt").write_bytes(f"\r\n\r\n{codepage}\t_ForceCodepage\r\n".encode())
        subprocess.run(clock + ["msibuild", "package.msi", "-i", "_ForceCodepage.idt"]
                       + [argument for query in queries for argument in ("-q", query)]
                       + ["-s", f"arraysum {version}", manufacturer, f"{template};{language}", f"{{{package_code}}}"], **run)
        shutil.copyfile(work / "package.msi", out)


if __name__ == "__main__":
    main()
