#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures what the converter's readers cost: the instructions of a conversion of 20000 records
# in each format (CSV, .xlsx with shared strings, .ods, HTML, JSON), over those of the same
# format with 10 records, per byte of the file and per record; and each run's peak resident
# memory. Instruction counts come from valgrind's callgrind and repeat exactly whatever the load.
# The files are made here with Python's standard library, as a spreadsheet program lays them
# out. No target is checked: the figures are printed.
#
# With --split, it also says where the instructions of each 20000-record conversion go: the
# format's library (libcsv, expat with libzip and zlib, libxml2, nlohmann-json's parser), the
# rows' way through the table chooser and the record writer that every format shares, the
# reader's own work (its callbacks, and for CSV the table reader around libcsv), and the rest
# (start-up, the output's flush). It needs callgrind_annotate and a build with symbols, as the
# bench and run presets make.
#
# Usage: bench/readers.sh [--split] [BUILD_DIR]   (default build/release, as `cmake --workflow
# --preset run`)
set -euo pipefail
split=false
if [[ ${1:-} == --split ]]; then
  split=true
  shift
fi
build=${1:-build/release}
import=$(realpath "$build/density-report-import")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" << 'PYTHON'
import json, sys, zipfile
from xml.sax.saxutils import escape

def records(count):
    return [(f"Country {i}", 1000000 + i * 37, 1000 + i) for i in range(count)]

def write_all(stem, rows):
    base = f"{sys.argv[1]}/{stem}"
    with open(base + ".csv", "w") as out:
        out.write("Country,Population,Area (km²)\n")
        out.writelines(f"{n},{p},{a}\n" for n, p, a in rows)
    with open(base + ".html", "w") as out:
        out.write("<!DOCTYPE html><html><body><table>\n<tr><th>Country</th><th>Population</th>"
                  "<th>Area (km²)</th></tr>\n")
        out.writelines(f"<tr><td>{n}</td><td>{p:,}</td><td>{a}</td></tr>\n" for n, p, a in rows)
        out.write("</table></body></html>\n")
    with open(base + ".json", "w") as out:
        json.dump([{"name": {"common": n}, "population": p, "area": a} for n, p, a in rows], out,
                  indent=1)
    strings = ["Country", "Population", "Area (km²)"] + [n for n, _, _ in rows]
    sheet = ['<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
             '<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
             '<c r="C1" t="s"><v>2</v></c></row>']
    for i, (n, p, a) in enumerate(rows):
        r = i + 2
        sheet.append(f'<row r="{r}"><c r="A{r}" t="s"><v>{i + 3}</v></c><c r="B{r}"><v>{p}</v>'
                     f'</c><c r="C{r}"><v>{a}</v></c></row>')
    sheet.append("</sheetData></worksheet>")
    with zipfile.ZipFile(base + ".xlsx", "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", "<Types/>")
        z.writestr("xl/workbook.xml", '<workbook xmlns:r="r"><sheets><sheet name="S" '
                   'r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" '
                   'Target="worksheets/sheet1.xml"/></Relationships>')
        z.writestr("xl/sharedStrings.xml", "<sst>" + "".join(
            f"<si><t>{escape(s)}</t></si>" for s in strings) + "</sst>")
        z.writestr("xl/worksheets/sheet1.xml", "".join(sheet))
    cell = '<table:table-cell office:value-type="{}" {}><text:p>{}</text:p></table:table-cell>'
    body = ['<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:'
            'office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body>'
            '<office:spreadsheet><table:table table:name="S"><table:table-row>']
    body += [cell.format("string", "", h) for h in ("Country", "Population", "Area (km²)")]
    body.append("</table:table-row>")
    for n, p, a in rows:
        body.append("<table:table-row>" + cell.format("string", "", n) +
                    cell.format("float", f'office:value="{p}"', p) +
                    cell.format("float", f'office:value="{a}"', a) + "</table:table-row>")
    body.append("</table:table></office:spreadsheet></office:body></office:document-content>")
    with zipfile.ZipFile(base + ".ods", "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr("content.xml", "".join(body))

write_all("tiny", records(10))
write_all("large", records(20000))
PYTHON

# instructions FILE: the instructions of a conversion of FILE.
instructions() {
  { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$import" "$1" 2>&1 > /dev/null ||
    true; } | sed -n 's/.*Collected : //p'
}
peak() { { /usr/bin/time -f '%M' "$import" "$1" 2>&1 > /dev/null || true; } | tail -n 1; }

printf '%-6s %12s %16s %14s %12s\n' format "file bytes" "instructions" "a byte" "a record"
for format in csv xlsx ods html json; do
  large=$work/large.$format tiny=$work/tiny.$format
  bytes=$(($(wc -c < "$large") - $(wc -c < "$tiny")))
  extra=$(($(instructions "$large") - $(instructions "$tiny")))
  awk -v f="$format" -v s="$(wc -c < "$large")" -v i="$extra" -v b="$bytes" -v r=19990 \
    'BEGIN { printf "%-6s %12d %16d %14.1f %12.0f\n", f, s, i, i / b, i / r }'
done
for format in csv xlsx ods html json; do
  echo "peak resident memory, $format: $(peak "$work/large.$format") KiB"
done

if ! $split; then
  exit 0
fi
echo
for format in csv xlsx ods html json; do
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.$format" "$import" \
    "$work/large.$format" > /dev/null 2>&1 || true
  callgrind_annotate --inclusive=yes --threshold=100 "$work/callgrind.$format" |
    python3 -c '
import re, sys
fmt = sys.argv[1]
costs = []
for line in sys.stdin:
    found = re.match(r"\s*([\d,]+) \([^)]*\)\s+(.*)", line)
    if found:
        costs.append((int(found.group(1).replace(",", "")), found.group(2)))
def cost(pattern):  # the inclusive cost of the first function whose name matches
    return next((n for n, name in costs if re.search(pattern, name)), 0)
def total(patterns):
    return sum(cost(p) for p in patterns)
entries = {"csv": [r":csv_parse "], "xlsx": [r":XML_ParseBuffer ", r":zip_fread "],
           "ods": [r":XML_ParseBuffer ", r":zip_fread "], "html": [r":htmlParseChunk "],
           "json": [r"detail::parser<.*>::sax_parse_internal"]}[fmt]
if fmt == "csv":
    callbacks = total([r"::onField\(", r"::onRowEnd\("])
elif fmt == "json":
    callbacks = total([r"RecordSax::" + name + r"\(" for name in (
        "null", "boolean", "number_integer", "number_unsigned", "number_float", "string",
        "key", "start_object", "end_object", "start_array", "end_array")])
else:
    callbacks = total([r"::onOpen\(void", r"::onClose\(void", r"::onText\(void"])
whole = cost(r"PROGRAM TOTALS")
library = total(entries) - callbacks
rows = cost(r"RecordWriter::take\(") if fmt == "csv" else cost(r"TableChooser::take\(")
reader = (cost(r"TableReader::feed\(") - library if fmt == "csv" else callbacks) - rows
rest = whole - library - rows - reader
parts = ", ".join(f"{label} {value / 1e6:.1f} M ({100 * value / whole:.0f}%)" for label, value in (
    ("library", library), ("rows", rows), ("reader", reader), ("rest", rest)))
print(f"where the instructions go, {fmt}: {whole / 1e6:.1f} M: {parts}")
' "$format"
done
