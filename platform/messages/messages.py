#!/usr/bin/env python3
"""The build's step from the message catalogue to what each back end reads.

Usage: messages.py TEMPLATE [LANG.po...] [--header H] [--source CPP] [--page JS] [--json JSON]

TEMPLATE (messages.pot) holds every message of the program in English, the language it is
written in, each known by its context (msgctxt); each LANG.po beside it is one language. The
catalogue is checked first, and nothing is written unless it passes: gettext's msgfmt checks the
files and that every {name} of a message is in its translation and no other; this checks that every
language translates every message of the template (a message missing, empty or fuzzy in one of
them fails the build), and nothing the template does not have. Then it writes the C++ catalogue
every back end builds in (H and CPP: one struct a message, whose fields are its {names}, so that a
call that gives a wrong name does not compile), the page's catalogue (JS: the messages the page's
own scripts say, those whose reference names a .js file, with the language the browser prefers),
and all of it as JSON for the tests ({language: {context: text}}).

Gettext's format, because it is what translators' tools (Poedit, Lokalize, Weblate, msginit and
msgmerge) read and write, and Debian has its checker; the runtime is not gettext's, since the
catalogue must reach a browser and Windows as well, and gettext would need the user's locale
generated on the system before it spoke anything but English.
"""

import ast
import json
import pathlib
import re
import subprocess
import sys

PLACEHOLDER = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*)\}")
CONTEXT = re.compile(r"[A-Z][A-Za-z0-9]*")
SOURCE_LANGUAGE = "en"


class Fault(Exception):
    pass


def read_po(path):
    """The entries of a PO file, each a dict: context, id, text, flags, references; the header
    (the entry without an id) is the first."""
    entries = []
    entry = None
    field = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line:
            entry = None
            continue
        if entry is None:
            entry = {"context": None, "id": None, "text": None, "flags": set(), "references": [], "line": number}
            entries.append(entry)
        if line.startswith("#~"):
            entry["obsolete"] = True
        elif line.startswith("#,"):
            entry["flags"].update(flag.strip() for flag in line[2:].split(","))
        elif line.startswith("#:"):
            entry["references"].extend(line[2:].split())
        elif line.startswith("#"):
            pass
        elif line.startswith('"'):
            if field is None:
                raise Fault(f"{path.name}:{number}: a string outside any field")
            entry[field] += ast.literal_eval(line)
        else:
            keyword, _, value = line.partition(" ")
            field = {"msgctxt": "context", "msgid": "id", "msgstr": "text"}.get(keyword)
            if field is None:
                raise Fault(f"{path.name}:{number}: {keyword} is not read here (no plural forms)")
            entry[field] = ast.literal_eval(value)
    entries = [e for e in entries if not e.get("obsolete") and e["id"] is not None]
    if not entries or entries[0]["id"] != "":
        raise Fault(f"{path.name}: no header")
    return entries


def msgfmt(arguments):
    result = subprocess.run(["msgfmt", "-o", "/dev/null", *arguments], capture_output=True, text=True)
    if result.returncode != 0:
        raise Fault(result.stderr.strip() or f"msgfmt {' '.join(arguments)} failed")


def read_template(path):
    msgfmt(["--check-format", "--check-domain", str(path)])
    messages = {}
    for entry in read_po(path)[1:]:
        context = entry["context"]
        where = f"{path.name}:{entry['line']}"
        if context is None or not CONTEXT.fullmatch(context):
            raise Fault(f"{where}: every message needs a context that names it in the code, such as NoComponent")
        if context in messages:
            raise Fault(f"{where}: two messages are called {context}")
        names = PLACEHOLDER.findall(entry["id"])
        if any(ord(char) < 32 for char in entry["id"]) or len(set(names)) > 9:
            raise Fault(f"{where}: {context} has a control character or more than 9 {{names}}")
        if "{" in PLACEHOLDER.sub("", entry["id"]) or "}" in PLACEHOLDER.sub("", entry["id"]):
            raise Fault(f"{where}: {context} has a brace that is no {{name}}")
        if names and "python-brace-format" not in entry["flags"]:
            raise Fault(f"{where}: {context} has {{names}}, so it needs the flag python-brace-format, for msgfmt to check them")
        messages[context] = {
            "id": entry["id"],
            "names": sorted(set(names)),
            "page": any(reference.endswith(".js") for reference in entry["references"]),
        }
    return messages


def read_translation(path, template):
    msgfmt(["--check", str(path)])
    entries = read_po(path)
    language = path.stem
    header = dict(line.split(": ", 1) for line in entries[0]["text"].splitlines() if ": " in line)
    if header.get("Language") != language:
        raise Fault(f"{path.name}: its header says Language: {header.get('Language', '')}, not {language}")
    texts = {}
    for entry in entries[1:]:
        context = entry["context"]
        where = f"{path.name}:{entry['line']}"
        if context not in template:
            raise Fault(f"{where}: {context} is not a message of the template (msgmerge drops it)")
        if entry["id"] != template[context]["id"]:
            raise Fault(f"{where}: {context} translates \"{entry['id']}\", but the template now says \"{template[context]['id']}\"")
        if entry["text"] and "fuzzy" not in entry["flags"]:
            texts[context] = entry["text"]
    missing = [context for context in template if context not in texts]
    if missing:
        raise Fault(f"{path.name}: no translation (or only a fuzzy one) of " + ", ".join(missing))
    for context, text in texts.items():
        if sorted(set(PLACEHOLDER.findall(text))) != template[context]["names"]:
            raise Fault(f"{path.name}: {context} must have the {{names}} {template[context]['names']}")
        if any(ord(char) < 32 for char in text):
            raise Fault(f"{path.name}: {context} has a control character")
    return language, texts


def cpp_string(text):
    # Octal escapes, which end after three digits, whatever character follows.
    out = '"'
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out += "\\" + char
        elif 32 <= byte < 127:
            out += char
        else:
            out += "\\%03o" % byte
    return out + '"'


def write(path, text):
    pathlib.Path(path).write_text(text, encoding="utf-8")


def write_header(path, template, languages):
    lines = [
        "#pragma once",
        "",
        "// Written by the build (platform/messages/messages.py) from messages.pot and its translations:",
        "// edit those. One struct a message, its fields the values the message says, in the order of",
        "// their names; Text() says it in the language the program speaks (messages.h).",
        "",
        "#include <string>",
        "#include <string_view>",
        "",
        "namespace messages {",
        "",
        "// The languages of the catalogue, the one the program is written in first.",
        "enum class Language { " + ", ".join(languages) + " };",
        "inline constexpr Language Languages[] = {" + ", ".join(f"Language::{code}" for code in languages) + "};",
        "",
        "// The language's code, as its file of the catalogue is named.",
        "std::string_view Code(Language language);",
        "",
        "// The language every message's Text() is said in (messages.h).",
        "Language Spoken();",
    ]
    for context, message in template.items():
        lines += ["", "// " + message["id"].replace("\n", " "), f"struct {context} {{"]
        lines += [f"    std::string_view {name};" for name in message["names"]]
        lines += ["", "    std::string Text() const { return Text(Spoken()); }", "    std::string Text(Language language) const;", "};"]
    lines += ["", "} // namespace messages", ""]
    write(path, "\n".join(lines))


def write_source(path, header, template, languages, translations):
    lines = [
        "// Written by the build (platform/messages/messages.py): edit messages.pot and its translations.",
        f'#include "{pathlib.Path(header).name}"',
        '#include "messages.h"',
        "",
        "namespace messages {",
        "",
        "std::string_view Code(Language language)",
        "{",
        "    switch (language) {",
    ]
    lines += [f'    case Language::{code}: return "{code}";' for code in languages]
    lines += ["    }", '    return "";', "}"]
    for context, message in template.items():
        # Each {name} as the byte of its place among the names (1 for the first), which Fill takes.
        def marked(text):
            return PLACEHOLDER.sub(lambda match: chr(message["names"].index(match.group(1)) + 1), text)
        texts = ", ".join(cpp_string(marked(translations[code][context])) for code in languages)
        lines += [
            "",
            f"std::string {context}::Text(Language language) const",
            "{",
            f"    static constexpr std::string_view texts[] = {{{texts}}};",
            f"    return Fill(texts[static_cast<int>(language)], {{{', '.join(message['names'])}}});",
            "}",
        ]
    lines += ["", "} // namespace messages", ""]
    write(path, "\n".join(lines))


def write_page(path, template, languages, translations):
    page = [context for context, message in template.items() if message["page"]]
    texts = {code: [translations[code][context] for context in page] for code in languages}
    # Top-level names, which the build's minifier shortens: each message the place of its text,
    # Message_CONTEXT; say(Message_CONTEXT, {name: value}) its text in the page's language.
    # The language is chosen as messages::Nearest does: the first the browser's user prefers that
    # the catalogue has, by its primary subtag; the template's language otherwise.
    text = (
        "// Written by the build (platform/messages/messages.py): the page's own words, for the\n"
        "// scripts that speak before the program has loaded, in the language the browser prefers.\n"
        + "".join(f"const Message_{context} = {index};\n" for index, context in enumerate(page))
        + f"const messageTexts = {json.dumps(texts, ensure_ascii=False, separators=(',', ':'))};\n"
        "const messageLanguage = (navigator.languages || [navigator.language]).map(tag => String(tag).split(/[-_.@]/)[0].toLowerCase())\n"
        f"    .find(code => Object.hasOwn(messageTexts, code)) || '{SOURCE_LANGUAGE}';\n"
        "const say = (message, values = {}) => messageTexts[messageLanguage][message].replace(/\\{(\\w+)\\}/g, (_, name) => values[name]);\n"
    )
    write(path, text)


def main(argv):
    outputs = {}
    inputs = []
    arguments = iter(argv)
    for argument in arguments:
        if argument in ("--header", "--source", "--page", "--json"):
            outputs[argument[2:]] = next(arguments)
        else:
            inputs.append(pathlib.Path(argument))
    if not inputs or inputs[0].suffix != ".pot":
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    try:
        template = read_template(inputs[0])
        translations = {SOURCE_LANGUAGE: {context: message["id"] for context, message in template.items()}}
        for path in inputs[1:]:
            language, texts = read_translation(path, template)
            if language in translations:
                raise Fault(f"{path.name}: {language} twice")
            translations[language] = texts
    except Fault as fault:
        print(f"messages.py: {fault}", file=sys.stderr)
        return 1
    languages = [SOURCE_LANGUAGE] + sorted(code for code in translations if code != SOURCE_LANGUAGE)
    if "header" in outputs:
        write_header(outputs["header"], template, languages)
    if "source" in outputs:
        write_source(outputs["source"], outputs.get("header", "messagecatalogue.h"), template, languages, translations)
    if "page" in outputs:
        write_page(outputs["page"], template, languages, translations)
    if "json" in outputs:
        write(outputs["json"], json.dumps({code: translations[code] for code in languages}, ensure_ascii=False, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
