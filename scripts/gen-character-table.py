#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes src/common/character_table.inc, the characters that both programs read alike.

They are the spaces other than U+0020 (General Category Zs), the zero of every decimal digit
script other than 0-9 (Nd with the digit value 0; each script's nine other digits follow its zero),
the characters that stand for a minus sign but are not '-' (the dashes and minus signs below) and
the apostrophes that group thousands. The table is made from Unicode 15.0.0's UnicodeData.txt
(Debian: the unicode-data package); for another version of Unicode, run the script on that
version's file:

    scripts/gen-character-table.py [--data DIR] [--check] [OUTPUT]

DIR holds the file (default /usr/share/unicode), OUTPUT is the table (default
src/common/character_table.inc). With --check the script writes nothing: it exits 0 when OUTPUT
is what it would write, 1 when it differs, and 77 when the data file is absent (a skipped test
for CTest).
"""

import sys

import unicode_table

SPACE = 0x20
ZERO = 0x30
# HYPHEN, NON-BREAKING HYPHEN, FIGURE DASH, EN DASH, EM DASH, MINUS SIGN, SMALL HYPHEN-MINUS,
# FULLWIDTH HYPHEN-MINUS.
MINUS_SIGNS = [0x2010, 0x2011, 0x2012, 0x2013, 0x2014, 0x2212, 0xFE63, 0xFF0D]
MINUS_CATEGORIES = {"Pd", "Sm"}
# APOSTROPHE, ARABIC THOUSANDS SEPARATOR, RIGHT SINGLE QUOTATION MARK.
APOSTROPHES = [0x27, 0x66C, 0x2019]


def entries(path):
    """Yields (code, category, decimal digit value) for each entry of UnicodeData.txt."""
    for line in path.read_text(encoding="utf-8").splitlines():
        fields = line.split(";")
        yield int(fields[0], 16), fields[2], fields[6]


def array(name, codes):
    """Returns the lines of one constexpr array of code points, eight to a line."""
    lines = [f"constexpr char32_t {name}[] = {{"]
    for start in range(0, len(codes), 8):
        lines.append("    " + " ".join(f"0x{code:04X}," for code in codes[start:start + 8]))
    lines.append("};")
    return lines


def table(data):
    """Returns the text of the table."""
    spaces, zeros, categories = [], [], {}
    for code, category, digit in entries(data / "UnicodeData.txt"):
        categories[code] = category
        if category == "Zs" and code != SPACE:
            spaces.append(code)
        if category == "Nd" and digit == "0" and code != ZERO:
            zeros.append(code)
    wrong = [f"U+{code:04X}" for code in MINUS_SIGNS if categories.get(code) not in
             MINUS_CATEGORIES]
    if wrong:
        sys.exit(f"no dash or minus sign in this Unicode data: {', '.join(wrong)}")
    lines = [
        "// SPDX-License-Identifier: MIT",
        "// Made by scripts/gen-character-table.py from the Unicode data; do not edit: run the "
        "script.",
        "// Each array in ascending order.",
        "",
        "// The spaces other than U+0020 (Zs).",
        *array("OTHER_SPACES", sorted(spaces)),
        "",
        "// The zero of each decimal digit script other than 0-9 (Nd); its nine digits follow it.",
        *array("DIGIT_ZEROS", sorted(zeros)),
        "",
        "// The dashes and minus signs that stand for a minus sign but are not '-'.",
        *array("MINUS_SIGNS", sorted(MINUS_SIGNS)),
        "",
        "// The apostrophes that group thousands, as spaces do.",
        *array("APOSTROPHES", sorted(APOSTROPHES)),
    ]
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(unicode_table.run(__doc__.splitlines()[0], "src/common/character_table.inc",
                               ["UnicodeData.txt"], table))
