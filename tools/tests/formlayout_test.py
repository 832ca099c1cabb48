"""formlayout as the build runs it: the layout as JSON that keeps every caption's characters, and
a page's templates with the form written in, or an error and no file.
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

    def test_a_page_gets_the_form_where_its_template_has_one_line_for_it(self):
        templates = {"page.in": "<body>\n@FORM_MARKUP@\n</body>\n", "style.in": "a{}\n@FORM_STYLE@\n"}
        for name, text in templates.items():
            (self.folder / name).write_text(text, encoding="utf-8")
        page, style = self.folder / "page.html", self.folder / "page.css"
        result = run("--page", form, self.folder / "page.in", page, self.folder / "style.in", style)
        self.assertEqual(result.returncode, 0, result.stderr)
        written = page.read_text(encoding="utf-8")
        self.assertTrue(written.startswith("<body>\n<main class=\"TForm\" data-name=\"TestForm\""), written)
        self.assertTrue(written.endswith("</main>\n</body>\n"), written)
        self.assertIn('data-name="Button1"', written)
        self.assertTrue(style.read_text(encoding="utf-8").startswith("a{}\n"))
        self.assertNotIn("@FORM_", written + style.read_text(encoding="utf-8"))

    def test_what_cannot_be_done_is_an_error_and_no_file(self):
        (self.folder / "none.in").write_text("<body>\n</body>\n", encoding="utf-8")
        (self.folder / "twice.in").write_text("@FORM_MARKUP@\n@FORM_MARKUP@\n", encoding="utf-8")
        (self.folder / "style.in").write_text("@FORM_STYLE@\n", encoding="utf-8")
        page, style = self.folder / "page.html", self.folder / "page.css"
        cases = [
            ([self.folder / "TMISSINGFORM", self.folder / "layout.json"], "Cannot open form resource"),
            (["--page", form, self.folder / "none.in", page, self.folder / "style.in", style], "not one line @FORM_MARKUP@"),
            (["--page", form, self.folder / "twice.in", page, self.folder / "style.in", style], "not one line @FORM_MARKUP@"),
            (["--page", form, self.folder / "absent.in", page, self.folder / "style.in", style], "cannot read"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertEqual([file.name for file in self.folder.iterdir() if file.suffix in (".json", ".html", ".css")], [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
