# SPDX-License-Identifier: MIT
"""The command line shared by the scripts that make a table from the Unicode data.

Each script names its default output and the data files it needs, and gives a function that
makes the table's text from the data directory; `run` parses the command line, writes the table
or, with --check, compares it with the one present.
"""

import argparse
import difflib
import pathlib
import sys

# CTest's code for a skipped test: the data files are absent.
SKIPPED = 77


def run(description, output, needed, make):
    """Runs a table script: `output` is the default table (relative to the project's root),
    `needed` the names of the data files, `make` the function from the data directory to the
    table's text. Returns the exit status."""
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--data", type=pathlib.Path, default=pathlib.Path("/usr/share/unicode"))
    parser.add_argument("--check", action="store_true")
    parser.add_argument("output", type=pathlib.Path, nargs="?", default=root / output)
    args = parser.parse_args()
    missing = [str(args.data / name) for name in needed if not (args.data / name).is_file()]
    if missing:
        print(f"no Unicode data ({', '.join(missing)}): install it (Debian: unicode-data) "
              "or name its directory with --data", file=sys.stderr)
        return SKIPPED if args.check else 2
    made = make(args.data)
    if not args.check:
        args.output.write_text(made, encoding="utf-8")
        return 0
    present = args.output.read_text(encoding="utf-8") if args.output.is_file() else ""
    if present == made:
        return 0
    sys.stdout.writelines(difflib.unified_diff(present.splitlines(True), made.splitlines(True),
                                               str(args.output), "made from the Unicode data"))
    print(f"{args.output} is not what the Unicode data gives: run {sys.argv[0]}", file=sys.stderr)
    return 1
