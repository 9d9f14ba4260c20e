// SPDX-License-Identifier: MIT
// Tests of whole conversions: what is written, what is said, and what is refused.
#include "convert.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "messages.h"
#include "options.h"
#include "source.h"

namespace density_report::importer {
namespace {

// One whole conversion: the text and options that go in, and the records, messages and result that
// must come out. Entries are filled by position, and five members in a row are strings, so two of
// them swapped still compile; an entry without options needs both empty strings.
struct ConvertCase {
  const char* label;
  // May contain NUL bytes: the "bad UTF-16" entry passes the length 26 itself, since a string
  // built from the bare literal would end at the first NUL, just after the N. Its bytes 00 D8 are,
  // in little-endian order, a surrogate without its partner, hence the U+FFFD, bytes EF BF BD, in
  // the expected record.
  std::string input;
  std::string separator;  // --separator's value; none when empty
  // Counts columns from 1, as the messages do: "2,3,4" for "1,Norway,5488984,385207" passes over
  // the rank and takes Norway, 5488984 and 385207.
  std::string columns;    // --columns' value; none when empty
  // Compared for failed conversions too. What was written before an error stays: "field too long"
  // is Converted::failed and still expects Norway's line. Where the columns are refused, nothing
  // is expected, because that is settled before any row is written.
  std::string out;
  std::string err;
  // Not to be guessed from whether err is empty. Converted::clean may come with messages, as when
  // the rank in "1,Norway,5488984,385207" is left out; changed covers altered names and numbers
  // and text outside the table; skipped means that a row which might have been a record was lost;
  // failed may follow rows already written.
  Converted converted;
};

const std::string at1 = "density-report-import: t.csv:1: ";
const std::string at2 = "density-report-import: t.csv:2: ";
const std::string at3 = "density-report-import: t.csv:3: ";
// Tail of the refusals that --columns can settle. The numbers start at 1, so for
// "Country,Population,Land area,Total area" the message calls the candidates 3 and 4, the same
// numbers a user then has to give.
const std::string hint =
    "; say which with --columns NAME,POPULATION,AREA (column numbers, from 1); nothing was "
    "written\n";
const std::string at4 = "density-report-import: t.csv:4: ";
const std::string at5 = "density-report-import: t.csv:5: ";
// Serves as input and as expected output, since it already has the form the converter writes:
// single spaces between the fields and a line end. In "data file" it must pass through unchanged.
const std::string norway = "Norway 5488984 385207\n";
// The last line when rows were left out.
const std::string leftOutOne =
    "density-report-import: t.csv: 1 row was left out, as said above: a row is kept when it has a "
    "name, a population and an area, numbers within the 32-bit range of -2147483648 to "
    "2147483647; mend it in the file and convert it again to keep it\n";
// Plural of leftOutOne, differing in the count, "were" and "them". Neither has a line number,
// because it sums up the file. Rows that held a total stay out of the count: "World,7594270356,1"
// beside "X,n/a,1" still gives 1 row.
const std::string leftOutTwo =
    "density-report-import: t.csv: 2 rows were left out, as said above: a row is kept when it has "
    "a name, a population and an area, numbers within the 32-bit range of -2147483648 to "
    "2147483647; mend them in the file and convert it again to keep them\n";
// Begins after the count, which an entry supplies as "1 number" or "2 numbers", and ends at the
// open bracket, where the entry adds its first example, such as "148729" -> 385206.
const std::string unitsSaid =
    " in the unit their column's heading states, converted to people or square kilometres (";
// Ends at the open bracket, where an entry adds the line that holds the quote. A second message
// about the name follows in these entries: once the quote is read as a plain character it belongs
// to the name, and is then removed from it.
const std::string quoteSaid =
    "1 quote opened a field and never closed, read as a plain character, and the lines after "
    "it as rows (";

// Returns a header of `before` columns named c1, c2..., then the name, population and area, and
// a row of Norway under it.
std::string wideTable(int before) {
  // Filled in step with row, so both lines end up with before + 3 fields. wideTable(1) gives
  // "c1,Country,Population,Area" over "x,Norway,5488984,385207".
  std::string header;
  std::string row;
  // Counts from 1 so that heading cN is column N: after 70 of them Country is column 71, and after
  // 100 the last three columns are the "101,102,103" that the table passes.
  for (int i = 1; i <= before; ++i) {
    header += "c" + std::to_string(i) + ",";
    row += "x,";
  }
  return header + "Country,Population,Area\n" + row + "Norway,5488984,385207\n";
}

// Returns `rows` rows of 26 bytes, separated by `separator`.
std::string manyRows(int rows, char separator = ',') {
  // Grows to 78,000 bytes for 3,000 rows, past the 65,536 that a field may hold. Each name has 21
  // bytes and no space, within the limit of 31, so the rows need no change and the same call with
  // ' ' gives the expected output.
  std::string text;
  for (int i = 0; i < rows; ++i) {
    // Adding 100000 and dropping the first digit pads the number to five: 7 becomes "100007", then
    // "00007". Names stay distinct for up to 100,000 rows. The sum is already a std::string when
    // the separator is added, so the char is appended and not added to a pointer.
    text += "Country_of_many_" + std::to_string(100000 + i).substr(1) + separator + "1" +
            separator + "2\n";
  }
  return text;
}

const ConvertCase convertCases[] = {
    // What is already the data file passes unchanged.
    {"data file", norway + "Chile 19000000 756102\n", "", "", norway + "Chile 19000000 756102\n",
     "", Converted::clean},
    {"CSV without header", "Norway,5488984,385207\n", "", "", norway, "", Converted::clean},
    // Columns that cannot be decided are refused, with the option that settles them.
    {"two area columns", "Country,Population,Land area,Total area\nNorway,5488984,1,2\n", "", "",
     "", at1 + "two columns could be the area, 3 \"Land area\" and 4 \"Total area\"" + hint,
     Converted::failed},
    {"no area column", "Country,Population,Year\nNorway,5488984,2023\n", "", "", "",
     at1 + "no column of the header is the area" + hint, Converted::failed},
    {"a number after the name without header", "Norway,1,5488984,385207\n", "", "", "",
     at1 + "two columns could be the area, 3 \"5488984\" and 4 \"385207\"" + hint,
     Converted::failed},
    {"one number without header", "Norway,5488984\n", "", "", "",
     at1 + "the first row holds fewer than two numbers, and no header names the columns; its 2 "
           "fields are too few: say how fields are separated with --separator SEP (, ; tab "
           "space |); nothing was written\n",
     Converted::failed},
    // The options settle them.
    {"columns given", "1,Norway,5488984,385207\n", "", "2,3,4", norway, "", Converted::clean},
    {"columns given, header skipped", "Rank,Land,Pop,Size\n1,Norway,5488984,385207\n", "", "2,3,4",
     norway, "", Converted::clean},
    {"separator given", "Korea, Republic of;51700000;100363\n", ";", "",
     "Korea,_Republic_of 51700000 100363\n",
     at1 + "1 name held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")\n",
     Converted::changed},
    // Rows that cannot be records are skipped and said, once a kind: not every row was written.
    {"out of range", "Norway,5488984,385207\nBig,99999999999,1\nHuge,1,3e10\n", "", "", norway,
     at2 +
         "2 rows had a population or area outside the 32-bit range of -2147483648 to "
         "2147483647, skipped (\"99999999999\")\n" +
         leftOutTwo,
     Converted::skipped},
    {"not a number", "Norway,5488984,385207\nTotal,n/a,\n", "", "", norway,
     at2 + "1 row had a population or area that is no number, skipped (\"n/a\")\n" + leftOutOne,
     Converted::skipped},
    {"field missing", "Norway,5488984,385207\nChad,17723315\n", "", "", norway,
     at2 + "1 row had too few fields, skipped (\"Chad\")\n" + leftOutOne, Converted::skipped},
    {"a record in one field above the header",
     "Chad 17723315 1284000\nCountry,Population,Area\nNorway,5488984,385207\n", "", "", norway,
     at1 + "1 row had too few fields, skipped (\"Chad 17723315 1284000\")\n" + leftOutOne,
     Converted::skipped},
    {"a name without numbers inside the table",
     "Norway,5488984,385207\nChad,,\nNorway,5488984,385207\n", "", "", norway + norway,
     at2 + "1 row had too few fields, skipped (\"Chad\")\n" + leftOutOne, Converted::skipped},
    // Titles and notes around the table hold no record: said, and no row is lost.
    {"a note below the table",
     "Norway,5488984,385207\nNorway,5488984,385207\nSource: statistics office,,\n", "", "",
     norway + norway, at3 + "1 line outside the table, left out (\"Source: statistics office\")\n",
     Converted::changed},
    {"title above the header",
     "Table 1: Countries\n\nCountry;Population;Area\nNorway;5488984;385207\n", "", "", norway,
     at1 + "1 line outside the table, left out (\"Table 1: Countries\")\n", Converted::changed},
    {"nothing left of a name", "Norway,5488984,385207\n\"\"\"\",1,2\n", "", "", norway,
     at2 + "1 row had no name left once cleaned, skipped (\"\\\"\")\n" + leftOutOne,
     Converted::skipped},
    // Names and numbers made fit, each kind said once with its count and first example.
    {"long name",
     "\"Congo, The Democratic Republic of the\",1,2\nSaint Vincent and the Grenadines,3,4\n", "",
     "", "Congo,_The_Democratic_Republic 1 2\nSaint_Vincent_and_the_Grenadine 3 4\n",
     at1 +
         "2 names held spaces, joined with _ (\"Congo, The Democratic Republic of the\" -> "
         "\"Congo,_The_Democratic_Republic\")\n" +
         at1 +
         "2 names longer than 31 bytes, shortened (\"Congo, The Democratic Republic of "
         "the\" -> \"Congo,_The_Democratic_Republic\")\n",
     Converted::changed},
    {"units", "Country,Population (thousands),Area\nNorway,5488.984,385207\n", "", "", norway,
     at2 + "1 number in the unit their column's heading states, converted to people or square "
           "kilometres (\"5488.984\" -> 5488984)\n",
     Converted::changed},
    {"Markdown rule",
     "| Country | Population | Area |\n| :--- | ---: | ---: |\n| Norway | 5488984 | 385207 |\n", "",
     "", norway, "", Converted::clean},
    {"line numbers after a line end in quotes", "\"New\nZealand\",5124100,268021\nX,1,n/a\n", "",
     "", "New_Zealand 5124100 268021\n",
     at1 + "1 name held spaces, joined with _ (\"New\\nZealand\" -> \"New_Zealand\")\n" + at3 +
         "1 row had a population or area that is no number, skipped (\"n/a\")\n" + leftOutOne,
     Converted::skipped},
    // A quote that never closes is named, and the lines after it are rows.
    {"unclosed quote", "C,1,1\n\"E,5,1\nR,0,1\nS,1,1\n", "", "", "C 1 1\nE 5 1\nR 0 1\nS 1 1\n",
     at2 + quoteSaid + "\"\\\"E,5,1\")\n" + at2 +
         "1 name held double quotes, removed (\"\\\"E\" -> \"E\")\n",
     Converted::changed},
    {"unclosed quote under a header", "Country,Population,Area\n\"Bad,1,2\nC,3,4\n", "", "",
     "Bad 1 2\nC 3 4\n",
     at2 + quoteSaid + "\"\\\"Bad,1,2\")\n" + at2 +
         "1 name held double quotes, removed (\"\\\"Bad\" -> \"Bad\")\n",
     Converted::changed},
    {"unclosed quote past the longest field", "C,1,1\n\"E,5,1\n" + manyRows(3000) + "X,n/a,1\n", "",
     "", "C 1 1\nE 5 1\n" + manyRows(3000, ' '),
     at2 + quoteSaid + "\"\\\"E,5,1\")\n" + at2 +
         "1 name held double quotes, removed (\"\\\"E\" -> \"E\")\n" +
         "density-report-import: t.csv:3003: 1 row had a population or area that is no number, "
         "skipped (\"n/a\")\n" +
         leftOutOne,
     Converted::skipped},
    {"quotes closed on a later line", "\"New\nZealand\",5124100,268021\nNorway,5488984,385207\n",
     "", "", "New_Zealand 5124100 268021\n" + norway,
     at1 + "1 name held spaces, joined with _ (\"New\\nZealand\" -> \"New_Zealand\")\n",
     Converted::changed},
    // A field of the longest length is taken quoted or not; one byte more is refused.
    {"longest field quoted", "a,1,2\n\"" + std::string(65536, 'x') + "\",1,2\n", "", "",
     "a 1 2\n" + std::string(31, 'x') + " 1 2\n",
     at2 + "1 name longer than 31 bytes, shortened (\"" + std::string(40, 'x') + "\"... -> \"" +
         std::string(31, 'x') + "\")\n",
     Converted::changed},
    {"longest field", "a,1,2\n" + std::string(65536, 'x') + ",1,2\n", "", "",
     "a 1 2\n" + std::string(31, 'x') + " 1 2\n",
     at2 + "1 name longer than 31 bytes, shortened (\"" + std::string(40, 'x') + "\"... -> \"" +
         std::string(31, 'x') + "\")\n",
     Converted::changed},
    {"a byte past the longest field quoted", "a,1,2\n\"" + std::string(65537, 'x') + "\",1,2\n", "",
     "", "a 1 2\n", at2 + "a field is longer than 65536 bytes; the conversion stopped there\n",
     Converted::failed},
    {"a byte past the longest field", "a,1,2\n" + std::string(65537, 'x') + ",1,2\n", "", "",
     "a 1 2\n", at2 + "a field is longer than 65536 bytes; the conversion stopped there\n",
     Converted::failed},
    // Separators.
    {"a semicolon in names", "Country,Population,Area\nA;B,1,2\nC;D,3,4\n", "", "",
     "A;B 1 2\nC;D 3 4\n", "", Converted::clean},
    {"a carriage return inside a field", "Country,Population,Area\nNew\rZealand,5124100,268021\n",
     "", "", "New_Zealand 5124100 268021\n",
     at2 + "1 name held spaces, joined with _ (\"New Zealand\" -> \"New_Zealand\")\n",
     Converted::changed},
    {"carriage returns end the lines", "Norway,5488984,385207\rChile,1,2\r", "", "",
     norway + "Chile 1 2\n", "", Converted::clean},
    {"a bracket after a name", "Norway],5,6\nChile,1,2\n", "", "", "Norway] 5 6\nChile 1 2\n", "",
     Converted::clean},
    // Wide tables: any column is read.
    {"columns past the 62nd", wideTable(70), "", "", norway, "", Converted::clean},
    {"--columns past the 62nd", wideTable(100), "", "101,102,103", norway, "", Converted::clean},
    // Line numbers after blank lines and past 64 KiB.
    {"after blank lines", "\n\nNorway,5488984,385207\n\nX,n/a,1\n", "", "", norway,
     at5 + "1 row had a population or area that is no number, skipped (\"n/a\")\n" + leftOutOne,
     Converted::skipped},
    {"past 64 KiB", manyRows(3000) + "X,n/a,1\n", "", "", manyRows(3000, ' '),
     "density-report-import: t.csv:3001: 1 row had a population or area that is no number, "
     "skipped (\"n/a\")\n" +
         leftOutOne,
     Converted::skipped},
    {"a document holding a table",
     "# Countries\n\nSome words.\n\n| Country | Population | Area |\n|---|---|---|\n| Norway | "
     "5488984 | 385207 |\n\nMore words.\n",
     "", "", norway, at1 + "3 lines outside the table, left out (\"# Countries\")\n",
     Converted::changed},
    {"a document holding a CSV table",
     "Countries, as the office counts them\nWritten by hand, checked twice\n\nCountry,Population,"
     "Area\nNorway,5488984,385207\n",
     "", "", norway, at1 + "2 lines outside the table, left out (\"Countries\")\n",
     Converted::changed},
    {"text above a header that names no area",
     "Countries, as counted\nCountry,Population,Year\nNorway,5488984,2023\n", "", "", "",
     at2 + "no column of the header is the area" + hint, Converted::failed},
    {"a header of no area, alone", "Country,Population,Year\n", "", "", "",
     at1 + "no column of the header is the area" + hint, Converted::failed},
    // Names: spaces at the ends of a quoted name are said.
    {"spaces inside quotes", "\" Norway \",5488984,385207\n", "", "", norway,
     at1 + "1 name had spaces at its ends, removed (\" Norway \" -> \"Norway\")\n",
     Converted::changed},
    // Headings in other languages and of other places; what is chosen among several is said.
    {"German", "Land;Einwohner;Fläche (km²)\nNorwegen;5488984;385207\n", "", "",
     "Norwegen 5488984 385207\n", "", Converted::clean},
    {"French", "Pays;Population;Superficie (km²)\nNorvège;5488984;385207\n", "", "",
     "Norvège 5488984 385207\n", "", Converted::clean},
    {"Spanish", "País,Población,Superficie (km²)\nNoruega,5488984,385207\n", "", "",
     "Noruega 5488984 385207\n", "", Converted::clean},
    {"a widely copied world table",
     "Country,Region,Population,Area (sq. mi.),Pop. Density (per sq. mi.),Coastline (coast/area "
     "ratio)\nNorway,EUROPE,5488984,148729,\"36,9\",\"7,77\"\n",
     "", "", "Norway 5488984 385206\n", at2 + "1 number" + unitsSaid + "\"148729\" -> 385206)\n",
     Converted::changed},
    {"the latest year and square kilometres",
     "Country,Population 2020,Population 2022,Area (km²),Area (mi²)\nNorway,1,5488984,385207,2\n",
     "", "", norway,
     at1 +
         "column 3 \"Population 2022\" taken, of the latest year, over 2 \"Population 2020\"; "
         "say otherwise with --columns NAME,POPULATION,AREA\n" +
         at1 +
         "column 4 \"Area (km²)\" taken, in square kilometres, over 5 \"Area (mi²)\"; say "
         "otherwise with --columns NAME,POPULATION,AREA\n",
     Converted::clean},
    {"two populations of no year", "Country,Population,Population (est.),Area\nNorway,1,2,3\n", "",
     "", "",
     at1 + "two columns could be the population, 2 \"Population\" and 3 \"Population (est.)\"" +
         hint,
     Converted::failed},
    {"the one unknown heading", "Lieu,Population,Area\nNorway,5488984,385207\n", "", "", norway,
     at1 + "column 1 \"Lieu\" taken as the name, the one column whose heading names nothing "
           "known; say otherwise with --columns NAME,POPULATION,AREA\n",
     Converted::clean},
    {"the one unknown heading holds numbers",
     "Country code,Households,Population,Area\nNO,2000000,5488984,385207\n", "", "", "",
     at1 + "no column of the header is the name" + hint, Converted::failed},
    {"row names", ",Population,Area\nNorway,5488984,385207\n", "", "", norway, "",
     Converted::clean},
    // Units, in every layout, with --columns too.
    {"thousands and thousands of km²", "City,Population (1000s),Area ('000 km²)\nOslo,700,0.454\n",
     "", "", "Oslo 700000 454\n", at2 + "2 numbers" + unitsSaid + "\"700\" -> 700000)\n",
     Converted::changed},
    {"millions and thousands of square kilometres",
     "Country,Population (mn),\"Area, thousand sq km\"\nNorway,5.488984,385.2\n", "", "",
     "Norway 5488984 385200\n", at2 + "2 numbers" + unitsSaid + "\"5.488984\" -> 5488984)\n",
     Converted::changed},
    {"whitespace-separated text",
     "Country Population (thousands) Area (sq mi)\nNorway 5488.984 148729\n", "", "",
     "Norway 5488984 385206\n", at2 + "2 numbers" + unitsSaid + "\"5488.984\" -> 5488984)\n",
     Converted::changed},
    {"the header's units with --columns",
     "Rank,Land,Pop (thousands),Size (sq mi)\n1,Norway,5488.984,148729\n", "", "2,3,4",
     "Norway 5488984 385206\n", at2 + "2 numbers" + unitsSaid + "\"5488.984\" -> 5488984)\n",
     Converted::changed},
    // Digits grouped by spaces in whitespace-separated text, and units written after the area.
    {"digit groups", "Norway 5 488 984 385 207\nTuvalu 11 792 26\nDistrict 9 1000 20\n", "", "",
     norway + "Tuvalu 11792 26\nDistrict_9 1000 20\n",
     at3 + "1 name held spaces, joined with _ (\"District 9\" -> \"District_9\")\n" + at1 +
         "3 numbers had thousands separators, removed (\"5 488 984\" -> 5488984)\n" + at1 +
         "2 rows had numbers in groups of digits split by spaces, read as the population and the "
         "area (\"5 488 984 385 207\" -> \"5488984 385207\")\n",
     Converted::changed},
    {"units after the area", "Norway 5488984 385207km2\nX 1 100 sq mi\nY 1 100ha\n", "", "",
     norway + "X 1 259\nY 1 1\n",
     at1 + "3 areas had a unit written after the number (km², mi², ha, acres), removed and "
           "converted to square kilometres (\"385207km2\" -> 385207)\n",
     Converted::changed},
    {"a unit after the area in CSV",
     "Country,Population,Area\nNorway,5488984,385207 km²\nOmaha,1,2\n", "", "",
     norway + "Omaha 1 2\n",
     at2 + "1 area had a unit written after the number (km², mi², ha, acres), removed and "
           "converted to square kilometres (\"385207 km²\" -> 385207)\n",
     Converted::changed},
    // Ranks, codes and totals.
    {"a rank without header", "1,Norway,5488984,385207\n", "", "", norway,
     at1 + "column 1 \"1\" seems a rank or a code beside the name: left out; say otherwise with "
           "--columns NAME,POPULATION,AREA\n",
     Converted::clean},
    {"a code without header", "Norway,NOR,5488984,385207\n", "", "", norway,
     at1 + "column 2 \"NOR\" seems a rank or a code beside the name: left out; say otherwise "
           "with --columns NAME,POPULATION,AREA\n",
     Converted::clean},
    {"a rank in whitespace-separated text", "1 New Zealand 5124100 268021\n2 Chad 1 2\n", "", "",
     "New_Zealand 5124100 268021\nChad 1 2\n",
     at1 + "1 name held spaces, joined with _ (\"New Zealand\" -> \"New_Zealand\")\n" + at1 +
         "2 names began with a rank or a code, left out (\"1\" -> \"New_Zealand\")\n",
     Converted::changed},
    {"totals", "Country,Population,Area\nNorway,5488984,385207\nWorld,7594270356,1\nTotal,1,2\n",
     "", "", norway, at3 + "2 rows held a total, skipped (\"World\")\n", Converted::changed},
    {"a total is not counted among the rows left out",
     "Country,Population,Area\nNorway,5488984,385207\nWorld,7594270356,1\nX,n/a,1\n", "", "",
     norway,
     at3 + "1 row held a total, skipped (\"World\")\n" + at4 +
         "1 row had a population or area that is no number, skipped (\"n/a\")\n" + leftOutOne,
     Converted::skipped},
    // Encodings.
    {"Windows-1252",
     "Cura\xe7"
     "ao,155826,444\n",
     "", "",
     "Cura\xc3\xa7"
     "ao 155826 444\n",
     "density-report-import: t.csv: the file is not UTF-8: read as WINDOWS-1252 (Latin-1's "
     "letters are the same)\n",
     Converted::changed},
    {"bad UTF-16",
     std::string("\xff\xfeN\0,\0"
                 "1\0,\0"
                 "2\0\n\0\0\xd8,\0"
                 "1\0,\0"
                 "2\0\n\0",
                 26),
     "", "", "N 1 2\n\xef\xbf\xbd 1 2\n",
     at2 + "1 byte sequence is no text in UTF-16LE, each written as U+FFFD\n", Converted::changed},
    // Nothing to write.
    {"empty", "", "", "", "", "density-report-import: t.csv: no records: nothing was written\n",
     Converted::failed},
    {"header only", "Country,Population,Area\n", "", "", "",
     "density-report-import: t.csv: no records: nothing was written\n", Converted::failed},
    {"field too long", "Norway,5488984,385207\n\"" + std::string(70000, 'x') + "\",1,2\n", "", "",
     norway, at2 + "a field is longer than 65536 bytes; the conversion stopped there\n",
     Converted::failed},
};

TEST(Convert, WritesRecordsAndSaysEveryChange) {
  for (const ConvertCase& c : convertCases) {
    Settings settings;
    // Without a given layout the converter has to detect the separator. With ";" given, "Korea,
    // Republic of;51700000;100363" is split at semicolons alone, and its comma stays in the name.
    if (!c.separator.empty()) {
      settings.layout = layoutFromOption(c.separator);
    }
    // Given columns replace the search for them, but a header is still recognised and not written
    // as a record. Its units still apply: with "2,3,4" the heading "Pop (thousands)" turns
    // 5488.984 into 5488984.
    if (!c.columns.empty()) {
      settings.columns = columnsFromOption(c.columns);
    }
    // Reads the text from memory, so no file named t.csv has to exist.
    MemorySource source(c.input);
    std::ostringstream out;
    std::ostringstream err;
    const Conversion conversion = convert(source, "t.csv", settings, out, err);
    // A failure comes back in the result, and its text is added to err here, after whatever
    // convert has said. Without this step that text would be missing from the comparison below. It
    // is dereferenced only once it is known to be set.
    if (conversion.failure) {
      sayFailure(err, "t.csv", *conversion.failure);
    }
    // Cuts the input at 200 bytes, because some entries run past 64 KiB; a shorter one is taken
    // whole. PrintToString escapes line ends and other control characters, which keeps the failure
    // message on one line.
    const std::string where =
        std::string(c.label) + ": " + ::testing::PrintToString(c.input.substr(0, 200));
    // Names take at most 31 bytes here. "Saint Vincent and the Grenadines" has 32 and loses its
    // last letter; "Congo, The Democratic Republic of the" cut at 31 would end in an underscore,
    // and the 30 bytes before it are expected. EXPECT_EQ lets the two comparisons below run even
    // after a mismatch.
    EXPECT_EQ(out.str(), c.out) << where;
    // Wording, order, counts and examples are all part of the expectation, so a change to any
    // message has to be made in the table too. A long example is cut to its first 40 bytes and
    // followed by three dots, as for the name of 65,536 bytes.
    EXPECT_EQ(err.str(), c.err) << where;
    // Separates rows left out on purpose from rows lost: "totals" expects changed although two
    // rows are absent from out, while adding "X,n/a,1" beside a total makes the result skipped.
    EXPECT_EQ(conversion.converted, c.converted) << where;
  }
}

}  // namespace
}  // namespace density_report::importer
