#!/bin/bash
# Instructions a byte of the converter on a generated quoted CSV of country rows, beside Python's
# csv module doing the same work (reading the CSV, writing "Name Pop Area" lines), both counted
# by callgrind in one run.
#
#   bench/converter-per-byte.sh CONVERTER [MEGABYTES]
#
# CONVERTER is a built density-report-import; MEGABYTES (default 20) the size of the CSV.
set -euo pipefail

converter=$1
megabytes=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/countries.csv" "$megabytes" <<'PY'
import sys
names = ["United States", "Cote d'Ivoire", "Bosnia and Herzegovina", "France", "Papua New Guinea",
         "Saint Vincent and the Grenadines", "Japan", "Trinidad and Tobago", "Brazil", "Chad"]
with open(sys.argv[1], "w", newline="") as out:
    out.write('"Country","Population","Area"\r\n')
    size = 0
    row = 0
    while size < int(sys.argv[2]) * 1000000:
        line = '"%s","%d","%d"\r\n' % (names[row % len(names)], 1000 + row * 7919 % 900000000,
                                        1 + row * 104729 % 17000000)
        out.write(line)
        size += len(line)
        row += 1
PY

cat > "$work/peer.py" <<'PY'
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as table:
    rows = csv.reader(table)
    next(rows)
    out = sys.stdout
    for name, population, area in rows:
        out.write("%s %s %s\n" % (name.replace(" ", "_"), population, area))
PY

# The interpreter itself, not a wrapper script that starts it.
python=$(python3 -c 'import sys; print(sys.executable)')
bytes=$(stat -c %s "$work/countries.csv")

# Prints the instructions that callgrind counts for a command.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out.%p" "$@" >/dev/null 2>"$work/log" ||
    { cat "$work/log" >&2; return 1; }
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log"
}

converter_count=$(instructions "$converter" "$work/countries.csv")
python_count=$(instructions "$python" "$work/peer.py" "$work/countries.csv")
awk -v b="$bytes" -v c="$converter_count" -v p="$python_count" 'BEGIN {
  printf "CSV: %.0f bytes\n", b
  printf "converter: %.0f instructions, %.1f a byte\n", c, c / b
  printf "python csv: %.0f instructions, %.1f a byte\n", p, p / b
  printf "converter / python: %.3f\n", c / p
}'
