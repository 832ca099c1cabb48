"""Writes a page of the web back end, its style sheet and its web app manifest from the templates
beside this script (page.html.in, page.css.in, manifest.webmanifest.in):
    page.py CONFIG
CONFIG is the JSON that platform_add_page (page.cmake) writes for the page as it configures:
    program, language, description, noscript  the program's name, the page's language, and the
        words the page says of itself and where scripts do not run (plain text; noscript empty
        for the English default)
    family, faces  the stand-in family and its faces the page ships ({"file", "weight"} each)
    icons, manifest_icons  the sizes of the page's icons, and of those only the manifest names
    form, single_file  whether the page draws its form before the program starts (its markup and
        rules left as @FORM_MARKUP@ and @FORM_STYLE@ lines, for formlayout), and whether it is
        made into one file
    page, style, manifest  where to write each (no manifest: the page names none)
The build runs this script again whenever a template, the script or the configuration changes,
so that editing a template needs no configuring pass. Comments and indentation are left out of
what it writes: every byte of a page is fetched."""
import json
import re
import sys
from pathlib import Path

TEMPLATES = Path(__file__).parent
PLACEHOLDER = re.compile(r"@([A-Za-z0-9_]+)@")
# What the form's markup and rules take the place of; formlayout writes them in.
FORM_MARKUP = "@FORM_MARKUP@"
FORM_STYLE = "@FORM_STYLE@"


def fill(text, values, template="template"):
    """TEXT with every @name@ replaced by values[name], in one pass, so that a value is never read
    as a template itself. A value that is a list repeats lines: a line naming @name@ is written
    once for each item, so not at all for an empty list, with @name@ the item; where the items are
    dicts, the line names @name_key@ for the item's value of key. A name without a value is an
    error, never a gap in the page."""
    lists = [name for name, value in values.items() if isinstance(value, list)]

    def list_of(name):
        # A name that is a value of its own is never a key of a list whose name it begins with.
        if name in values:
            return name if isinstance(values[name], list) else None
        return next((repeated for repeated in lists if re.fullmatch(rf"{repeated}_[a-z]+", name)), None)

    written = []
    for line in text.splitlines(keepends=True):
        named = {list_of(name) for name in PLACEHOLDER.findall(line)} - {None}
        copies = [{}]
        for repeated in (name for name in lists if name in named):
            copies = [dict(copy, **item_values(repeated, item)) for copy in copies for item in values[repeated]]
        for copy in copies:
            written.append(PLACEHOLDER.sub(lambda match: value_of(match[1], copy, values, template), line))
    return "".join(written)


def item_values(repeated, item):
    if isinstance(item, dict):
        return {f"{repeated}_{key}": str(value) for key, value in item.items()}
    return {repeated: str(item)}


def value_of(name, item, values, template):
    if name in item:
        return item[name]
    value = values.get(name)
    if value is None or isinstance(value, list):
        sys.exit(f"page.py: {template} names @{name}@, which has no value here")
    return str(value)


def strip(text):
    """Without the comments (CSS's and HTML's) and the indentation that only explain and set out
    the template."""
    text = re.sub(r"/\*([^*]|\*+[^*/])*\*+/\n?", "", text)
    text = re.sub(r"<!--([^-]|-[^-])*-->\n?", "", text)
    return re.sub(r"\n[ ]+", "\n", text)


def style_sheet(text):
    """A style sheet stripped and with each rule on one line, without the blanks that only set it
    out."""
    text = strip(text)
    text = re.sub(r"([{;])\n", r"\1", text)
    text = re.sub(r"([{};:,>]) ", r"\1", text)
    text = re.sub(r" ([{>])", r"\1", text)
    return text.replace(";}", "}")


def manifest(text):
    """A JSON document on one line. The repeated lines of a list leave a comma after its last item,
    which JSON does not allow."""
    text = re.sub(r",(\s*[\]}])", r"\1", strip(text))
    return json.dumps(json.loads(text), ensure_ascii=False, separators=(",", ":"))


def text_of(value):
    """As text in the markup, never as markup."""
    return value.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")


def write(path, text):
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    Path(path).write_bytes(text.encode("utf-8"))


def read(name):
    return (TEMPLATES / name).read_text(encoding="utf-8")


def main(config_path):
    config = json.loads(Path(config_path).read_text(encoding="utf-8"))
    program = config["program"]
    form = config["form"]
    single_file = config["single_file"]
    # The page's icons, and those the manifest names besides, by their sizes. Without an icon of
    # its own the page still names a blank one, so that no browser asks for a favicon that is not
    # there.
    icons = config["icons"]
    manifest_path = config.get("manifest")
    # The page of a folder draws its form before it even asks for the program, whose script and
    # .wasm would otherwise compete with the first paint: early.js starts it once the form is drawn.
    # A single file has the program inside already, at its end.
    starts_later = form and not single_file

    if manifest_path:
        write(manifest_path, manifest(fill(read("manifest.webmanifest.in"), {
            "program": program,
            "language": config["language"],
            "manifest_icon": icons + config["manifest_icons"],
        }, "manifest.webmanifest.in")))

    faces = config["faces"]
    write(config["style"], style_sheet(fill(read("page.css.in"), {
        "STAND_IN_FAMILY": config["family"],
        "face": faces,
        "form_style": [FORM_STYLE] if form else [],
    }, "page.css.in")))

    description = text_of(config["description"])
    write(config["page"], strip(fill(read("page.html.in"), {
        "program": program,
        "language": config["language"],
        "noscript": text_of(config["noscript"] or "This page needs JavaScript."),
        "start_later": f' data-program="{program}.js"' if starts_later else "",
        "description": [description] if description else [],
        # A single file fetches nothing, so it asks for nothing ahead.
        "face": [] if single_file else faces,
        "icon": icons,
        "blank_icon": [] if icons else ["data:,"],
        "manifest": [Path(manifest_path).name] if manifest_path else [],
        "early": ["early.js"] if form else [],
        "form_markup": [FORM_MARKUP] if form else [],
        "program_script": [] if starts_later else [f"{program}.js"],
    }, "page.html.in")))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: page.py CONFIG")
    main(sys.argv[1])
