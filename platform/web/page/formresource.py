"""Writes a form resource of the web back end as a C++ source of its own, so that the page needs no
file system:
    formresource.py FILE NAME SOURCE.cpp
SOURCE.cpp holds FILE's bytes as the resource NAME, where TForm finds it ("/forms/NAME"). Line
breaks and indentation between tags only lay the text out (no caption is nothing else), so they
are left out: every byte of the program is fetched. The bytes are written as escapes, whatever the
file's encoding, so that the compiler reads none of them as text of its own."""
import re
import sys
from pathlib import Path

SOURCE = """#include "formresource.h"

namespace {{
constexpr char Text[] = {{{bytes}}};
const FormResource Resource("/forms/{name}", {{Text, sizeof Text}});
}} // namespace
"""


def source(text, name):
    """The C++ source that builds TEXT (bytes) in as the form resource NAME."""
    text = re.sub(rb">\n[ \t]*<", b"><", text)
    if not text:
        sys.exit(f"formresource.py: the form resource {name} is empty")
    return SOURCE.format(bytes="".join(f"'\\x{byte:02x}'," for byte in text), name=name)


def main(argv):
    file, name, output = argv
    Path(output).parent.mkdir(parents=True, exist_ok=True)
    Path(output).write_text(source(Path(file).read_bytes(), name), encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv[1:])
