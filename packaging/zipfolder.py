#!/usr/bin/env python3
"""Usage: zipfolder.py OUT.zip FOLDER [PREFIX]

Puts the files under FOLDER into OUT.zip, each under PREFIX (a folder name, or nothing) and its
path in FOLDER, so that the same files give the same archive wherever and whenever it is made:
names in byte order, every entry dated SOURCE_DATE_EPOCH (UTC), modes 644 or 755 after the
executable bit alone, no owners and no extra fields (zip's dates are local times of no time zone,
which Python writes as given)."""
import os
import sys
import time
import zipfile


def main(out, folder, prefix=""):
    stamp = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]
    paths = []
    for top, dirs, files in os.walk(folder):
        paths += [os.path.relpath(os.path.join(top, name), folder) for name in files]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in sorted(paths, key=os.fsencode):
            name = "/".join(part for part in [prefix] + path.split(os.sep) if part)
            entry = zipfile.ZipInfo(name, date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3
            executable = os.stat(os.path.join(folder, path)).st_mode & 0o100
            entry.external_attr = (0o100755 if executable else 0o100644) << 16
            with open(os.path.join(folder, path), "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    main(*sys.argv[1:])
