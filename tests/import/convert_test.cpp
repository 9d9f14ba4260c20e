// SPDX-License-Identifier: MIT
// Tests of whole conversions: what is written, what is said, and what is refused.
#include "convert.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "options.h"
#include "source.h"

namespace density_report::importer {
namespace {

struct ConvertCase {
  const char* label;
  std::string input;
  std::string separator;  // --separator's value; none when empty
  std::string columns;    // --columns' value; none when empty
  std::string out;
  std::string err;
  Converted converted;
};

const std::string at1 = "density-report-import: t.csv:1: ";
const std::string at2 = "density-report-import: t.csv:2: ";
const std::string at3 = "density-report-import: t.csv:3: ";
const std::string hint =
    "; say which with --columns NAME,POPULATION,AREA (column numbers, from 1); nothing was "
    "written\n";
const std::string norway = "Norway 5488984 385207\n";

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
     at1 + "the first row holds fewer than two numbers, and no header names the columns" + hint,
     Converted::failed},
    // The options settle them.
    {"columns given", "1,Norway,5488984,385207\n", "", "2,3,4", norway, "", Converted::clean},
    {"columns given, header skipped", "Rank,Land,Pop,Size\n1,Norway,5488984,385207\n", "", "2,3,4",
     norway, "", Converted::clean},
    {"separator given", "Korea, Republic of;51700000;100363\n", ";", "",
     "Korea,_Republic_of 51700000 100363\n",
     at1 + "1 name held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")\n",
     Converted::changed},
    // Rows that cannot be records are skipped and said, once a kind.
    {"out of range", "Norway,5488984,385207\nBig,99999999999,1\nHuge,1,3e10\n", "", "", norway,
     at2 + "2 rows had a population or area outside the 32-bit range of -2147483648 to "
           "2147483647, skipped (\"99999999999\")\n",
     Converted::changed},
    {"not a number", "Norway,5488984,385207\nTotal,n/a,\n", "", "", norway,
     at2 + "1 row had a population or area that is no number, skipped (\"n/a\")\n",
     Converted::changed},
    {"field missing", "Norway,5488984,385207\nNorway,5488984,385207\nSource: statistics office\n",
     "", "", norway + norway,
     at3 + "1 row had too few fields, skipped (\"Source: statistics office\")\n",
     Converted::changed},
    {"title above the header",
     "Table 1: Countries\n\nCountry;Population;Area\nNorway;5488984;385207\n", "", "", norway,
     at1 + "1 row had too few fields, skipped (\"Table 1: Countries\")\n", Converted::changed},
    {"nothing left of a name", "Norway,5488984,385207\n\"\"\"\",1,2\n", "", "", norway,
     at2 + "1 row had no name left once cleaned, skipped (\"\\\"\")\n", Converted::changed},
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
         "1 row had a population or area that is no number, skipped (\"n/a\")\n",
     Converted::changed},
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
    if (!c.separator.empty()) {
      settings.layout = layoutFromOption(c.separator);
    }
    if (!c.columns.empty()) {
      settings.columns = columnsFromOption(c.columns);
    }
    MemorySource source(c.input);
    std::ostringstream out;
    std::ostringstream err;
    const Converted converted = convert(source, "t.csv", settings, out, err);
    const std::string where =
        std::string(c.label) + ": " + ::testing::PrintToString(c.input.substr(0, 200));
    EXPECT_EQ(out.str(), c.out) << where;
    EXPECT_EQ(err.str(), c.err) << where;
    EXPECT_EQ(converted, c.converted) << where;
  }
}

}  // namespace
}  // namespace density_report::importer
