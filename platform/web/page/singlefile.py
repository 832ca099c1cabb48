"""Makes a page and the files it names one file, which opens from a double-click (file://),
travels by e-mail or USB stick and needs no server:
    singlefile.py PAGE OUTPUT
writes PAGE with its style sheets and scripts inline and every file they name (icons, the fonts
of a style sheet) as a data: address. The program's .js must carry its .wasm already (Emscripten's
-sSINGLE_FILE)."""
import base64
import mimetypes
import re
import sys
from pathlib import Path

page, output = map(Path, sys.argv[1:])
folder = page.parent
mimetypes.add_type("font/woff2", ".woff2")


def data_address(name):
    file = folder / name
    kind = mimetypes.guess_type(file.name)[0]
    return f"data:{kind};base64,{base64.b64encode(file.read_bytes()).decode()}"


def inline(text, closing):
    # A closing tag (or, in a script, the start of a comment) inside the inlined text would end
    # the element early.
    for unsafe in closing, "<!--":
        if unsafe in text.lower():
            sys.exit(f"singlefile.py: {unsafe} inside a file {page} names")
    return text


def style(match):
    sheet = (folder / match[1]).read_text(encoding="utf-8")
    sheet = re.sub(r'url\("([^":]+)"\)', lambda url: f'url("{data_address(url[1])}")', sheet)
    return f"<style>\n{inline(sheet, '</style')}</style>"


text = page.read_text(encoding="utf-8")
text = re.sub(r'<link rel="stylesheet" href="([^"]+)">', style, text)
text = re.sub(r'<script src="([^"]+)"></script>',
              lambda match: f"<script>{inline((folder / match[1]).read_text(encoding='utf-8'), '</script')}</script>", text)
text = re.sub(r'(<link rel="icon"[^>]* href=")([^":]+)"', lambda match: f'{match[1]}{data_address(match[2])}"', text)
output.write_text(text, encoding="utf-8")
