#!/usr/bin/env python3
"""The build's step from the message catalogue to what each back end reads.

TEMPLATE (messages.pot) holds every message of the program in English, the language it is
written in, each known by its context (msgctxt); each LANG.po beside it is one language. The
catalogue is checked first (catalogue.py), and nothing is written unless it passes. Then each
output asked for is written by its own emitter: the C++ catalogue every back end builds in
(cppheader.py, cppsource.py), the page's catalogue (pagescript.py: the messages the page's own
scripts say, those whose reference names a .js file, with the language the browser prefers), and
all of it as JSON for the tests (jsoncatalogue.py).

Gettext's format, because it is what translators' tools (Poedit, Lokalize, Weblate, msginit and
msgmerge) read and write, and Debian has its checker; the runtime is not gettext's, since the
catalogue must reach a browser and Windows as well, and gettext would need the user's locale
generated on the system before it spoke anything but English.
"""

import argparse
import pathlib
import sys

import cppheader
import cppsource
import jsoncatalogue
import pagescript
from catalogue import Fault, read_catalogue


def arguments(argv):
    parser = argparse.ArgumentParser(prog="messages.py", description=__doc__.splitlines()[0])
    parser.add_argument("template", type=pathlib.Path, metavar="TEMPLATE", help="messages.pot")
    parser.add_argument("translations", type=pathlib.Path, nargs="*", metavar="LANG.po")
    parser.add_argument("--header", type=pathlib.Path, metavar="H", help="the C++ catalogue's header")
    parser.add_argument("--source", type=pathlib.Path, metavar="CPP", help="the C++ catalogue's source")
    parser.add_argument("--page", type=pathlib.Path, metavar="JS", help="the page's catalogue")
    parser.add_argument("--json", type=pathlib.Path, metavar="JSON", help="the whole catalogue, for the tests")
    options = parser.parse_args(argv)
    if options.template.suffix != ".pot":
        parser.error(f"the template is a .pot file, not {options.template.name}")
    return options


def main(argv):
    options = arguments(argv)
    try:
        catalogue = read_catalogue(options.template, options.translations)
    except Fault as fault:
        print(f"messages.py: {fault}", file=sys.stderr)
        return 1
    header_name = options.header.name if options.header else "messagecatalogue.h"
    outputs = [
        (options.header, lambda: cppheader.text(catalogue)),
        (options.source, lambda: cppsource.text(catalogue, header_name)),
        (options.page, lambda: pagescript.text(catalogue)),
        (options.json, lambda: jsoncatalogue.text(catalogue)),
    ]
    for path, text in outputs:
        if path:
            path.write_text(text(), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
