"""formlayout as the build runs it: the layout as JSON that keeps every caption's characters, for a
page with the form's markup and rules besides, or an error and no file.
    formlayout_test.py FORMLAYOUT FORM (the fixture TTESTFORM)"""
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

formlayout, form = sys.argv[1:3]


def run(*arguments):
    return subprocess.run([formlayout, *map(str, arguments)], capture_output=True, text=True)


class FormLayoutTest(unittest.TestCase):
    def setUp(self):
        temporary = tempfile.TemporaryDirectory()
        self.addCleanup(temporary.cleanup)
        self.folder = Path(temporary.name)

    def test_the_layout_names_what_the_form_says(self):
        text = Path(form).read_text(encoding="utf-8").replace(
            "<string>Count</string>", "<string>Say \"hi\" \\ Шрифты\t&amp;&#10;go</string>")
        (self.folder / "TTESTFORM").write_text(text, encoding="utf-8")
        result = run(self.folder / "TTESTFORM", self.folder / "layout.json")
        self.assertEqual(result.returncode, 0, result.stderr)
        layout = json.loads((self.folder / "layout.json").read_text(encoding="utf-8"))
        font = {"family": "", "pixelHeight": 0, "bold": False}
        label = {"clicked": False, "tabStop": False, "label": True, "keepsDesignedSize": False}
        button = {"clicked": True, "tabStop": True, "label": False, "keepsDesignedSize": True}
        self.assertEqual(layout, {
            "class": "TTestForm", "name": "TestForm", "caption": "Test form",
            "bounds": {"left": 30, "top": 40, "width": 400, "height": 300}, "font": font,
            "components": [
                {"class": "TLabel", "name": "Label1", **label, "bounds": {"left": 10, "top": 200, "width": 5, "height": 16},
                 "font": font, "caption": "", "onClick": ""},
                {"class": "TButton", "name": "Button1", **button, "bounds": {"left": 20, "top": 20, "width": 100, "height": 30},
                 "font": font, "caption": "Say \"hi\" \\ Шрифты\t&\ngo", "onClick": "CountClick"},
                {"class": "TButton", "name": "Button2", **button, "bounds": {"left": 300, "top": 100, "width": 80, "height": 30},
                 "font": font, "caption": "Unbound", "onClick": ""},
            ],
            "tabOrder": ["Button1", "Button2"],
        })

    def test_for_a_page_the_layout_also_has_what_the_page_draws_the_form_with(self):
        result = run("--page", form, self.folder / "form.json")
        self.assertEqual(result.returncode, 0, result.stderr)
        written = json.loads((self.folder / "form.json").read_text(encoding="utf-8"))
        page = written.pop("page")
        run(form, self.folder / "layout.json")
        self.assertEqual(written, json.loads((self.folder / "layout.json").read_text(encoding="utf-8")))
        self.assertEqual(page["title"], "Test form")
        self.assertTrue(page["markup"].startswith("<main class=\"TForm\" data-name=\"TestForm\""), page["markup"])
        self.assertTrue(page["markup"].endswith("</main>\n"), page["markup"])
        self.assertIn('data-name="Button1"', page["markup"])
        self.assertIn("Button1", page["style"])

    def test_what_cannot_be_done_is_an_error_and_no_file(self):
        cases = [
            ([self.folder / "TMISSINGFORM", self.folder / "layout.json"], "Cannot open form resource"),
            (["--page", self.folder / "TMISSINGFORM", self.folder / "layout.json"], "Cannot open form resource"),
            ([form, self.folder / "absent" / "layout.json"], "cannot write"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertEqual([file.name for file in self.folder.iterdir() if file.suffix == ".json"], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
