# SPDX-License-Identifier: MIT
# The converter's work on a quoted CSV file with a header, as a script on Python's csv module, for
# measure.sh to compare against: each row's name with its spaces joined by underscores, then the
# population and the area, separated by single spaces, on standard output.
# Usage: python3 import.py table.csv
import csv
import sys

with open(sys.argv[1], newline="", encoding="utf-8") as table:
    rows = csv.reader(table)
    next(rows)
    out = sys.stdout
    for name, population, area in rows:
        out.write(f"{name.replace(' ', '_')} {population} {area}\n")
