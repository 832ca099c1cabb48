"""Cuts a font down to what a page draws with it, as WOFF2 (page.py puts the page's faces, cut so,
inside it): keeps the glyphs of every character of the form resources' captions (their text
properties) and of a text (what the program writes into its components besides, such as the
digits of numbers).
The hinting goes, all but a mark of it: WebKitGTK lays text out with FreeType's hinted advances,
which for a TrueType face are its advances rounded to whole pixels, whether its glyphs carry
instructions or not, unless FreeType takes the face for one without hinting at all (no glyph
instructions, no font program, no control value program) and autohints it, which widens every
glyph by about half a pixel at the forms' sizes (the task lines 6 to 9 % wider). A control value
program that does nothing keeps FreeType's own interpreter, and WebKitGTK measures what the other
engines do, for 40 bytes; the face's own instructions (fpgm, prep, cvt and the glyphs') are 4.7 KB
of a 8 KB face, which the page's first paint waits for."""
import io
import xml.etree.ElementTree as ElementTree

from fontTools import subset
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import ttProgram

# PUSHB[0] 0, POP: a program that does nothing.
IDLE_PROGRAM = bytes([0xB0, 0x00, 0x21])


def characters(text, forms):
    """The characters of TEXT and of the captions of the form resources FORMS."""
    found = set(text)
    for form in forms:
        try:
            root = ElementTree.parse(form).getroot()
        except ElementTree.ParseError:
            continue  # A resource that is not XML shows nothing.
        for caption in root.iterfind(".//property[@name='text']/string"):
            found.update(caption.text or "")
    return found


def cut(font, kept):
    """FONT with the glyphs of the characters KEPT only, as the bytes of a WOFF2 file."""
    options = subset.Options(flavor="woff2", hinting=False)
    # A table of the tool that made the font, which fontTools does not know how to cut.
    options.drop_tables.append("FFTM")
    with subset.load_font(font, options) as face:
        subsetter = subset.Subsetter(options)
        subsetter.populate(text="".join(kept))
        subsetter.subset(face)
        # Cut down to these characters, the face may keep a table of substitutions with none left
        # in it.
        if "GSUB" in face and not face["GSUB"].table.LookupList.LookupCount:
            del face["GSUB"]
        prep = face["prep"] = newTable("prep")
        prep.program = ttProgram.Program()
        prep.program.fromBytecode(IDLE_PROGRAM)
        woff2 = io.BytesIO()
        subset.save_font(face, woff2, options)
        return woff2.getvalue()
