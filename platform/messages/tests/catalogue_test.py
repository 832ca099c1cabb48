#!/usr/bin/env python3
"""The build's check of the message catalogue (messages.py), on copies of the catalogue in
FOLDER with one fault each: it must refuse each, naming the message, and write nothing; the
catalogue as it is passes, and a new language is one more file."""

import json
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

FOLDER = pathlib.Path(sys.argv.pop(1)).resolve()


def entry(text, context):
    """The span of the entry of this context in a PO file's text."""
    match = re.search(r'(?:^#[^\n]*\n)*^msgctxt "%s"\n(?:^[^\n]+\n)*' % context, text, re.M)
    assert match, context
    return match.span()


def edited(text, context, change):
    start, end = entry(text, context)
    return text[:start] + change(text[start:end]) + text[end:]


class CatalogueTest(unittest.TestCase):
    def run_step(self, edits={}, extra={}):
        """messages.py on the catalogue with the files' texts edited, and files added."""
        with tempfile.TemporaryDirectory() as temp:
            temp = pathlib.Path(temp)
            for source in [FOLDER / "messages.pot", *sorted(FOLDER.glob("*.po"))]:
                text = source.read_text(encoding="utf-8")
                if source.name in edits:
                    text = edits[source.name](text)
                (temp / source.name).write_text(text, encoding="utf-8")
            for name, text in extra.items():
                (temp / name).write_text(text, encoding="utf-8")
            output = temp / "messages.json"
            result = subprocess.run([sys.executable, "-B", FOLDER / "messages.py", temp / "messages.pot", *sorted(temp.glob("*.po")),
                                     "--json", output], capture_output=True, text=True)
            written = json.loads(output.read_text(encoding="utf-8")) if output.exists() else None
            return result, written

    def test_the_catalogue_passes_with_every_message_in_every_language(self):
        result, written = self.run_step()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("ru", written)
        for language, texts in written.items():
            self.assertEqual(texts.keys(), written["en"].keys(), language)
            self.assertTrue(all(texts.values()), language)
        # Russian is Russian: every message has Cyrillic in it.
        self.assertTrue(all(re.search("[а-яё]", text, re.I) for text in written["ru"].values()))

    def test_a_fault_is_refused_naming_the_message(self):
        cases = [
            ("a Russian text left empty", "ru.po", "NoComponent",
             lambda e: re.sub(r'msgstr ".*"', 'msgstr ""', e), "NoComponent"),
            ("a message missing from the Russian", "ru.po", "UnknownError", lambda e: "", "UnknownError"),
            ("a Russian text still fuzzy", "ru.po", "StartFailed", lambda e: "#, fuzzy\n" + e, "StartFailed"),
            ("a {name} left out of the Russian", "ru.po", "NoComponent",
             lambda e: e.replace("нет компонента {name}", "нет компонента"), "name"),
            ("a {name} misspelt in the Russian", "ru.po", "NoComponent",
             lambda e: e.replace("компонента {name}", "компонента {nmae}"), "'name'"),
            ("the English changed, the Russian not", "messages.pot", "UnknownError",
             lambda e: e.replace("Unknown error.", "An unknown error."), "UnknownError"),
            ("a Russian text of no message", "ru.po", "UnknownError",
             lambda e: e.replace('"UnknownError"', '"UnknownErorr"'), "UnknownErorr"),
            ("a {name} without the format flag", "messages.pot", "NoComponent",
             lambda e: e.replace("#, python-brace-format\n", ""), "python-brace-format"),
        ]
        for name, file, context, change, said in cases:
            with self.subTest(name):
                result, written = self.run_step({file: lambda text: edited(text, context, change)})
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(said, result.stderr)
                self.assertIsNone(written)

    def test_a_new_language_is_one_file(self):
        template = (FOLDER / "messages.pot").read_text(encoding="utf-8")
        german = template.replace('"Language: \\n"', '"Language: de\\n"')
        german = re.sub(r'msgid (".*")\nmsgstr ""', r'msgid \1\nmsgstr \1', german)
        result, written = self.run_step(extra={"de.po": german})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(list(written), ["en", "de", "ru"])


if __name__ == "__main__":
    unittest.main()
