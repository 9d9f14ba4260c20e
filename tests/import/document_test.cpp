// SPDX-License-Identifier: MIT
// Tests of the workbook, web page and JSON readers: formats told from bytes, numbers as a sheet
// shows them, and whole conversions of pages and records.
#include "document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cells.h"
#include "format.h"
#include "fuzz/zip_bytes.h"
#include "messages.h"
#include "source.h"

namespace density_report::importer {
namespace {

// One number for plainDecimal: the text handed in and the text that both of its forms must give
// back. The label only names the case when an expectation fails.
struct DecimalCase {
  const char* label;
  const char* stored;
  const char* shown;
};

// An exponent moves the point through the digits: "1.2345e2" moves it two places right and gives
// 123.45, while "5.5E-2" moves it two left and gives 0.055. Zeros go only after a point or before
// the first digit, so "1000" stays whole. "1e401" has the form of a number, yet its exponent is
// too large to be written out, so the text comes back unchanged.
const DecimalCase decimalCases[] = {
    // Whole and decimal numbers lose trailing zeros only.
    {"whole", "385207", "385207"},
    {"whole with a point", "268021.0", "268021"},
    {"decimal", "1234.50", "1234.5"},
    {"negative", "-12.5", "-12.5"},
    {"negative zero", "-0.0", "0"},
    // Exponents are written out.
    {"exponent", "5.4E6", "5400000"},
    {"exponent with plus", "1.03E+5", "103000"},
    {"small", "5.5E-2", "0.055"},
    {"shifted into the digits", "1.2345e2", "123.45"},
    {"leading zeros", "000123", "123"},
    {"zero", "0", "0"},
    {"zeros", "00", "0"},
    {"whole ending in zeros", "1000", "1000"},
    // Anything else is left as it is.
    {"text", "Norway", "Norway"},
    {"no digits", ".", "."},
    {"exponent too large", "1e401", "1e401"},
    {"trailing letters", "12kg", "12kg"},
};

TEST(PlainDecimal, WritesTheValueWithoutExponentOrTrailingZeros) {
  // The buffer starts with text in it and is handed on from case to case, so anything a call
  // failed to clear would show up in a later result.
  std::string buffer = "left from an earlier value";
  for (const DecimalCase& c : decimalCases) {
    EXPECT_EQ(plainDecimal(c.stored), c.shown) << c.label << ": \"" << c.stored << '"';
    // The form that takes the caller's buffer must agree with the one that takes none.
    EXPECT_EQ(plainDecimal(c.stored, buffer), c.shown) << c.label << ": \"" << c.stored << '"';
  }
}

// The arguments of one call of RowBuilder::place. Columns count from 0.
struct Placed {
  std::size_t column;
  std::string text;
};

// The rows placed and the rows expected to reach the handler. There can be fewer given than
// placed, since a row without text is not passed on.
struct BuilderCase {
  const char* label;
  std::vector<std::vector<Placed>> rows;        // the cells placed, row by row
  std::vector<std::vector<std::string>> given;  // the fields of each row given
};

// In the first case "Iceland" goes to column 1 of the second row, so column 0 must be empty rather
// than still "Norway", and the row must have two fields, not three. In the second case column 2 is
// placed before column 1: "ignored" comes too late and is dropped, and the columns skipped on the
// way to "Sweden" are filled with empty fields.
const BuilderCase builderCases[] = {
    // A row keeps none of the fields of the wider row before it, short or long.
    {"a wide row, then a narrow one",
     {{{0, "Norway"}, {1, "5488984"}, {2, "a name longer than sixteen bytes"}}, {{1, "Iceland"}}},
     {{"Norway", "5488984", "a name longer than sixteen bytes"}, {"", "Iceland"}}},
    // A row of no text is not given; a cell left of the last one placed is dropped.
    {"a row of no text", {{{0, ""}}, {{2, "Sweden"}, {1, "ignored"}}}, {{"", "", "Sweden"}}},
};

// Keeps the rows it takes.
struct RowsTaken : RowHandler {
  // Copies the fields, so what is compared after the loop does not depend on the Row once the call
  // has returned.
  void take(const Row& row) override { rows.push_back(row.fields); }
  std::vector<std::vector<std::string>> rows;
};

TEST(RowBuilder, GivesEachRowItsOwnCellsOnly) {
  for (const BuilderCase& c : builderCases) {
    // One builder serves all the rows of a case, because what is tested is whether anything
    // carries over from one row to the next. Each case starts with a new one.
    RowBuilder builder;
    RowsTaken taken;
    for (const std::vector<Placed>& row : c.rows) {
      // The same argument serves for each row, as only the fields are compared.
      builder.start(1);
      for (const Placed& cell : row) {
        builder.place(cell.column, cell.text);
      }
      // The finished row reaches the handler here, or is dropped when none of its cells has text.
      builder.end(taken);
    }
    EXPECT_EQ(taken.rows, c.given) << c.label;
  }
}

struct FormatCase {
  const char* label;
  std::string start;
  Format format;
};

// Neither a byte-order mark nor blanks before the first tag hide a page, and the case of the tag
// does not matter: EF BB BF, two spaces and "<!DOCTYPE HTML>" is still html. A zip is known by
// four bytes, so "PK" and 03 alone count as text, as does blank input. An XML declaration is not
// enough to make a page.
const FormatCase formatCases[] = {
    {"zip", std::string("PK\x03\x04rest", 8), Format::zip},
    {"empty zip", std::string("PK\x05\x06", 4), Format::zip},
    {"compound document", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", Format::compound},
    {"web page", "\xEF\xBB\xBF  <!DOCTYPE HTML><html>", Format::html},
    {"table alone", "\n<TABLE><tr><td>x", Format::html},
    {"XML that is no page", "<?xml version=\"1.0\"?><data/>", Format::text},
    {"JSON array", " [{\"name\": 1}]", Format::json},
    {"JSON object", "{\"countries\": []}", Format::json},
    {"CSV", "Country,Population,Area\n", Format::text},
    {"blank", "  \n", Format::text},
    {"zip magic cut", "PK\x03", Format::text},
};

TEST(DetectFormat, TellsTheFormatFromTheFirstBytes) {
  for (const FormatCase& c : formatCases) {
    EXPECT_EQ(detectFormat(c.start), c.format) << c.label << ": \"" << c.start << '"';
  }
}

// One whole conversion, used for both pages and JSON: the input, the table asked for, and the
// exact rows, messages and outcome expected.
struct PageCase {
  const char* label;
  std::string input;
  // Empty braces leave the choice of table to the converter. {std::nullopt, 2} leaves the first
  // member unset and asks for the second table.
  TableWanted wanted;
  std::string out;
  std::string err;  // after "density-report-import: t"
  // A note about which table was chosen still leaves the outcome clean. Removing thousands
  // separators makes it changed, leaving out a row makes it skipped, and damaged or unusable input
  // makes it failed, even when some rows were already written.
  Converted converted;
};

// This string and the next are built at start-up in the order they are written, and the case
// tables below copy them while being built themselves, so both must stay above those tables.
const std::string norway = "Norway 5488984 385207\n";
// Holds no line end, so the line numbers expected in messages count only the \n written in the
// case itself.
const std::string header = "<tr><th>Country</th><th>Population</th><th>Area</th></tr>";

// In the case with both spans, "Place" covers columns 0 and 1, which puts the population in column
// 2 and the area in column 3. "Europe" is carried down into column 0 of the last row, so "Norway"
// lands in column 1 and the name written is Europe. In the next case the population spans two
// rows, so Sweden is given 5488984. Tables are numbered by where they open: the layout table is 1
// and the one inside it 2.
const PageCase pageCases[] = {
    // The first table with the three columns; a table of links before it is passed over.
    {"second table",
     "<html><table><tr><td>Home</td><td>About</td></tr></table>\n<table>" + header +
         "<tr><td>Norway</td><td>5488984</td><td>385207</td></tr></table>",
     {},
     norway,
     ": table 2 converted, the first with a name, a population and an area; --table N converts "
     "another\n",
     Converted::clean},
    {"table asked for",
     "<table>" + header + "<tr><td>Iceland<td>376248<td>103000</table><table>" + header +
         "<tr><td>Norway<td>5488984<td>385207</table>",
     {std::nullopt, 2},
     norway,
     "",
     Converted::clean},
    // Cells: tags stripped, spaces collapsed, footnotes in <sup> dropped, spans.
    {"cell text",
     "<table><tr><th>Country<sup>[a]</sup><th>Population<th>Area (km<sup>2</sup>)\n"
     "<tr><td><a href=x>Nor</a>way<sup>[5]</sup><td>5&nbsp;488&nbsp;984<td><b>385207</b>"
     "<script>x</script></table>",
     {},
     norway,
     ":2: 1 number had thousands separators, removed (\"5 488 984\" -> 5488984)\n",
     Converted::changed},
    {"row and column spans",
     "<table><tr><th colspan=2>Place<th>Population<th>Area\n"
     "<tr><td rowspan=2>Europe<td>Country<td>x<td>y\n"
     "<tr><td>Norway<td>5488984<td>385207</table>",
     {std::nullopt, 1},
     "Europe 5488984 385207\n",
     ":2: 1 row had a population or area that is no number, skipped (\"x\")\n"
     ": 1 row was left out, as said above: a row is kept when it has a "
     "name, a population and an area, numbers within the 32-bit range of -2147483648 to "
     "2147483647; mend it in the file and convert it again to keep it\n",
     Converted::skipped},
    {"row span below a header",
     "<table>" + header + "\n<tr><td>Norway<td rowspan=2>5488984<td>385207\n<tr><td>Sweden" +
         "<td>450295</table>",
     {},
     norway + "Sweden 5488984 450295\n",
     "",
     Converted::clean},
    // A table inside the chosen one is its cell's text; a chosen one inside a layout table.
    {"table in a layout table",
     "<table><tr><td>menu<td><table>" + header +
         "<tr><td>Norway<td>5488984<td>385207</table></td></tr></table>",
     {},
     norway,
     ": table 2 converted, the first with a name, a population and an area; --table N converts "
     "another\n",
     Converted::clean},
    // No table with the columns: the first table's header is said to lack one.
    {"no table fits",
     "<table><tr><th>Country<th>Capital</tr><tr><td>Norway<td>Oslo</table>",
     {},
     "",
     ":1: no column of the header is the population; say which with --columns "
     "NAME,POPULATION,AREA (column numbers, from 1); nothing was written\n",
     Converted::failed},
    {"no table",
     "<html><p>Norway</p></html>",
     {},
     "",
     ": the file holds no table; nothing was written\n",
     Converted::failed},
};

const PageCase jsonCases[] = {
    {"flat records",
     "[{\"name\": \"Norway\", \"population\": 5488984, \"area\": 385207}]",
     {},
     norway,
     "",
     Converted::clean},
    {"nested names, keys in another order, a key missing",
     "[{\"name\": {\"common\": \"Iceland\"}, \"population\": 376248, \"area\": 103000},\n"
     " {\"area\": 385207, \"population\": 5488984, \"name\": {\"common\": \"Norway\"}},\n"
     " {\"name\": {\"common\": \"Sweden\"}, \"area\": 450295, \"flag\": true}]",
     {},
     "Iceland 376248 103000\n" + norway,
     ":3: 1 row had a population or area that is no number, skipped (\"\")\n"
     ": 1 row was left out, as said above: a row is kept when it has a name, a population and an "
     "area, numbers within the 32-bit range of -2147483648 to 2147483647; mend it in the file and "
     "convert it again to keep it\n",
     Converted::skipped},
    {"records held by a key, numbers as written",
     "{\"meta\": {\"count\": 1}, \"data\": [{\"Country\": \"Norway\", \"Population\": 5.488984e6, "
     "\"Area\": 385207.0, \"tags\": [\"north\", null]}]}",
     {},
     norway,
     "",
     Converted::clean},
    {"a second array of records is not read",
     "{\"a\": [{\"name\": \"Norway\", \"population\": 5488984, \"area\": 385207}], \"b\": "
     "[{\"name\": \"Sweden\", \"population\": 10551707, \"area\": 450295}]}",
     {},
     norway,
     "",
     Converted::clean},
    // An array of arrays: each a row; values nested deeper are left out.
    {"array of rows",
     "[[\"Country\", \"Population\", \"Area\"],\n[\"Norway\", 5488984, 385207, [1]],\n[]]",
     {},
     norway,
     "",
     Converted::clean},
    {"arrays of numbers before the rows",
     "{\"years\": [[2020, 2021]], \"rows\": [[\"Norway\", 5488984, 385207]]}",
     {},
     norway,
     "",
     Converted::clean},
    {"cut short",
     "[{\"name\": \"Norway\", \"population\": 5488984, \"area\": 385207},\n{\"name\": ",
     {},
     norway,
     ":2: the file is damaged or cut short: not well-formed JSON; the conversion is incomplete\n",
     Converted::failed},
    // Lines are counted past the first block read.
    {"lines past the first block",
     "[" + std::string(70000, '\n') +
         "{\"name\": \"Norway\", \"population\": 5488984, \"area\": 385207},\n"
         "{\"name\": \"Sweden\", \"population\": \"x\", \"area\": 450295},\n{\"name\": ",
     {},
     norway,
     ":70002: 1 row had a population or area that is no number, skipped (\"x\")\n"
     ":70003: the file is damaged or cut short: not well-formed JSON; the conversion is "
     "incomplete\n",
     Converted::failed},
    {"too deep",
     std::string(70, '[') + std::string(70, ']'),
     {},
     "",
     ":1: the JSON is nested deeper than 64 levels; nothing was written\n",
     Converted::failed},
    {"no records",
     "{\"name\": \"Norway\"}",
     {},
     "",
     ": the file holds no table; nothing was written\n",
     Converted::failed},
};

// Runs each case with its own source, streams and settings, so no case can affect another. The
// count is passed along because an array handed over as a pointer no longer carries its length.
void checkConversions(const PageCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const PageCase& c = cases[i];
    MemorySource source(c.input);
    std::ostringstream out;
    std::ostringstream err;
    Settings settings;
    settings.table = c.wanted;
    const Conversion conversion = convert(source, "t", settings, out, err);
    if (conversion.failure) {
      sayFailure(err, "t", *conversion.failure);
    }
    std::string expectedErr;
    // Puts the program's prefix before each line of c.err, not just the first, so a case with two
    // messages expects two prefixed lines. An empty c.err expects no output at all.
    for (std::size_t start = 0; start < c.err.size();) {
      // The + 1 keeps the line end with its line. Each message in a case must end in \n: without
      // one, find gives npos, the sum wraps to 0 and the loop never finishes.
      const std::size_t end = c.err.find('\n', start) + 1;
      expectedErr += "density-report-import: t" + c.err.substr(start, end - start);
      start = end;
    }
    EXPECT_EQ(out.str(), c.out) << c.label << ": \"" << c.input << '"';
    EXPECT_EQ(err.str(), expectedErr) << c.label;
    EXPECT_EQ(conversion.converted, c.converted) << c.label;
  }
}

TEST(ConvertDocument, ReadsTheTablesOfAPage) { checkConversions(pageCases, std::size(pageCases)); }

TEST(ConvertDocument, ReadsArraysOfRecords) { checkConversions(jsonCases, std::size(jsonCases)); }

// A workbook read from bytes that are no file (standard input) is copied to a temporary file.
TEST(ConvertDocument, ReadsAWorkbookFromAStream) {
  // FIXTURE_DIR must be defined as a string literal, since it is joined to the file name at
  // compile time. Binary mode keeps the bytes of the workbook from being translated as text.
  std::ifstream file(FIXTURE_DIR "/cells.xlsx", std::ios::binary);
  std::ostringstream read;
  read << file.rdbuf();
  const std::string bytes = read.str();
  // A fixture that could not be opened leaves the string empty, so the test stops here instead of
  // failing later on a conversion of nothing.
  ASSERT_FALSE(bytes.empty());
  MemorySource source(bytes);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(convert(source, "-", Settings{}, out, err).converted, Converted::changed);
  EXPECT_EQ(out.str(),
            "Norway 5488984 385207\nNew_Zealand 5124100 268021\nIceland 376248 103000\n");
}

// A sheet's row numbers and shared strings' indexes are read as written: digits, or a sign or
// spaces before them; a row without its number is the one after the last.
TEST(ConvertDocument, ReadsRowNumbersAndStringIndexesAsWritten) {
  // Indexes 0 to 2 are the header, 3 Norway, 4 Iceland and 5 Sweden. " 3", "+4" and "00005" must
  // all resolve, which Sweden shows by being reported for its population "x" and not for its name.
  // The last row has no number, so it counts as 13, and its index is too large for 64 bits, so its
  // name is empty. The cells carry no reference and take their columns from their order.
  const std::string rows =
      R"(<row r="1"><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="s"><v>2</v></c></row>)"
      R"(<row r=" 7"><c t="s"><v> 3</v></c><c><v>5488984</v></c><c><v>385207</v></c></row>)"
      R"(<row r="+9"><c t="s"><v>+4</v></c><c><v>376248</v></c><c><v>103000</v></c></row>)"
      R"(<row r="12"><c t="s"><v>00005</v></c><c><v>x</v></c><c><v>450295</v></c></row>)"
      R"(<row><c t="s"><v>99999999999999999999</v></c><c><v>1</v></c><c><v>2</v></c></row>)";
  // The least a workbook needs here: the sheet's id r1 leads through the relationships to s.xml,
  // found beside the workbook under xl/, and cells of type s look up their text in the shared
  // strings.
  const std::string bytes = fuzz::zipOf(
      {{"xl/workbook.xml", R"(<workbook><sheets><sheet name="S" id="r1"/></sheets></workbook>)"},
       {"xl/_rels/workbook.xml.rels",
        R"(<Relationships><Relationship Id="r1" Target="s.xml"/></Relationships>)"},
       {"xl/sharedStrings.xml",
        "<sst><si><t>Country</t></si><si><t>Population</t></si><si><t>Area</t></si><si><t>Norway"
        "</t></si><si><t>Iceland</t></si><si><t>Sweden</t></si></sst>"},
       {"xl/s.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}});
  ASSERT_FALSE(bytes.empty());
  MemorySource source(bytes);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(convert(source, "t", Settings{}, out, err).converted, Converted::skipped);
  EXPECT_EQ(out.str(), norway + "Iceland 376248 103000\n");
  // Notes are grouped by reason rather than by row, so the one for row 13 comes before the one for
  // row 12. The total comes last and, for two rows, switches to the plural wording.
  EXPECT_EQ(err.str(),
            "density-report-import: t:13: 1 row had no name left once cleaned, skipped (\"\")\n"
            "density-report-import: t:12: 1 row had a population or area that is no number, "
            "skipped (\"x\")\n"
            "density-report-import: t: 2 rows were left out, as said above: a row is kept when it "
            "has a name, a population and an area, numbers within the 32-bit range of -2147483648 "
            "to 2147483647; mend them in the file and convert it again to keep them\n");
}

}  // namespace
}  // namespace density_report::importer
