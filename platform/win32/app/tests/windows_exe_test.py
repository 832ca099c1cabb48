#!/usr/bin/python3
"""What the Windows program says it is and how it is protected, read back from the built .exe as
a school's IT staff read it (Explorer's Details tab, a PE viewer).

Usage: windows_exe_test.py PROGRAM.exe OBJDUMP DESKTOP_ENTRY LICENSE VERSION

- its version resource: the project's VERSION as numbers and as text, in Russian (0x0419) and
  English (0x0409), both in UTF-16 (1200), with the names and descriptions the desktop entry gives
  in each language and the licence's copyright line;
- ASLR and DEP (DYNAMIC_BASE, NX_COMPAT, with the relocations they need) and NO_SEH;
- the stack protector: the functions' canary checks, which call GCC's __stack_chk_fail (libssp,
  linked in), the function that reports "stack smashing detected".
"""
import re
import struct
import subprocess
import sys
import unittest

import pefile

PROGRAM, OBJDUMP, DESKTOP_ENTRY, LICENSE, VERSION = sys.argv[1:6] if len(sys.argv) == 6 else sys.exit(__doc__)
RUSSIAN, ENGLISH, UTF16 = 0x0419, 0x0409, 1200
DYNAMIC_BASE, NX_COMPAT, NO_SEH = 0x0040, 0x0100, 0x0400
RELOCS_STRIPPED = 0x0001
STACK_SMASHING = b"*** stack smashing detected ***"


def desktop_entry():
    with open(DESKTOP_ENTRY, encoding="utf-8") as entry:
        return dict(line.rstrip("\n").split("=", 1) for line in entry if "=" in line)


def version_resource(pe):
    """The raw VS_VERSIONINFO resource."""
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == pefile.RESOURCE_TYPE["RT_VERSION"]:
            data = kind.directory.entries[0].directory.entries[0].data.struct
            return pe.get_data(data.OffsetToData, data.Size)
    return b""


class WindowsProgramTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(PROGRAM)
        cls.entry = desktop_entry()
        with open(LICENSE, encoding="utf-8") as licence:
            cls.copyright = next(line.strip() for line in licence if line.startswith("Copyright (c) "))

    def string_tables(self):
        """The version resource's string tables in their order: (language, code page, strings)."""
        tables = []
        for info in getattr(self.pe, "FileInfo", [[]])[0]:
            if info.Key == b"StringFileInfo":
                for table in info.StringTable:
                    tables.append((int(table.LangID[:4], 16), int(table.LangID[4:], 16),
                                   {key.decode(): value.decode() for key, value in table.entries.items()}))
        return tables

    def test_version_numbers(self):
        self.assertTrue(hasattr(self.pe, "VS_FIXEDFILEINFO"), "no version resource")
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        numbers = tuple(int(part) for part in VERSION.split(".")) + (0,)
        for name in ("File", "Product"):
            high, low = getattr(fixed, name + "VersionMS"), getattr(fixed, name + "VersionLS")
            self.assertEqual((high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF), numbers, name + "Version")

    def test_strings_in_russian_then_english(self):
        tables = self.string_tables()
        self.assertEqual([(language, codepage) for language, codepage, _ in tables], [(RUSSIAN, UTF16), (ENGLISH, UTF16)])
        holder = self.copyright.split(" ", 3)[3]
        year = self.copyright.split(" ")[2]
        expected = {
            RUSSIAN: {"ProductName": self.entry["Name[ru]"], "FileDescription": self.entry["GenericName[ru]"]},
            ENGLISH: {"ProductName": self.entry["Name"], "FileDescription": self.entry["GenericName"],
                      "CompanyName": holder, "LegalCopyright": self.copyright},
        }
        for language, _, strings in tables:
            with self.subTest(language=hex(language)):
                for key in ("FileVersion", "ProductVersion"):
                    self.assertEqual(strings.get(key), VERSION, key)
                self.assertEqual(strings.get("OriginalFilename"), "arraysum.exe")
                for key, value in expected[language].items():
                    self.assertEqual(strings.get(key), value, key)
                for key in ("CompanyName", "LegalCopyright", "InternalName"):
                    self.assertTrue(strings.get(key), key)
                self.assertIn(year, strings.get("LegalCopyright", ""))
        russian = tables[0][2]
        for key in ("CompanyName", "LegalCopyright"):
            self.assertRegex(russian.get(key, ""), "[А-Яа-я]", f"the Russian {key} is not in Russian")

    def test_translations_name_both_languages(self):
        # What Windows reads to choose a table: the Translation value's pairs of language and code
        # page, in order (pefile keeps only the last pair, so they are read from the resource).
        resource = version_resource(self.pe)
        key = "Translation".encode("utf-16-le") + b"\0\0"
        at = resource.find(key)
        self.assertGreater(at, 0, "no Translation value")
        start = (at + len(key) + 3) & ~3
        value_length = struct.unpack_from("<H", resource, at - 4)[0]
        pairs = struct.unpack_from(f"<{value_length // 2}H", resource, start)
        self.assertEqual(pairs, (RUSSIAN, UTF16, ENGLISH, UTF16))

    def test_aslr_dep_and_no_seh(self):
        characteristics = self.pe.OPTIONAL_HEADER.DllCharacteristics
        for flag, name in ((DYNAMIC_BASE, "DYNAMIC_BASE"), (NX_COMPAT, "NX_COMPAT"), (NO_SEH, "NO_SEH")):
            self.assertTrue(characteristics & flag, f"DllCharacteristics {characteristics:#06x} lacks {name}")
        relocations = self.pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]]
        self.assertGreater(relocations.Size, 0, "no relocations: Windows cannot move the program")
        self.assertFalse(self.pe.FILE_HEADER.Characteristics & RELOCS_STRIPPED, "relocations stripped")

    def test_stack_protector(self):
        # A protected function ends by comparing its canary with the guard (sub GUARD,%reg) and,
        # where they differ, calls __stack_chk_fail: the same guard and function at every site.
        # That function, stripped of its name, is the one that loads libssp's message.
        disassembly = subprocess.run([OBJDUMP, "-d", PROGRAM], stdout=subprocess.PIPE, text=True, check=True).stdout
        lines = [line.split("\t")[-1].strip() for line in disassembly.splitlines() if line.count("\t") >= 2]
        sites = {}
        for check, branch, call in zip(lines, lines[1:], lines[2:]):
            guard = re.fullmatch(r"sub +(0x[0-9a-f]+),%e[a-d]x", check)
            target = re.fullmatch(r"call +(0x[0-9a-f]+)", call)
            if guard and target and re.match(r"j(n?e|n?z) ", branch):
                key = (guard.group(1), target.group(1))
                sites[key] = sites.get(key, 0) + 1
        self.assertTrue(sites, "no canary checks")
        (_, fail), count = max(sites.items(), key=lambda item: item[1])
        self.assertGreaterEqual(count, 10, f"only {count} functions check a canary")
        message = self.pe.__data__.find(STACK_SMASHING)
        self.assertGreater(message, 0, "libssp's message is not in the program")
        address = self.pe.OPTIONAL_HEADER.ImageBase + self.pe.get_rva_from_offset(message)
        start = int(fail, 16)
        body = subprocess.run([OBJDUMP, "-d", f"--start-address={start:#x}", f"--stop-address={start + 32:#x}", PROGRAM],
                              stdout=subprocess.PIPE, text=True, check=True).stdout
        self.assertIn(f"${address:#x},", body, f"the function the canary checks call ({fail}) does not report stack smashing")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
