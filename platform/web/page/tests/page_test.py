"""The step that writes a page from its templates (page.py): the fixture templates beside this file
filled in and set out, and the page's own templates as platform_add_page's pages fill them."""
import base64
import contextlib
import hashlib
import io
import json
import os
import re
import sys
import tempfile
import unittest
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import page  # noqa: E402

FIXTURES = Path(__file__).resolve().parent
# Where Debian's terser finds its modules, as the presets tell the build.
os.environ.setdefault("NODE_PATH", "/usr/share/nodejs")
FACES = [{"file": "Sans-Regular.woff2", "weight": 400}, {"file": "Sans-Bold.woff2", "weight": 700}]


# The files opened, and those handed to a program it runs, while page.py runs in reading().
OPENED = []
RECORDING = []


def record(event, arguments):
    if not RECORDING:
        return
    if event == "open" and isinstance(arguments[0], (str, os.PathLike)):
        OPENED.append(Path(arguments[0]))
    elif event == "subprocess.Popen":
        OPENED.extend(Path(argument) for argument in arguments[1] if Path(argument).is_file())


sys.addaudithook(record)


@contextlib.contextmanager
def reading():
    """The list of the files opened inside the block, Python's own modules left out."""
    OPENED.clear()
    RECORDING.append(True)
    files = []
    try:
        yield files
    finally:
        RECORDING.clear()
        files += [file.resolve() for file in OPENED if file.suffix not in (".py", ".pyc")]


def font(path, characters):
    """A TrueType font at PATH with a triangle for each of CHARACTERS."""
    names = {ord(character): f"u{ord(character):04X}" for character in characters}
    glyphs = {}
    for name in [".notdef", *names.values()]:
        pen = TTGlyphPen(None)
        pen.moveTo((0, 0))
        pen.lineTo((250, 500))
        pen.lineTo((500, 0))
        pen.closePath()
        glyphs[name] = pen.glyph()
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(list(glyphs))
    builder.setupCharacterMap(names)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (600, 0) for name in glyphs})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": "Sans", "styleName": "Regular"})
    builder.setupOS2()
    builder.setupPost()
    path.parent.mkdir(parents=True, exist_ok=True)
    builder.save(path)


class FillTest(unittest.TestCase):
    """The fixture templates beside this file, filled in as page.py fills the page's own."""

    def html(self, **values):
        return page.fill("fixture.html.in", {
            "language": "ru", "program": "arraysum", "text": "Ж", "manifest_name": "m",
            "icons": ["16", "32"], "faces": FACES, "manifest": None, **values}, FIXTURES)

    def test_a_template_is_written_without_what_sets_it_out(self):
        self.assertEqual(self.html(), """<!DOCTYPE html>
<html lang="ru">
<title>arraysum</title>
<link rel="icon" sizes="16x16" href="icons/16.png">
<link rel="icon" sizes="32x32" href="icons/32.png">
<link rel="preload" href="fonts/Sans-Regular.woff2" data-weight="400">
<link rel="preload" href="fonts/Sans-Bold.woff2" data-weight="700">
<body>
<p title="m">Ж</p>
<span>16 Sans-Regular.woff2</span>
<span>16 Sans-Bold.woff2</span>
<span>32 Sans-Regular.woff2</span>
<span>32 Sans-Bold.woff2</span>
</body>
""")
        self.assertIn('<link rel="manifest" href="manifest.webmanifest">\n', self.html(manifest="manifest.webmanifest"))
        self.assertNotIn("icon", self.html(icons=[]))

    def test_a_value_is_written_as_it_is_never_set_out_nor_read_as_a_template(self):
        cases = [
            # (what a template is given, what it writes of it)
            ("{{ program }} {% if x %}", "{{ program }} {% if x %}"),
            ("a <b> & \"c\"", "a &lt;b> &amp; &quot;c&quot;"),
            ("/* kept */ <!-- kept -->\n    indented", "/* kept */ &lt;!-- kept -->\n    indented"),
        ]
        for value, written in cases:
            with self.subTest(value):
                self.assertIn(f'<p title="m">{written}</p>', self.html(text=value))
                self.assertIn(f'href="icons/{value}.png"', self.html(icons=[value]))
        style = ".F {\n    top: 1px;\n}\n/* kept */\n"
        self.assertTrue(page.fill("fixture.css.in", {"family": "f", "faces": [], "form_style": style}, FIXTURES)
                        .endswith("}\n" + style + "\n"))

    def test_a_name_without_a_value_is_an_error(self):
        values = {"language": "ru", "program": "p", "text": "t", "manifest_name": "m", "icons": ["16"], "faces": FACES,
                  "manifest": None}
        for missing, name in ("text", "text"), ("icons", "icons"), ("faces", "faces"):
            with self.subTest(missing), self.assertRaises(SystemExit) as raised:
                page.fill("fixture.html.in", {key: value for key, value in values.items() if key != missing}, FIXTURES)
            self.assertIn(f"page.py: fixture.html.in: '{name}' is undefined", str(raised.exception))
        with self.assertRaises(SystemExit) as raised:
            page.fill("fixture.html.in", dict(values, faces=[{"file": "f.woff2"}]), FIXTURES)
        self.assertIn("has no attribute 'weight'", str(raised.exception))

    def test_a_style_sheet_has_a_rule_a_line(self):
        written = page.fill("fixture.css.in", {"family": "Liberation Sans", "faces": FACES[1:], "form_style": ".F{top:1px}"},
                            FIXTURES)
        self.assertEqual(written, """@font-face{font-family:"Liberation Sans";src:url("fonts/Sans-Bold.woff2") format("woff2");font-weight:700}
.Form>.Caption{margin:0 1px;color:#000}
a,b{top:1px}
.F{top:1px}
""")

    def test_a_manifest_is_one_line_of_json(self):
        def written(program, icons):
            return page.manifest(page.fill("fixture.webmanifest.in", {"program": program, "icons": icons}, FIXTURES))

        self.assertEqual(written('Ж "1"', ["16", "512"]), '{"name":"Ж \\"1\\"","icons":[{"src":"icons/16.png","sizes":"16x16"},'
                                                         '{"src":"icons/512.png","sizes":"512x512"}]}')
        self.assertEqual(json.loads(written("p", [])), {"name": "p", "icons": []})


class PageTest(unittest.TestCase):
    """The page's own templates, as platform_add_page has them filled."""

    # What formlayout --page writes of a form, as page.py reads it.
    FORM = {"page": {"title": "Form &amp; 1", "markup": "<main>\n<h1>Form &amp; 1</h1>\n</main>\n", "style": ".F{top:1px}\n"}}

    # The characters of the fonts the faces are cut from.
    FONT = "0123456789-AbЖZ"
    # A form resource whose captions the faces must draw, and one that is not XML.
    FORM_RESOURCES = {"form.ui": '<ui><widget><property name="text"><string>Ab</string></property></widget></ui>',
                      "other.dat": "Z"}

    def arguments(self, folder, config):
        """The page's arguments as platform_add_page gives them, with the fonts, form resources and
        icons in FOLDER/sources, the icons named from there."""
        config = {"program": "arraysum", "language": "ru", "description": "", "noscript": "",
                  "family": "Liberation Sans", "faces": ["Bold"], "text": "0-", "form": False, "single_file": False,
                  "icons": [], "manifest_icons": [], **config}
        sources = folder / "sources"
        sources.mkdir(exist_ok=True)
        arguments = [f"--folder={folder}", "--page=index.html", f"--program={config['program']}",
                     f"--language={config['language']}", f"--description={config['description']}",
                     f"--noscript={config['noscript']}", f"--family={config['family']}", "--terser=terser",
                     f"--text={config['text']}", f"--source-folder={sources}"]
        for face in config["faces"]:
            font(sources / f"Sans-{face}.ttf", self.FONT)
            arguments.append(f"--face={face}:{sources}/Sans-{face}.ttf")
        for name, text in self.FORM_RESOURCES.items():
            (sources / name).write_text(text, encoding="utf-8")
            arguments.append(f"--form-resource={sources / name}")
        for option, sizes in ("--icon", config["icons"]), ("--manifest-icon", config["manifest_icons"]):
            for size in sizes:
                (sources / f"{size}.png").write_bytes(f"PNG {size}".encode())
                arguments.append(f"{option}={size}.png")
        # A page without a form or a single file has these empty, as the build gives them.
        arguments.append(f"--single-file={'arraysum.html' if config['single_file'] else ''}")
        arguments.append(f"--form={folder / 'form.json' if config['form'] else ''}")
        if config["form"]:
            (folder / "form.json").write_text(json.dumps(self.FORM), encoding="utf-8")
        # As the build gives them: in a file, one a line.
        (folder / "arguments").write_text("\n".join(arguments) + "\n", encoding="utf-8")
        return f"@{folder / 'arguments'}"

    def write(self, **config):
        """The files written, by name: their text, and for a face the characters it has."""
        with tempfile.TemporaryDirectory(prefix="страница с пробелом ") as folder:
            folder = Path(folder)
            page.main(["page", self.arguments(folder, config)])
            return {file.relative_to(folder).as_posix(): self.read(file) for file in folder.rglob("*")
                    if file.is_file() and file.parent.name != "sources" and file.name not in ("arguments", "form.json")}

    @staticmethod
    def read(file):
        return file.read_text(encoding="utf-8")

    @staticmethod
    def faces(page):
        """The faces inside PAGE's style sheet by weight, each as the characters it has."""
        faces = {}
        for woff2, weight in re.findall(r'src:url\("data:font/woff2;base64,([^"]+)"\) format\("woff2"\);font-weight:(\d+)', page):
            with TTFont(io.BytesIO(base64.b64decode(woff2))) as face:
                faces[int(weight)] = {chr(code) for code in face.getBestCmap()}
        return faces

    def test_the_faces_have_the_characters_of_the_text_and_the_captions_only(self):
        written = self.write(faces=["Regular", "Bold"], text="0-Ж")
        self.assertEqual(self.faces(written["index.html"]), {400: set("0-ЖAb"), 700: set("0-ЖAb")})
        self.assertEqual(self.faces(self.write(faces=["Bold"])["index.html"]), {700: set("0-Ab")})
        self.assertEqual(self.faces(self.write(faces=[])["index.html"]), {})

    def test_the_page_says_its_words_as_text(self):
        written = self.write(description='a "b" <c> & d', noscript="<b>")["index.html"]
        self.assertIn('<meta name="description" content="a &quot;b&quot; &lt;c> &amp; d">\n', written)
        self.assertIn("<noscript>&lt;b></noscript>\n", written)
        self.assertNotIn('name="description"', self.write()["index.html"])
        self.assertIn("<noscript>This page needs JavaScript.</noscript>\n", self.write()["index.html"])

    def test_what_each_kind_of_page_names(self):
        face = 'src:url("data:font/woff2;base64,'
        cases = [
            # (config, the page names, the page does not name)
            ({}, ['<link rel="icon" href="data:,">', '<script src="arraysum.js"></script>', face, "<title>arraysum</title>"],
             ["<script>", "<script data-", "<main>", 'rel="manifest"', 'rel="stylesheet"', "fonts/"]),
            ({"form": True}, ['<script data-program="arraysum.js">if(self.trustedTypes){', "<title>Form &amp; 1</title>",
                              "\n<main>\n<h1>Form &amp; 1</h1>\n</main>\n<noscript>"],
             ['<script src="arraysum.js">', "early.js"]),
            ({"form": True, "single_file": True}, ["<script>if(self.trustedTypes){", '<script src="arraysum.js"></script>'], ["data-program"]),
            # A page that starts its program once drawn names its manifest then.
            ({"form": True, "icons": ["16"]}, ['<script data-program="arraysum.js" data-manifest="manifest.webmanifest">if(self.trustedTypes){'],
             ['rel="manifest"']),
            ({"icons": ["16"], "manifest_icons": ["512"], "faces": []},
             ['<link rel="icon" sizes="16x16" href="icons/16.png">', 'href="manifest.webmanifest"'],
             ["data:,", face]),
        ]
        for config, named, unnamed in cases:
            with self.subTest(config):
                written = self.write(**config)
                html = written["index.html"]
                for text in named:
                    self.assertIn(text, html)
                for text in unnamed:
                    self.assertNotIn(text, html)
                (style,) = re.findall(r"<style>(.*?)</style>", html, re.DOTALL)
                self.assertEqual(style.endswith("}\n.F{top:1px}\n"), config.get("form", False))
                self.assertNotIn("/*", html)
                self.assertNotIn("<!--", html)
                # The policy beside the page lets exactly its inline style sheet and script run, and
                # its faces load from inside it; of everything else, what page.py says for all.
                scripts = re.findall(r"<script[^>]*>(.+?)</script>", html, re.DOTALL)
                self.assertEqual(len(scripts), config.get("form", False))
                given = {"style-src": [style], "script-src": scripts}
                policy = {name: sources for name, *sources in map(str.split, written["index.csp"].strip().split("; "))}
                for name, sources in (directive.split(" ", 1) for directive in page.POLICY.split("; ")):
                    hashes = [f"'sha256-{base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()}'"
                              for text in given.get(name, [])]
                    data = ["data:"] * (name == "font-src" and bool(config.get("faces", ["Bold"])))
                    self.assertEqual(policy.pop(name), sources.split(" ") + hashes + data, name)
                self.assertEqual(policy, {})
        manifest = json.loads(self.write(icons=["16"], manifest_icons=["512"])["manifest.webmanifest"])
        self.assertEqual([icon["sizes"] for icon in manifest["icons"]], ["16x16", "512x512"])

    def test_a_closing_tag_inside_what_goes_inline_is_an_error(self):
        for text, closing in ("a</STYLE>b", "</style"), ("a<!--b", "</style"), ("x='</script>'", "</script"):
            with self.subTest(text), self.assertRaises(SystemExit) as raised:
                page.inline(text, closing, "the style sheet")
            self.assertIn("inside the style sheet", str(raised.exception))
        self.assertEqual(page.inline("a<b", "</style", "x"), "a<b")

    def test_the_build_is_told_what_each_kind_of_page_writes_keeps_and_reads(self):
        def listed(command, folder, config):
            printed = io.StringIO()
            with contextlib.redirect_stdout(printed):
                page.main([command, self.arguments(folder, config)])
            return [Path(file) for file in printed.getvalue().split(";")]

        def relative(files, folder):
            return [file.relative_to(folder).as_posix() for file in files]

        cases = [
            # (name, config, what the service worker keeps, in its order)
            ("bare", {"faces": []}, ["index.html", "arraysum.js", "arraysum.wasm"]),
            ("site", {"form": True, "faces": ["Regular", "Bold"], "icons": ["16", "32"], "manifest_icons": ["512"]},
             ["index.html", "arraysum.js", "arraysum.wasm", "manifest.webmanifest", "icons/16.png", "icons/32.png"]),
            ("single file", {"form": True, "single_file": True, "icons": ["16"]},
             ["index.html", "arraysum.js", "icons/16.png"]),
        ]
        for name, config, kept in cases:
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="страница с пробелом ") as folder:
                folder = Path(folder)
                self.assertEqual(relative(listed("kept", folder, config), folder), kept)
                # What the build declares as the step's outputs is what it writes, no more, no less;
                # what it declares as its inputs, by their full paths, holds every file it reads but
                # its arguments.
                declared = listed("written", folder, config)
                inputs = listed("inputs", folder, config)
                arguments = self.arguments(folder, config)
                with reading() as read:
                    page.main(["page", arguments])
                self.assertCountEqual(relative(declared, folder), relative(
                    [file for file in folder.rglob("*") if file.is_file() and file.parent.name != "sources"
                     and file.name not in ("arguments", "form.json")], folder))
                self.assertTrue(all(file.is_absolute() and file.is_file() for file in inputs), inputs)
                self.assertEqual(set(read) - set(declared) - {folder / "arguments"} - set(inputs), set())
                for icon in config.get("icons", []) + config.get("manifest_icons", []):
                    self.assertEqual((folder / "icons" / f"{icon}.png").read_bytes(), f"PNG {icon}".encode())

    def test_a_face_the_family_has_not_is_an_error(self):
        with tempfile.TemporaryDirectory() as folder, contextlib.redirect_stderr(io.StringIO()) as error, \
                self.assertRaises(SystemExit):
            page.main(["written", self.arguments(Path(folder), {"faces": ["Italic"]})])
        self.assertIn("no face Italic, only Regular and Bold", error.getvalue())


class PolicyTest(unittest.TestCase):
    def test_the_documented_policy_is_the_one_the_page_is_written_with(self):
        """docs/web.md's headers for a school's server, each hash as the placeholder a reader
        replaces with the one of index.csp."""
        placeholder = "'sha256-…'"
        documented = re.findall(r'Content-Security-Policy "([^"]+)"', (FIXTURES.parents[3] / "docs" / "web.md").read_text(encoding="utf-8"))
        self.assertEqual(len(documented), 2, "not one header for Apache and one for nginx")
        for header in documented:
            self.assertEqual(header, page.policy({"script-src": [placeholder], "style-src": [placeholder], "font-src": ["data:"]}))


if __name__ == "__main__":
    unittest.main()
