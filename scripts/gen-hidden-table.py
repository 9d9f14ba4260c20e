#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes src/common/hidden_table.inc, the code points a terminal must not be given as they are.

They are the controls (General Category Cc: C0, DEL and C1), the format characters (Cf), the
Default_Ignorable_Code_Point characters, the separators other than U+0020 (Zs, Zl, Zp), and
U+2800 BRAILLE PATTERN BLANK, which shows as a space. The table is made from Unicode 15.0.0's
UnicodeData.txt and DerivedCoreProperties.txt (Debian: the unicode-data package); for another
version of Unicode, run the script on that version's files:

    scripts/gen-hidden-table.py [--data DIR] [--check] [OUTPUT]

DIR holds the two files (default /usr/share/unicode), OUTPUT is the table (default
src/common/hidden_table.inc). With --check the script writes nothing: it exits 0 when OUTPUT is
what it would write, 1 when it differs, and 77 when the data files are absent (a skipped test for
CTest).
"""

import re
import sys

import unicode_table

CATEGORIES = {"Cc", "Cf", "Zs", "Zl", "Zp"}
SPACE = 0x20
BRAILLE_BLANK = 0x2800


def categories(path):
    """Yields (first, last, category) for each entry of UnicodeData.txt; a <..., First> entry
    and its <..., Last> entry make one range."""
    first = None
    for line in path.read_text(encoding="utf-8").splitlines():
        fields = line.split(";")
        code, name, category = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            first = code
            continue
        yield (first if name.endswith(", Last>") else code), code, category
        first = None


def ignorables(path):
    """Yields (first, last) for each Default_Ignorable_Code_Point range, and the Unicode
    version that the file names in its first line."""
    text = path.read_text(encoding="utf-8")
    pattern = re.compile(r"^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*Default_Ignorable_Code_Point\b",
                         re.MULTILINE)
    for match in pattern.finditer(text):
        first = int(match.group(1), 16)
        yield first, int(match.group(2) or match.group(1), 16)


def unicode_version(path):
    """Returns the version that DerivedCoreProperties.txt names in its first line."""
    first_line = path.read_text(encoding="utf-8").splitlines()[0]
    match = re.match(r"# DerivedCoreProperties-([0-9.]+)\.txt", first_line)
    if match is None:
        sys.exit(f"{path}: no version in its first line")
    return match.group(1)


def hidden_code_points(data):
    """Returns {code point: set of reasons} for every code point of the set."""
    reasons = {}

    def add(first, last, reason):
        for code in range(first, last + 1):
            if code != SPACE:
                reasons.setdefault(code, set()).add(reason)

    for first, last, category in categories(data / "UnicodeData.txt"):
        if category in CATEGORIES:
            add(first, last, category)
    for first, last in ignorables(data / "DerivedCoreProperties.txt"):
        add(first, last, "Default_Ignorable")
    add(BRAILLE_BLANK, BRAILLE_BLANK, "blank")
    return reasons


def ranges(reasons):
    """Returns the code points as (first, last, reasons) runs, each as long as it goes on."""
    runs = []
    for code in sorted(reasons):
        if runs and runs[-1][1] == code - 1:
            runs[-1] = (runs[-1][0], code, runs[-1][2] | reasons[code])
        else:
            runs.append((code, code, set(reasons[code])))
    return runs


def table(data):
    """Returns the text of the table."""
    version = unicode_version(data / "DerivedCoreProperties.txt")
    lines = [
        "// SPDX-License-Identifier: MIT",
        f"// Made by scripts/gen-hidden-table.py from Unicode {version}; do not edit: run the "
        "script.",
        "// The code points that a terminal must not be given as they are, as ranges in "
        "ascending",
        "// order, each first to last: controls (Cc), format characters (Cf), default "
        "ignorables,",
        "// separators other than U+0020 (Zs, Zl, Zp), and U+2800 (blank).",
    ]
    for first, last, why in ranges(hidden_code_points(data)):
        lines.append(f"{{0x{first:04X}, 0x{last:04X}}},  // {' '.join(sorted(why))}")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(unicode_table.run(__doc__.splitlines()[0], "src/common/hidden_table.inc",
                               ["UnicodeData.txt", "DerivedCoreProperties.txt"], table))
