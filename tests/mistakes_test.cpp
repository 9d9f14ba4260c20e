// SPDX-License-Identifier: MIT
// The mistakes people make with the data file and the command line, run through the executable:
// each gives a warning that names its cause, and exit status 2 (1 with no data file).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_run.h"

namespace density_report::test {
namespace {

const std::string albania = "Albania 2866376 28748\n";

// `data` is a std::string and not a pointer, so that it can hold zero bytes. Rows with such bytes
// pass their length, because a string built from a bare literal ends at the first zero: the UTF-16
// row with a mark has 2 bytes of mark and 16 of text, hence 18. `warnings` is the whole of
// standard error, with its line ends. `missing` defaults to false, so a row names it just where
// the data file must be absent, which an empty `data` alone does not say.
struct MistakeCase {
  const char* label;
  std::string data;  // the data file; none when empty and `missing`
  std::vector<std::string> args;
  std::string warnings;
  int status;
  bool missing = false;
};

const MistakeCase mistakeCases[] = {
    // A spreadsheet's CSV, with a header or without, with commas or semicolons.
    {"csv",
     "Country,Population,Area (km2)\nAlbania,2866376,28748\n",
     {},
     "density-report: lab1data1.txt:1: line \"Country,Population,Area (km2)\" "
     "seems a header or a title, but the file has no header line; reading stopped "
     "after 0 records; fix: sed -i.bak 1d lab1data1.txt\n"
     "density-report: lab1data1.txt:2: name \"Albania,2866376,28748\" holds commas "
     "or semicolons, but fields are separated by whitespace; the line was not "
     "read; fix: sed -i.bak 's/[,;]/ /g' lab1data1.txt\n",
     2},
    {"csv without header",
     "Albania,2866376,28748\nAlgeria,42228429,2381741\n",
     {},
     "density-report: lab1data1.txt:1: name \"Albania,2866376,28748\" holds commas "
     "or semicolons, but fields are separated by whitespace; reading stopped "
     "after 0 records; the same on 1 more line: 2; fix: sed -i.bak 's/[,;]/ /g' "
     "lab1data1.txt\n",
     2},
    {"semicolons",
     "Albania;2866376;28748\n",
     {},
     "density-report: lab1data1.txt:1: name \"Albania;2866376;28748\" holds commas "
     "or semicolons, but fields are separated by whitespace; reading stopped "
     "after 0 records; fix: sed -i.bak 's/[,;]/ /g' lab1data1.txt\n",
     2},
    // A header line, a comment line.
    {"header",
     "Country Population Area\n" + albania,
     {},
     "density-report: lab1data1.txt:1: line \"Country Population Area\" seems "
     "a header or a title, but the file has no header line; reading stopped after "
     "0 records; fix: sed -i.bak 1d lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    {"comment",
     "# countries of 2018\n" + albania,
     {},
     "density-report: lab1data1.txt:1: word \"#\" begins with \"#\", but the "
     "file has no comments; reading stopped after 0 records; fix: sed -i.bak "
     "'s/[[:space:]]*#.*//' lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    // A name with spaces; a fourth field on every line.
    {"name with spaces",
     albania + "American Samoa 55465 199\n",
     {},
     "density-report: lab1data1.txt:2: name \"American Samoa\" seems to hold "
     "spaces, which separate fields; reading stopped after 1 record; fix: awk "
     "'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ { n = $1; for "
     "(i = 2; i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), $NF; next "
     "} 1' lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n",
     2},
    {"unit on every line",
     "Albania 2866376 28748 km2\nAlgeria 42228429 2381741 km2\n",
     {},
     "density-report: lab1data1.txt:1: word \"km2\" is a fourth field, but a "
     "record is a name, a population and an area; reading stopped after 1 record; "
     "the same on 1 more line: 2; fix: awk 'NF > 3 { print $1, $2, $3; next } "
     "1' lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n",
     2},
    // Another encoding.
    {"UTF-16 with a mark",
     std::string("\xFF\xFE"
                 "A\0l\0 \0"
                 "5\0 \0"
                 "2\0\r\0\n\0",
                 18),
     {},
     "density-report: lab1data1.txt: the file is in UTF-16LE, not UTF-8; no record "
     "was read; fix: mv lab1data1.txt data.txt && density-report-import data.txt "
     "> lab1data1.txt\n",
     2},
    {"UTF-16 without a mark",
     std::string("A\0l\0 \0"
                 "5\0 \0"
                 "2\0\r\0\n\0",
                 16),
     {},
     "density-report: lab1data1.txt: the file is in UTF-16LE, not UTF-8; no record "
     "was read; fix: mv lab1data1.txt data.txt && density-report-import data.txt "
     "> lab1data1.txt\n",
     2},
    {"latin-1",
     albania + "C\xf4te_d'Ivoire 25069230 322463\n",
     {},
     "density-report: lab1data1.txt:2: name \"C\\xf4te_d'Ivoire\" is not UTF-8; "
     "the file may be in Latin-1 or Windows-1252, and names are written as read, with ? for such "
     "bytes on a terminal; "
     "fix: mv lab1data1.txt data.txt && density-report-import data.txt > lab1data1.txt\n",
     2},
    // Digits, signs and spaces of other kinds.
    {"fullwidth digits",
     "Afghanistan \uff13\uff17\uff11\uff17 \uff16\uff15\n" + albania,
     {},
     "density-report: lab1data1.txt:1: word \"\xef\xbc\x93\xef\xbc\x97\xef\xbc\x91\xef\xbc\x97\" "
     "holds digits other than 0-9, from U+FF10; reading stopped after 0 records; "
     "fix: perl -CSD -pi.bak -e 'tr/\\x{FF10}-\\x{FF19}/0-9/' lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    {"arabic-indic digits",
     albania + "Chad \u0661\u0665 \u0661\u0662\n",
     {},
     "density-report: lab1data1.txt:2: word \"\xd9\xa1\xd9\xa5\" holds digits "
     "other than 0-9, from U+0660; reading stopped after 1 record; fix: perl "
     "-CSD -pi.bak -e 'tr/\\x{660}-\\x{669}/0-9/' lab1data1.txt\n",
     2},
    {"minus sign",
     "Andorra \u221277006 468\n",
     {},
     "density-report: lab1data1.txt:1: word \"\xe2\x88\x92"
     "77006\" begins with U+2212, a minus sign that is not \"-\"; reading stopped "
     "after 0 records; fix: perl -CSD -pi.bak -e 'tr/\\x{2212}/-/' lab1data1.txt\n",
     2},
    {"no-break spaces in a number",
     "Afghanistan 37\u00a0172\u00a0386 652090\n" + albania,
     {},
     "density-report: lab1data1.txt:1: word \"37\\xc2\\xa0172\\xc2\\xa0386\" "
     "holds U+00A0, a space that groups digits, as a thousands separator; reading "
     "stopped after 0 records; fix: mv lab1data1.txt data.txt && density-report-import "
     "data.txt > lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    {"narrow no-break spaces in a number",
     "Afghanistan 37\u202f172\u202f386 652090\n",
     {},
     "density-report: lab1data1.txt:1: word \"37\\xe2\\x80\\xaf172\\xe2\\x80\\xaf386\" "
     "holds U+202F, a space that groups digits, as a thousands separator; reading "
     "stopped after 0 records; fix: mv lab1data1.txt data.txt && density-report-import "
     "data.txt > lab1data1.txt\n",
     2},
    {"no-break spaces between fields",
     "Afghanistan\u00a037172386\u00a0652090\n",
     {},
     "density-report: lab1data1.txt:1: word \"Afghanistan\\xc2\\xa037172386\\xc2\\xa0652090\" "
     "holds U+00A0, a space that is not whitespace here; reading stopped after "
     "0 records; fix: perl -CSD -pi.bak -e 'tr/\\x{A0}/ /' lab1data1.txt\n",
     2},
    {"spaces in numbers",
     "Afghanistan 37 172 386 652 090\n",
     {},
     "density-report: lab1data1.txt:1: name \"386\" is a number; a record before "
     "it seems to have more or fewer than three fields; fix: give each line a "
     "name, a population and an area\n"
     "density-report: lab1data1.txt:1: name \"386\" is a number on the line of "
     "the record before it; the line's numbers seem written in groups of digits "
     "split by spaces, and are read as records; fix: mv lab1data1.txt data.txt "
     "&& density-report-import data.txt > lab1data1.txt\n",
     2},
    {"commas in numbers",
     "Afghanistan 37,172,386 652,090\n",
     {},
     "density-report: lab1data1.txt:1: line \"Afghanistan 37,172,386 652,090\" "
     "holds numbers written in groups of digits; reading stopped after 0 records; "
     "fix: mv lab1data1.txt data.txt && density-report-import data.txt > lab1data1.txt\n",
     2},
    // Other formats.
    {"markdown",
     "| Country | Population | Area |\n|---|---|---|\n| Albania | 2866376 | 28748 |\n",
     {},
     "density-report: lab1data1.txt:1: line \"| Country | Population | Area |\" "
     "is a row of a Markdown table; reading stopped after 0 records; the same "
     "on 2 more lines: 2, 3; fix: mv lab1data1.txt data.md && density-report-import "
     "data.md > lab1data1.txt\n",
     2},
    {"json",
     "[{\"name\": \"Albania\", \"population\": 2866376}]\n",
     {},
     "density-report: lab1data1.txt: the file is JSON data, not a text table; "
     "reading stopped after 0 records; fix: save the table as CSV, then run density-report-import "
     "on it > lab1data1.txt\n",
     2},
    {"zip",
     std::string("PK\x03\x04\x14\x00\x06\x00", 8),
     {},
     "density-report: lab1data1.txt: the file is a zip archive, such as a workbook "
     "(.xlsx, .ods), not a text table; reading stopped after 0 records; fix: "
     "save the table as CSV, then run density-report-import on it > lab1data1.txt\n",
     2},
    {"gzip",
     std::string("\x1f\x8b\x08\x00\x00\x00", 6),
     {},
     "density-report: lab1data1.txt: the file is compressed with gzip, not a "
     "text table; reading stopped after 0 records; fix: gzip -dc lab1data1.txt "
     "> lab1data1.new && mv lab1data1.new lab1data1.txt\n",
     2},
    {"bzip2",
     std::string("BZh91AY&SY\x01\x02"),
     {},
     "density-report: lab1data1.txt: the file is compressed with bzip2, not a text table; reading "
     "stopped after 0 "
     "records; fix: bzip2 -dc lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n",
     2},
    {"xz",
     std::string("\xfd"
                 "7zXZ\x00\x00",
                 8),
     {},
     "density-report: lab1data1.txt: the file is compressed with xz, not a text table; reading "
     "stopped after 0 "
     "records; fix: xz -dc lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n",
     2},
    {"zstd",
     std::string("\x28\xb5\x2f\xfd\x00", 5),
     {},
     "density-report: lab1data1.txt: the file is compressed with zstd, not a text table; reading "
     "stopped after 0 "
     "records; fix: zstd -dc lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n",
     2},
    {"7z",
     std::string("7z\xbc\xaf\x27\x1c\x00", 7),
     {},
     "density-report: lab1data1.txt: the file is a 7z archive, not a text table; reading stopped "
     "after 0 "
     "records; fix: save the table as CSV, then run density-report-import on it > lab1data1.txt\n",
     2},
    // A field missing, a field too many.
    {"area missing",
     albania + "Chile 18729160\nChina 1392730000 9572900\n",
     {},
     "density-report: lab1data1.txt:2: line ends after the population of \"Chile\", "
     "and the area is missing; reading stopped after 1 record; fix: add the area "
     "at the end of the line\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    {"name missing",
     albania + "18729160 756626\nChina 1392730000 9572900\n",
     {},
     "density-report: lab1data1.txt:2: line begins with the number \"18729160\", "
     "and the name is missing; reading stopped after 1 record; fix: add the name "
     "at the start of the line\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    {"rank on every line",
     "1 Afghanistan 37172386 652090\n2 Albania 2866376 28748\n",
     {},
     "density-report: lab1data1.txt:1: line has four fields, the first, \"1\", "
     "seemingly a rank or a code; reading stopped after 0 records; the same on "
     "1 more line: 2; fix: awk 'NF == 4 { print $2, $3, $4; next } 1' lab1data1.txt "
     "> lab1data1.new && mv lab1data1.new lab1data1.txt\n",
     2},
    {"code on every line",
     "AFG Afghanistan 37172386 652090\nALB Albania 2866376 28748\n",
     {},
     "density-report: lab1data1.txt:1: line has four fields, the first, \"AFG\", "
     "seemingly a rank or a code; reading stopped after 0 records; the same on "
     "1 more line: 2; fix: awk 'NF == 4 { print $2, $3, $4; next } 1' lab1data1.txt "
     "> lab1data1.new && mv lab1data1.new lab1data1.txt\n",
     2},
    {"comment after a record",
     "Chile 18729160 756626  # est.\n" + albania,
     {},
     "density-report: lab1data1.txt:1: word \"#\" begins with \"#\", but the "
     "file has no comments; reading stopped after 1 record; fix: sed -i.bak 's/[[:space:]]*#.*//' "
     "lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    {"record commented out",
     "#Norway 5520000 385207\n" + albania,
     {},
     "density-report: lab1data1.txt:1: name \"#Norway\" begins with \"#\", but "
     "the file has no comments; the record seems commented out, and is reported "
     "with the \"#\" in its name; fix: remove the \"#\" to keep the record, or "
     "the line to drop it\n",
     2},
    {"names in quotes",
     "\"Afghanistan\" 37172386 652090\n\"Albania\" 2866376 28748\n",
     {},
     "density-report: lab1data1.txt:1: name \"\\\"Afghanistan\\\"\" is in quotes, "
     "which are no field syntax here; names are reported with their quotes; fix: "
     "sed -i.bak 's/\"//g' lab1data1.txt\n",
     2},
    {"out of range with a comma in the name",
     "Korea,_South 99999999999 100\n",
     {},
     "density-report: lab1data1.txt:1: population \"99999999999\" is outside "
     "the 32-bit range of -2147483648 to 2147483647; reading stopped after 0 "
     "records; fix: write the column in a larger unit, so that it fits\n",
     2},
    {"out of range after a fourth field",
     "A 1 1 x 99999999999 5\n",
     {},
     "density-report: lab1data1.txt:1: word \"x\" is a fourth field, but a record "
     "is a name, a population and an area; reading stopped after 1 record; fix: "
     "awk 'NF > 3 { print $1, $2, $3; next } 1' lab1data1.txt > lab1data1.new "
     "&& mv lab1data1.new lab1data1.txt\n",
     2},
    // Headers.
    {"header in another order",
     "Country Area Population\nAlbania 28748 2866376\n",
     {},
     "density-report: lab1data1.txt:1: header \"Country Area Population\" names "
     "the columns in another order than name, population, area; reading stopped "
     "after 0 records; fix: awk 'NR > 1 { print $1, $3, $2 }' lab1data1.txt > "
     "lab1data1.new && mv lab1data1.new lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    {"title above the header",
     "World population 2018\nCountry Population Area\n" + albania,
     {},
     "density-report: lab1data1.txt:1: line \"World population 2018\" seems a "
     "header or a title, but the file has no header line; reading stopped after "
     "0 records; the same on 1 more line: 2; fix: sed -i.bak '1,2d' lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    // CSV.
    {"csv with quoted names",
     "Afghanistan,37172386,652090\n\"Micronesia, Federated States of\",112640,702\n",
     {},
     "density-report: lab1data1.txt:1: line \"Afghanistan,37172386,652090\" is "
     "CSV with quoted fields or names with spaces, which no single command mends "
     "safely; reading stopped after 0 records; the same on 1 more line: 2; fix: "
     "mv lab1data1.txt data.csv && density-report-import data.csv > lab1data1.txt\n",
     2},
    {"csv field of 32 bytes or more",
     "Saint_Vincent_and_the_Grenadines,110000,389\n",
     {},
     "density-report: lab1data1.txt:1: name \"Saint_Vincent_and_the_Grenadines,110000,\"... "
     "holds commas or semicolons, but fields are separated by whitespace; reading "
     "stopped after 0 records; fix: sed -i.bak 's/[,;]/ /g' lab1data1.txt\n",
     2},
    // Spaces in names.
    {"a long name with spaces",
     albania + "Saint Vincent and the Grenadines 110210 389\n",
     {},
     "density-report: lab1data1.txt:2: name \"Saint Vincent and the Grenadines\" "
     "seems to hold spaces, which separate fields; joined as \"Saint_Vincent_and_the_Grenadines\" "
     "it is longer than 31 bytes and is shown shortened; reading stopped after "
     "1 record; fix: awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ "
     "{ n = $1; for (i = 2; i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - "
     "1), $NF; next } 1' lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n",
     2},
    {"names with spaces on many lines",
     albania + "American Samoa 55465 199\nCosta Rica 4999441 51100\nAruba 105845 180\n"
               "New Zealand 4885500 267710\n",
     {},
     "density-report: lab1data1.txt:2: name \"American Samoa\" seems to hold "
     "spaces, which separate fields; reading stopped after 1 record; the same "
     "on 2 more lines: 3, 5; fix: awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && "
     "$NF ~ /^-?[0-9]+$/ { n = $1; for (i = 2; i < NF - 1; i++) n = n \"_\" $i; "
     "print n, $(NF - 1), $NF; next } 1' lab1data1.txt > lab1data1.new && mv "
     "lab1data1.new lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n",
     2},
    // UTF-16 that starts like other text.
    {"UTF-16 starting with 0xEF",
     std::string("\xef\x00l\x00"
                 "e\x00 \x00"
                 "1\x00 \x00"
                 "2\x00\n\x00",
                 16),
     {},
     "density-report: lab1data1.txt: the file is in UTF-16LE, not UTF-8; no record "
     "was read; fix: mv lab1data1.txt data.txt && density-report-import data.txt "
     "> lab1data1.txt\n",
     2},
    {"UTF-16 with lone returns",
     std::string("A\x00 \x00"
                 "1\x00 \x00"
                 "1\x00\r\x00Q\x01 \x00"
                 "2\x00 \x00"
                 "2\x00\n\x00",
                 24),
     {},
     "density-report: lab1data1.txt: the file is in UTF-16LE, not UTF-8; no record "
     "was read; fix: mv lab1data1.txt data.txt && density-report-import data.txt "
     "> lab1data1.txt\n",
     2},
    // Values that make the figures wrong, and no values at all.
    {"negative values",
     "American_Samoa -55465 199\nAustralia 24982688 -7741220\n",
     {},
     "density-report: lab1data1.txt:1: population -55465 is negative; used as "
     "it is, in this record's density and in the total density; fix: write it "
     "without the sign if it is a slip\n"
     "density-report: lab1data1.txt:2: area -7741220 is negative; this record's "
     "density is shown as 0.00, and the area is subtracted from the total density's "
     "sum of areas; fix: write it without the sign if it is a slip\n",
     2},
    {"zero area",
     "Algeria 42228429 0\n",
     {},
     "density-report: lab1data1.txt:1: area 0 with a population of 42228429; "
     "this record's density is shown as 0.00, and its population counts in the "
     "total density without an area; fix: write the real area\n",
     2},
    {"empty file",
     "",
     {},
     "density-report: lab1data1.txt: no records; the median, the average and "
     "the total density are not a number; fix: give each line a name, a population "
     "and an area\n",
     2},
    // Arguments, which are ignored, with and without a data file.
    {"an argument",
     albania,
     {"mydata.txt"},
     "density-report: argument \"mydata.txt\" ignored; the data file is always "
     "lab1data1.txt in the current directory; fix: run the program without arguments, "
     "in the data file's directory\n",
     2},
    {"an argument, no data file",
     "",
     {"mydata.txt"},
     "density-report: argument \"mydata.txt\" ignored; the data file is always "
     "lab1data1.txt in the current directory; fix: run the program without arguments, "
     "in the data file's directory\n"
     "File could not be opened.\n"
     "density-report: lab1data1.txt: No such file or directory\n",
     1,
     true},
    // Text that would steer a terminal, and characters that would hide.
    {"escapes in a name",
     "x\x1b[1A\x1b[2K 5 2\ny\x1b]0;title\x07 5 2\n",
     {},
     "density-report: lab1data1.txt:1: name \"x\\x1b[1A\\x1b[2K\" holds control "
     "or invisible characters; on a terminal each is shown as a question mark; "
     "fix: remove them from the name\n"
     "density-report: lab1data1.txt:2: name \"y\\x1b]0;title\\x07\" holds control "
     "or invisible characters; on a terminal each is shown as a question mark; "
     "fix: remove them from the name\n",
     2},
    {"letter mark in a word",
     albania + "Bravo x\xd8\x9cy 2\n",
     {},
     "density-report: lab1data1.txt:2: population \"x\\xd8\\x9cy\" is not a number; "
     "reading stopped after 1 record; fix: write it in digits 0-9, or remove "
     "the line\n",
     2},
    {"line separator in a word",
     albania + "Bravo x\xe2\x80\xa8y 2\n",
     {},
     "density-report: lab1data1.txt:2: population \"x\\xe2\\x80\\xa8y\" is not "
     "a number; reading stopped after 1 record; fix: write it in digits 0-9, "
     "or remove the line\n",
     2},
};  // namespace density_report::test

// The rows run one after another in a single test, so they share one fixture object and its
// directory. What one row leaves there is still present for the next, which is why each row first
// puts the data file into the state it needs, written or removed, before the program runs.
TEST_F(Tool, NamesTheCauseOfEachCommonMistake) {
  for (const MistakeCase& c : mistakeCases) {
    // An empty file and an absent one are different cases. The "empty file" row writes a file of
    // no bytes and expects the message about no records with status 2. The row without a data file
    // expects the message that it could not be opened and status 1, although its `data` is empty
    // too.
    if (c.missing) {
      // An earlier row has left its data file here, and the program would open that one if it
      // stayed. Removing a file that does not exist is no error for `std::filesystem::remove`,
      // which then returns false, so the row would also work as the first of the table.
      std::filesystem::remove(dir_ / "lab1data1.txt");
    } else {
      writeData(c.data);
    }
    // Most rows pass no arguments. Those with "mydata.txt" expect it to be ignored with a warning
    // that comes before the messages about the data file, so the order of the two parts is tested
    // as well.
    const Outcome result = run(c.args);
    // The label finds the row in the table, and the printed data shows what the program was given.
    // Its control characters and zero bytes are escaped, so a row such as "escapes in a name" does
    // not act on the terminal where the test's own output is read.
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.data);
    // The whole text is compared, not a part of it, so a message too many, a changed order or a
    // wrong count fails the row. In "spaces in numbers" the six words are read as two records,
    // "Afghanistan 37 172" and "386 652 090", so both expected messages are about the name "386".
    // A change to the wording of a message or of its fix must be made in the table too.
    EXPECT_EQ(result.err, c.warnings) << row;
    // Rows in which no reading was stopped, such as "names in quotes" and "negative values", still
    // expect 2, so the status tells of the warning and not of lost records. Neither check ends the
    // test, so a wrong message does not hide a wrong status, and the later rows still run.
    EXPECT_EQ(result.status, c.status) << row;
  }
}

// Runs the program twice on the same data, first with its default options and then with a
// terminal. The name must come out byte for byte in the first run and with question marks in the
// second. Testing both keeps a change for terminals from altering what a pipe or a file receives.
TEST_F(TerminalTool, ShowsATerminalQuestionMarksForWhatWouldSteerIt) {
  // The name holds an escape sequence, ESC followed by "[1A", which moves a terminal's cursor up
  // one line, and the three bytes of U+200B, a space of no width. One would steer the terminal and
  // the other would not be seen. Neither is whitespace to the reader, so the name stays one field.
  const std::string name =
      "x\x1b[1A\xe2\x80\x8b"
      "y";
  // One question mark stands for a character, not for a byte: ESC is one byte and U+200B is three,
  // and both become a single mark. The "[1A" behind the ESC stays, as it is plain text once the
  // ESC is gone. The name shrinks from 9 bytes to 7.
  const std::string shownName = "x?[1A?y";
  // Population 5 and area 2 give the density 5 / 2 = 2.50 that the expected row ends with.
  writeData(name + " 5 2\n");
  // The name field is 30 bytes wide, and a space follows it.
  const std::string rest = "5          2          2.50      \n";
  // With the argument DEBUG the output holds the name in further places besides the table, one of
  // them at its very start. This lets the test look at several places where a name is written, any
  // of which could pass the raw bytes on.
  const Outcome piped = run({"DEBUG"});
  // `rfind` with position 0 can match at the start alone, so this asks whether the output begins
  // with the text. A plain `find` would also accept it further on.
  EXPECT_EQ(piped.out.rfind("in main, country: " + name + ",", 0), 0) << piped.out;
  // The name has 9 bytes here, so 31 - 9 = 22 spaces follow it. The line feed in front ties the
  // match to the start of a line, so that the name in the text of the DEBUG lines cannot satisfy
  // it.
  EXPECT_NE(piped.out.find("\n" + name + std::string(31 - name.size(), ' ') + rest),
            std::string::npos)
      << piped.out;
  Options terminal;
  // This option is the one difference between the two runs, so what differs in the output comes
  // from it.
  terminal.terminal = true;
  const Outcome shown = run({"DEBUG"}, terminal);
  // The status is 2 although the record itself is complete, because a name with control or
  // invisible characters draws a warning. A failed assertion ends the test here and prints
  // standard error, since the checks below would say little about the output of a run that went
  // wrong.
  ASSERT_EQ(shown.status, 2) << shown.err;
  EXPECT_EQ(shown.out.rfind("in main, country: " + shownName + ",", 0), 0) << shown.out;
  // The shown name has 7 bytes, so 31 - 7 = 24 spaces follow it, two more than in the first run.
  // The width must be worked out from the text as shown: padding by the 9 bytes of the original
  // name would move the numbers two columns to the left. The row has to end in spaces and a bare
  // line feed, so the captured output must not carry the return that a terminal commonly adds.
  EXPECT_NE(shown.out.find("\n" + shownName + std::string(31 - shownName.size(), ' ') + rest),
            std::string::npos)
      << shown.out;
  // Another place where the name is written, outside the table. The line feed right after the name
  // shows that nothing of the original follows the marks.
  EXPECT_NE(shown.out.find("Name: " + shownName + "\n"), std::string::npos) << shown.out;
  // The checks above look at known places. This one covers the whole output, so an ESC written
  // anywhere else fails the test too. It applies to the second run alone, since in the first the
  // ESC is expected to pass through.
  EXPECT_EQ(shown.out.find('\x1b'), std::string::npos) << shown.out;
}

}  // namespace
}  // namespace density_report::test
