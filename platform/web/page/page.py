"""Writes the files of a page of the web back end from the templates beside this script, in one
pass: the page (page.html.in) with its style sheet (page.css.in), its faces and early.js inside
it, the security policy that lets exactly those run (POLICY, into PAGE.csp beside it), its web app
manifest (manifest.webmanifest.in) and its icons; and, once every file it keeps is in the folder,
its service worker (serviceworker.js.in). It also tells the build what a page consists of.
    page.py page --folder=FOLDER --page=FILE.html --program=NAME [--language=LANG] [--description=TEXT]
        [--noscript=TEXT] --family=FAMILY [--face=FACE:FONT]... [--text=TEXT] [--form-resource=FILE]...
        [--source-folder=FOLDER] [--icon=PNG]... [--manifest-icon=PNG]... [--form=FORM.json]
        [--single-file=FILE.html] [--terser=TERSER]
    page.py written|kept|inputs (the same arguments)
    page.py serviceworker --folder=FOLDER --page=FILE.html [--terser=TERSER] FILE...
platform_add_page (page.cmake) runs it, with the page's arguments in a file of their own, one a line
(page.py page @FILE), written only when they change. The page's words (description, noscript) are
plain text, noscript empty for the English default; the faces are the stand-in family's faces
(Regular, Bold) and the fonts they are cut from (fontsubset.py), each to the characters of TEXT and
of the captions of the form resources built into the program, as WOFF2 inside the page; the
icons are square PNGs named after their size (16.png), relative to --source-folder (the caller's),
those of --manifest-icon named only by the manifest, which a page of a folder with icons has.
--form is what formlayout --page writes of the form the page draws before the program starts (its
"page": title, markup and style rules); --single-file, the file the page is made into
(singlefile.py makes it); an empty value is the same as none. The build runs this script again
whenever a file it reads or the arguments change, so that editing a template needs no configuring
pass. The templates are Jinja's (Debian's python3-jinja2); their comments and indentation are left
out of what it writes, since every byte of a page is fetched.
"written", "kept" and "inputs" print, as a CMake list, the files that "page" writes, those the
page loads, which its service worker keeps (the program's .js and .wasm among them, the manifest's
own icons not), and those "page" reads: the build declares them, and passes the kept ones to
"serviceworker".
The service worker names each FILE (relative to FOLDER) with the start of its SHA-256, and its
version is a digest of them all, so the same files give the same worker byte for byte and any
changed file gives another; terser then shortens its names."""
import argparse
import base64
import hashlib
import importlib.util
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

# Asked as the build is configured, which then says what is missing.
try:
    import jinja2
except ModuleNotFoundError:
    sys.exit("jinja2 is missing: sudo apt-get install python3-jinja2")

TEMPLATES = Path(__file__).parent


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


# How each kind of template is set out for reading, undone before it is filled in: the values go
# into what the page sends as they are, never stripped nor read as a template themselves. The
# service worker's script is left to terser.
SET_OUT = {".html": strip, ".css": style_sheet, ".webmanifest": strip, ".js": lambda text: text}


def templates(folder=TEMPLATES):
    """The templates of FOLDER, each without what only sets it out. A name a template uses without
    a value is an error, never a gap in the page; a line of a block tag alone ({% for %}) leaves
    nothing in what is written."""
    def load(name):
        file = folder / name
        return SET_OUT[Path(name).with_suffix("").suffix](file.read_text(encoding="utf-8")), str(file), lambda: False

    environment = jinja2.Environment(loader=jinja2.FunctionLoader(load), undefined=jinja2.StrictUndefined,
                                     trim_blocks=True, keep_trailing_newline=True, autoescape=False)
    environment.filters["text"] = text_of
    return environment


def fill(name, values, folder=TEMPLATES):
    """The template NAME of FOLDER filled in with VALUES."""
    try:
        return templates(folder).get_template(name).render(values)
    except jinja2.UndefinedError as error:
        sys.exit(f"page.py: {name}: {error.message}")


def manifest(text):
    """A JSON document on one line."""
    return json.dumps(json.loads(text), ensure_ascii=False, separators=(",", ":"))


def text_of(value):
    """As text in the markup, never as markup."""
    return value.replace("&", "&amp;").replace("<", "&lt;").replace('"', "&quot;")


def write(path, text):
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    Path(path).write_bytes(text.encode("utf-8"))


# The weight of each face of the stand-in family a page may ship.
WEIGHTS = {"Regular": 400, "Bold": 700}


def face(argument):
    name, _, font = argument.partition(":")
    if name not in WEIGHTS:
        raise argparse.ArgumentTypeError(f"no face {name}, only {' and '.join(WEIGHTS)}")
    return {"weight": WEIGHTS[name], "source": Path(font)}


# The security policy school servers and learning platforms send: all the page does and nothing
# more. The page holds its style sheet and first script, its faces inside the style sheet as data:
# addresses, so that its first response is all its first paint needs; the policy it is written
# with (policy()) lets exactly those run, by their hashes. "page" writes it beside the page
# (PAGE.csp), from where the tests' servers and the benchmarks send it; docs/web.md shows it to a
# school's server, as the page's tests check.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self' data:; font-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; "
          "base-uri 'none'; frame-ancestors 'none'; require-trusted-types-for 'script'; trusted-types default")


def policy(inline):
    """POLICY with the sources that INLINE gives a directive added to its own."""
    directives = [directive.split(" ") for directive in POLICY.split("; ")]
    return "; ".join(" ".join(directive + inline.get(directive[0], [])) for directive in directives)


def hash_of(text):
    """How a policy names exactly this inline style sheet or script."""
    return f"'sha256-{base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode()}'"


def inline(text, closing, what):
    """TEXT as the content of an inline element: a closing tag (or, in a script, the start of a
    comment) inside it would end the element early."""
    for unsafe in closing, "<!--":
        if unsafe in text.lower():
            sys.exit(f"page.py: {unsafe} inside {what}")
    return text


def policy_file(arguments):
    """Where the page's policy is written: beside it, named after it."""
    return arguments.folder / Path(arguments.page).with_suffix(".csp")


def has_manifest(arguments):
    """A page of a folder with icons has a manifest; a single file, none."""
    return bool(arguments.icon) and not arguments.single_file


def written(arguments):
    """The files that write_page writes."""
    folder = arguments.folder
    files = [folder / arguments.page, policy_file(arguments)]
    files += [folder / "manifest.webmanifest"] * has_manifest(arguments)
    return files + [folder / "icons" / Path(icon).name for icon in arguments.icon + arguments.manifest_icon]


def kept(arguments):
    """The files the page loads, in the order the service worker names them."""
    folder = arguments.folder
    files = [folder / arguments.page, folder / f"{arguments.program}.js"]
    files += [folder / f"{arguments.program}.wasm"] * (not arguments.single_file)
    files += [folder / "manifest.webmanifest"] * has_manifest(arguments)
    return files + [folder / "icons" / Path(icon).name for icon in arguments.icon]


def inputs(arguments):
    """The files that write_page reads, this script among them."""
    files = [TEMPLATES / "page.py", TEMPLATES / "page.html.in", TEMPLATES / "page.css.in"]
    files += [TEMPLATES / "manifest.webmanifest.in"] * has_manifest(arguments)
    files += [TEMPLATES / "early.js", Path(arguments.form)] if arguments.form else []
    files += arguments.icon + arguments.manifest_icon
    if arguments.face:
        files += [TEMPLATES / "fontsubset.py", *arguments.form_resource]
        files += [face["source"] for face in arguments.face]
    return files


def print_files(files):
    # The build reads them as a CMake list.
    print(";".join(str(file) for file in files), end="")


def print_written(arguments):
    # Asked as the build is configured, when it is also told what is missing for the faces, which
    # fontsubset.py cuts down with Debian's fontTools (a python3 elsewhere on PATH may not have it).
    if arguments.face and not all(importlib.util.find_spec(module) for module in ("fontTools", "brotli")):
        sys.exit("fontTools is missing: sudo apt-get install python3-fonttools python3-brotli")
    print_files(written(arguments))


def write_page(arguments):
    folder = arguments.folder
    program = arguments.program
    # What formlayout --page wrote of the form: its title, markup and style rules.
    form = json.loads(Path(arguments.form).read_text(encoding="utf-8"))["page"] if arguments.form else None
    single_file = arguments.single_file
    # The page's icons, and those the manifest names besides, by their sizes.
    icons = [Path(icon).stem for icon in arguments.icon]
    manifest_name = "manifest.webmanifest" if has_manifest(arguments) else None
    # The page of a folder draws its form before it even asks for the program, whose script and
    # .wasm would otherwise compete with the first paint: early.js starts it once the form is drawn.
    # A single file has the program inside already, at its end.
    starts_later = bool(form) and not single_file

    if manifest_name:
        write(folder / manifest_name, manifest(fill("manifest.webmanifest.in", {
            "program": program,
            "language": arguments.language,
            "icons": icons + [Path(icon).stem for icon in arguments.manifest_icon],
        })))

    # Imported only here, so that "written" can say what is missing for it.
    faces = []
    if arguments.face:
        import fontsubset
        kept = fontsubset.characters(arguments.text, arguments.form_resource)
        for face in arguments.face:
            woff2 = base64.b64encode(fontsubset.cut(face["source"], kept)).decode()
            faces.append(dict(face, address=f"data:font/woff2;base64,{woff2}"))
    style = inline(fill("page.css.in", {
        "family": arguments.family,
        "faces": faces,
        "form": form,
    }), "</style", "the page's style sheet")
    early = inline(terser(arguments, TEMPLATES / "early.js", "--compress", "--mangle"), "</script", "early.js") \
        if form else None
    write(policy_file(arguments), policy({
        "script-src": [hash_of(early)] if early else [],
        "style-src": [hash_of(style)],
        "font-src": ["data:"] if faces else [],
    }) + "\n")

    write(folder / arguments.page, fill("page.html.in", {
        "program": program,
        # As the program titles the page once it runs.
        "title": form["title"] if form else program,
        "language": arguments.language,
        "description": arguments.description,
        "noscript": arguments.noscript or "This page needs JavaScript.",
        "icons": icons,
        "manifest": manifest_name,
        "style": style,
        "early": early,
        "form": form,
        "starts_later": starts_later,
    }))

    for icon in arguments.icon + arguments.manifest_icon:
        (folder / "icons").mkdir(parents=True, exist_ok=True)
        shutil.copy(icon, folder / "icons" / Path(icon).name)


def terser(arguments, script, *options):
    """SCRIPT as terser writes it with OPTIONS, without the line break it ends its output with."""
    if not arguments.terser:
        sys.exit("page.py: terser is missing: sudo apt-get install terser")
    return subprocess.run([arguments.terser, script, *options], check=True, stdout=subprocess.PIPE,
                          encoding="utf-8").stdout.removesuffix("\n")


def write_service_worker(arguments):
    folder = arguments.folder
    files = []
    every = ""
    for name in arguments.files:
        name = (folder / name).relative_to(folder).as_posix()
        digest = hashlib.sha256((folder / name).read_bytes()).hexdigest()
        every += f"{digest} {name}\n"
        files.append({"name": name, "digest": digest[:16]})
    worker = folder / "serviceworker.js"
    # Written even when its bytes stay the same, so that the build sees it newer than the files it
    # names and does not write it again at every build. terser then shortens its names, a quarter of
    # it on every first visit, and leaves the comments out; it keeps the quotes single, as the file
    # table is written.
    write(worker, fill("serviceworker.js.in", {
        "files": files,
        "page": arguments.page,
        "version": hashlib.sha256(every.encode("utf-8")).hexdigest()[:16],
    }))
    write(worker, terser(arguments, worker, "--compress", "passes=2,ecma=2020", "--mangle", "--toplevel",
                         "--format", "quote_style=1"))


def main(argv):
    parser = argparse.ArgumentParser(prog="page.py", fromfile_prefix_chars="@")
    commands = parser.add_subparsers(dest="command", required=True)
    for command, action in ("page", write_page), ("written", print_written), \
            ("kept", lambda given: print_files(kept(given))), \
            ("inputs", lambda given: print_files(inputs(given))):
        page = commands.add_parser(command)
        page.add_argument("--folder", type=Path, required=True)
        page.add_argument("--page", required=True)
        page.add_argument("--program", required=True)
        page.add_argument("--language", default="")
        page.add_argument("--description", default="")
        page.add_argument("--noscript", default="")
        page.add_argument("--family", required=True)
        page.add_argument("--face", type=face, action="append", default=[])
        page.add_argument("--text", default="")
        page.add_argument("--form-resource", type=Path, action="append", default=[])
        page.add_argument("--source-folder", type=Path, default=Path.cwd())
        page.add_argument("--icon", action="append", default=[])
        page.add_argument("--manifest-icon", action="append", default=[])
        page.add_argument("--form", default="")
        page.add_argument("--single-file", default="")
        page.add_argument("--terser", default=shutil.which("terser"))
        page.set_defaults(write=action)
    worker = commands.add_parser("serviceworker")
    worker.add_argument("--folder", type=Path, required=True)
    worker.add_argument("--page", required=True)
    worker.add_argument("--terser", default=shutil.which("terser"))
    worker.add_argument("files", nargs="+")
    worker.set_defaults(write=write_service_worker)
    arguments = parser.parse_args(argv)
    # The icons by their full paths, as the build depends on them: a relative one could be taken
    # for a page's copy of it.
    if arguments.command != "serviceworker":
        arguments.icon = [arguments.source_folder / icon for icon in arguments.icon]
        arguments.manifest_icon = [arguments.source_folder / icon for icon in arguments.manifest_icon]
    arguments.write(arguments)


if __name__ == "__main__":
    main(sys.argv[1:])
