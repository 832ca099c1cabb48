#!/usr/bin/python3
"""Writes a stand-in for a Windows face, for the window tests' Wine prefixes: Liberation Sans,
regular or bold, renamed to the face and cut down with fontTools to the letters a system of some
code page has in it. Wine draws a face it finds in the prefix's Fonts folder by the name inside
the file, so a face named "MS Sans Serif" with Latin letters only stands for the bitmap face of a
Western Windows, which has no Cyrillic ones.

Usage: standinface.py SOURCE.ttf FACE latin|cyrillic OUT.ttf
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin and Latin-1, as code page 1252 has them; with the Cyrillic block, as 1251 adds.
LETTERS = {
    "latin": list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)),
    "cyrillic": list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + list(range(0x400, 0x460)),
}


def main():
    source, face, letters, out = sys.argv[1:]
    font = TTFont(source)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # FontForge's time stamps, which fontTools cannot cut down and says so.
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=LETTERS[letters])
    subsetter.subset(font)
    style = font["name"].getDebugName(2) or "Regular"
    names = {1: face, 3: f"{face} {style} stand-in", 4: f"{face} {style}" if style != "Regular" else face,
             6: f"{face.replace(' ', '')}-{style}", 16: face, 17: style}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]
    os.makedirs(os.path.dirname(out), exist_ok=True)
    font.save(out)


if __name__ == "__main__":
    main()
