"""Cuts a font down to what a page draws with it, as WOFF2:
    fontsubset.py FONT OUTPUT --text=TEXT FORM...
keeps the glyphs of every character of the form resources' captions (their text properties) and
of TEXT (what the program writes into its components besides, such as the digits of numbers).
The hinting stays: WebKitGTK lays text out with hinted, whole-pixel advances and autohints a face
that has no instructions of its own, which widens every glyph by about half a pixel at the forms'
sizes; with the face's own instructions it measures what the other engines do."""
import sys
import xml.etree.ElementTree as ElementTree

from fontTools import subset

font, output, text, *forms = sys.argv[1:]
characters = set(text.removeprefix("--text="))
for form in forms:
    try:
        root = ElementTree.parse(form).getroot()
    except ElementTree.ParseError:
        continue  # A resource that is not XML shows nothing.
    for caption in root.iterfind(".//property[@name='text']/string"):
        characters.update(caption.text or "")

options = subset.Options(flavor="woff2", hinting=True)
# A table of the tool that made the font, which fontTools does not know how to cut.
options.drop_tables.append("FFTM")
face = subset.load_font(font, options)
subsetter = subset.Subsetter(options)
subsetter.populate(text="".join(characters))
subsetter.subset(face)
# Cut down to these characters, the face may keep a table of substitutions with none left in it.
if "GSUB" in face and not face["GSUB"].table.LookupList.LookupCount:
    del face["GSUB"]
subset.save_font(face, output, options)
