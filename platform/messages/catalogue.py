"""The message catalogue as the build reads it: messages.pot and its translations, checked.

The files are read with polib (Debian's python3-polib); what this adds are the catalogue's own
rules, which gettext's msgfmt (run first, on each file) does not know: every message is named by
a context the code can use as a type's name; its {names} are few, well formed and flagged for
msgfmt to check; every language translates every message of the template, and nothing else.
"""

import dataclasses
import re
import subprocess

import polib

PLACEHOLDER = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*)\}")
CONTEXT = re.compile(r"[A-Z][A-Za-z0-9]*")
SOURCE_LANGUAGE = "en"


class Fault(Exception):
    """What is wrong with the catalogue, said as the build reports it."""


@dataclasses.dataclass
class Message:
    """A message of the template: its English text, its {names} in the order of their names, and
    whether the page's own scripts say it (a reference names a .js file)."""
    id: str
    names: list
    page: bool


@dataclasses.dataclass
class Catalogue:
    """Every message by its context, in the template's order; the languages, the template's first,
    then by code; and each language's text of each message, in its own file's order."""
    messages: dict
    languages: list
    translations: dict


def msgfmt(arguments):
    result = subprocess.run(["msgfmt", "-o", "/dev/null", *arguments], capture_output=True, text=True)
    if result.returncode != 0:
        raise Fault(result.stderr.strip() or f"msgfmt {' '.join(arguments)} failed")


def entries(path):
    """The file's header and its entries, less those msgmerge has made obsolete."""
    try:
        po = polib.pofile(str(path))
    except (OSError, ValueError) as error:
        raise Fault(f"{path.name}: {error}") from error
    if not po.metadata:
        raise Fault(f"{path.name}: no header")
    current = [entry for entry in po if not entry.obsolete]
    for entry in current:
        if entry.msgid_plural:
            raise Fault(f"{path.name}:{entry.linenum}: msgid_plural is not read here (no plural forms)")
    return po.metadata, current


def read_template(path):
    msgfmt(["--check-format", "--check-domain", str(path)])
    messages = {}
    for entry in entries(path)[1]:
        context = entry.msgctxt
        where = f"{path.name}:{entry.linenum}"
        if context is None or not CONTEXT.fullmatch(context):
            raise Fault(f"{where}: every message needs a context that names it in the code, such as NoComponent")
        if context in messages:
            raise Fault(f"{where}: two messages are called {context}")
        names = PLACEHOLDER.findall(entry.msgid)
        if any(ord(char) < 32 for char in entry.msgid) or len(set(names)) > 9:
            raise Fault(f"{where}: {context} has a control character or more than 9 {{names}}")
        if "{" in PLACEHOLDER.sub("", entry.msgid) or "}" in PLACEHOLDER.sub("", entry.msgid):
            raise Fault(f"{where}: {context} has a brace that is no {{name}}")
        if names and "python-brace-format" not in entry.flags:
            raise Fault(f"{where}: {context} has {{names}}, so it needs the flag python-brace-format, for msgfmt to check them")
        messages[context] = Message(
            id=entry.msgid,
            names=sorted(set(names)),
            page=any(file.endswith(".js") for file, _ in entry.occurrences),
        )
    return messages


def read_translation(path, template):
    """The language a translation is of (its file's name, which its header must say) and its texts."""
    msgfmt(["--check", str(path)])
    header, current = entries(path)
    language = path.stem
    if header.get("Language") != language:
        raise Fault(f"{path.name}: its header says Language: {header.get('Language', '')}, not {language}")
    texts = {}
    for entry in current:
        context = entry.msgctxt
        where = f"{path.name}:{entry.linenum}"
        if context not in template:
            raise Fault(f"{where}: {context} is not a message of the template (msgmerge drops it)")
        if entry.msgid != template[context].id:
            raise Fault(f"{where}: {context} translates \"{entry.msgid}\", but the template now says \"{template[context].id}\"")
        if entry.msgstr and "fuzzy" not in entry.flags:
            texts[context] = entry.msgstr
    missing = [context for context in template if context not in texts]
    if missing:
        raise Fault(f"{path.name}: no translation (or only a fuzzy one) of " + ", ".join(missing))
    for context, text in texts.items():
        if sorted(set(PLACEHOLDER.findall(text))) != template[context].names:
            raise Fault(f"{path.name}: {context} must have the {{names}} {template[context].names}")
        if any(ord(char) < 32 for char in text):
            raise Fault(f"{path.name}: {context} has a control character")
    return language, texts


def read_catalogue(template_path, translation_paths):
    """The checked catalogue; Fault names the first thing wrong with it."""
    messages = read_template(template_path)
    translations = {SOURCE_LANGUAGE: {context: message.id for context, message in messages.items()}}
    for path in translation_paths:
        language, texts = read_translation(path, messages)
        if language in translations:
            raise Fault(f"{path.name}: {language} twice")
        translations[language] = texts
    languages = [SOURCE_LANGUAGE] + sorted(code for code in translations if code != SOURCE_LANGUAGE)
    return Catalogue(messages=messages, languages=languages, translations=translations)
