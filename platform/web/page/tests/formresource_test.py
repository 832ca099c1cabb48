"""The step that builds a form resource into a program of the web back end (formresource.py): its
sources compiled with the host's compiler against the back end's FormResource, and what the
program finds under each resource's path read back."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
import formresource  # noqa: E402

WEB = HERE.parent.parent
# Prints the text of the resource under the path it is given, as TForm finds it.
MAIN = r"""#include "formresource.h"
#include <cstdio>
int main(int, char** argv)
{
    const FormResource* resource = FormResource::Find(argv[1]);
    if (!resource)
        return 2;
    std::fwrite(resource->Text().data(), 1, resource->Text().size(), stdout);
}
"""


class FormResourceTest(unittest.TestCase):
    def test_the_program_finds_each_resource_as_its_file_laid_out_without_blanks_between_tags(self):
        cases = [
            # (name, the file, what the program finds)
            ("TPLAINFORM", b"<form/>", b"<form/>"),
            ("TLAIDOUTFORM", b'<?xml version="1.0"?>\n<ui>\n  <b>\n\t<c/></b>\n</ui>\n',
             b'<?xml version="1.0"?><ui><b><c/></b></ui>\n'),
            # Text is kept as it is: a caption's own line breaks, quotes, backslashes, any byte.
            ("TCAPTIONFORM", "<s>Ж \"a\\b\"\n  x</s>\r\n<t>\x00\xff</t>".encode("utf-8"),
             "<s>Ж \"a\\b\"\n  x</s>\r\n<t>\x00\xff</t>".encode("utf-8")),
        ]
        with tempfile.TemporaryDirectory(prefix="форма с пробелом ") as folder:
            folder = Path(folder)
            sources = [folder / "main.cpp", WEB / "formresource.cpp"]
            (folder / "main.cpp").write_text(MAIN, encoding="utf-8")
            for name, text, _ in cases:
                (folder / name).write_bytes(text)
                formresource.main([str(folder / name), name, str(folder / "forms" / f"{name}.cpp")])
                sources.append(folder / "forms" / f"{name}.cpp")
            program = folder / "program"
            subprocess.run(["c++", "-std=c++20", "-Wall", "-Werror", f"-I{WEB}", *map(str, sources), "-o", str(program)],
                           check=True)
            for name, _, found in cases:
                with self.subTest(name):
                    self.assertEqual(subprocess.run([program, f"/forms/{name}"], capture_output=True, check=True).stdout,
                                     found)
            self.assertEqual(subprocess.run([program, "/forms/TNOFORM"]).returncode, 2)

    def test_an_empty_resource_is_an_error(self):
        with self.assertRaises(SystemExit) as raised:
            formresource.source(b"", "TEMPTYFORM")
        self.assertIn("TEMPTYFORM is empty", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
