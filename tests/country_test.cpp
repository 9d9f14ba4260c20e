// SPDX-License-Identifier: MIT
// Tests of reading country records and of the order they are left in.
#include "country.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace density_report {
namespace {

// What reading `input` gave: the list as "name population area density" per record, in list
// order and joined by "; ", and the warnings written.
struct Result {
  // False only where the input itself could not be read; a reading that stops at a bad record
  // still gives true, with the records before it kept.
  bool read;
  // Written by describe after the sort, so it shows the order the records were left in and not the
  // order of the input.
  std::string list;
  // Compared as one whole string, so a row checks the wording, the number and the order of the
  // warnings at once.
  std::string warnings;
};

// Only the first `count` records are looked at, so a count of 0 or -1 gives an empty string and
// leaves the rest of the array alone.
std::string describe(const Country countries[], int count) {
  std::ostringstream out;
  for (int i = 0; i < count; ++i) {
    const Country& c = countries[i];
    // The stream keeps its default format of six significant digits, which the expected lists must
    // copy: 84480000 / 357 = 236638.65... is written 236639, and 2147483647 / 1 is written
    // 2.14748e+09. A name is written as a C string, so one that holds a NUL shows only the part
    // before it.
    out << (i > 0 ? "; " : "") << c.name << ' ' << c.population << ' ' << c.area << ' '
        << c.density;
  }
  return out.str();
}

// The whole input lies in one string buffer, so no word or line end is split between two reads;
// readBuffer is the counterpart for input that arrives in pieces.
Result readText(const std::string& input) {
  std::istringstream in(input);
  Country countries[MAX_COUNTRIES];
  // Starts at a value that is no valid count. Were it left unset by the reading, describe would
  // run no loop and give an empty list.
  int count = -1;
  std::ostringstream warnings;
  // The overload that takes a stream for the warnings writes them out as text;
  // DecidesEachWarningAsAValue calls the one that collects them as values instead.
  const bool read = readCountries(in, countries, count, warnings);
  return {read, describe(countries, count), warnings.str()};
}

// The start of a warning about the record that begins on `line`.
std::string at(int line) { return "density-report: lab1data1.txt:" + std::to_string(line) + ": "; }

// `count` records C0, C1, ... of densities 1, 2, ..., one per line.
std::string numberedRecords(int count) {
  // An area of 1 makes the density equal to the population, so the order by density is also the
  // order of the file: for a count of 2 the text is "C0 1 1\nC1 2 1\n", with densities 1 and 2.
  // Tests can therefore name the first and last record after the sort.
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "C" + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
  }
  // Each record ends in a line feed, so text appended by a caller starts on line `count` + 1.
  return text;
}

// The longest name that is kept whole. It must stay above the tables that use it: objects at
// namespace scope in one source file are initialised in the order of their definitions, and
// nameCases copies this string while it is being built.
const std::string n31(31, 'N');

// `count` letters a.
std::string a(int count) { return std::string(static_cast<std::size_t>(count), 'a'); }

// The end of the warning that a number field holds no number, the reading having stopped after
// `records`.
std::string notNumberAfter(const std::string& records) {
  // Begins with a space because it follows the closing quote of the field's text, as in at(3) +
  // "population \"x\"" + notNumberAfter("1 record"). The caller passes the count together with its
  // noun, since the warning says "1 record" but "0 records" and "2 records".
  return " is not a number; reading stopped after " + records +
         "; fix: write it in digits 0-9, or remove the line\n";
}

// The warning that the name `quoted` of the record on `line` is not UTF-8.
std::string notUtf8On(int line, const std::string& quoted) {
  // `quoted` has to be given in the escaped form that the warning prints, "\\xef\\xbbX" for the
  // bytes EF BB and an X, because it is pasted in as it stands and no escaping is done here.
  return at(line) + "name \"" + quoted +
         "\" is not UTF-8; the file may be in Latin-1 or Windows-1252, and names are written as "
         "read, with ? for such bytes on a terminal; fix: mv lab1data1.txt data.txt && "
         "density-report-import data.txt > lab1data1.txt\n";
}

// Follows the closing quote of the name, so a row writes at(2) + "name \"+5\"" + outOfStep. Like
// the other shared strings it has to be defined before the table that is built from it.
const std::string outOfStep =
    " is a number; a record before it seems to have more or fewer than three fields; fix: give "
    "each line a name, a population and an area\n";

// One row of a table: an input and all that reading it must give. Rows share nothing, as
// expectReads makes a new stream and a new array for each, so they can be added, removed or moved
// freely.
struct Case {
  // Only shown when a check fails, to find the row.
  const char* label;
  // A std::string and not a C string, because some inputs hold NUL bytes; those rows pass the
  // length to the constructor, which would otherwise end the text at the first NUL.
  std::string input;
  // In the format of describe and in sorted order: ascending density, and on equal densities the
  // greater name first.
  std::string list;
  // Every warning in full, each with its line feed; an empty string demands that nothing at all
  // was written.
  std::string warnings;
};

// Reads each row's input and checks the list and the warnings it gives.
template <std::size_t N>
void expectReads(const Case (&cases)[N]) {
  // Checks with EXPECT and not ASSERT, so that a failing row does not hide the results of the rows
  // after it.
  for (const Case& c : cases) {
    const Result result = readText(c.input);
    // PrintToString escapes control bytes, so an input with returns, NULs or terminal sequences is
    // legible in the failure message and cannot act on the terminal.
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.input);
    // Holds for every row, those that stop included: a record that cannot be read ends the reading
    // but is no failure to read the file.
    EXPECT_TRUE(result.read) << row;
    EXPECT_EQ(result.list, c.list) << row;
    EXPECT_EQ(result.warnings, c.warnings) << row;
  }
}

const Case whitespaceCases[] = {
    // Any whitespace separates fields; CRLF; no line end after the last record.
    {"line feeds", "Alpha 10 2\nBravo 30 3\n", "Alpha 10 2 5; Bravo 30 3 10", ""},
    {"no final line end", "Alpha 10 2\nBravo 30 3", "Alpha 10 2 5; Bravo 30 3 10", ""},
    {"crlf", "Alpha 10 2\r\nBravo 30 3\r\n", "Alpha 10 2 5; Bravo 30 3 10", ""},
    {"every kind", "  Alpha\t10\v2\fBravo\r30 \n\n 3 \t\n", "Alpha 10 2 5; Bravo 30 3 10", ""},
    // A return, a space and a line feed end two lines; a vertical tab ends none.
    {"return, space, line feed", "Alpha 1 1\r \nBravo x 1", "Alpha 1 1 1",
     at(3) + "population \"x\"" + notNumberAfter("1 record")},
    {"vertical tab between records", "Alpha 1 1\vBravo 2 2\nCharlie x 1",
     "Bravo 2 2 1; Alpha 1 1 1", at(2) + "population \"x\"" + notNumberAfter("2 records")},
    // Nothing but whitespace is no record.
    {"empty", "", "",
     "density-report: lab1data1.txt: no records; the median, the average and "
     "the total density are not a number; fix: give each line a name, a population "
     "and an area\n"},
    {"only whitespace", " \t\r\n\v\f\n", "",
     "density-report: lab1data1.txt: no records; the median, the average and "
     "the total density are not a number; fix: give each line a name, a population "
     "and an area\n"},
};

// All of these inputs are in memory at once; readEdgeCases repeats the whitespace and line-end
// checks where the input is cut between two reads.
TEST(ReadCountries, SeparatesFieldsByAnyWhitespace) { expectReads(whitespaceCases); }

// A warning as its decision makes it: its kind, line, first quoted text, field and facts.
struct Decided {
  // Names the kind itself, so this table does not change when only the wording of a warning does;
  // the tables of Case rows hold the wording.
  WarningKind kind;
  // Counted from 1; 0 marks a warning about the file as a whole, as recordsNotRead is.
  std::int64_t line;
  // Compared with the first of the warning's quoted texts, before any escaping or quoting. It is
  // empty for kinds that quote nothing from the file, such as zeroArea and negativeArea.
  const char* text;
  // Warnings that are not about one number field, such as nameShortened, carry Field::population
  // here, and since the test compares the field for each warning, a new row has to give that value
  // too.
  Field field;
  // Numbers whose meaning depends on the kind: the value read for numberGlued (2 for "2km2"), the
  // bytes kept for nameShortened (31), the population for zeroArea (7). Elements that a row leaves
  // out are zero, and the zeros are compared as well.
  std::int64_t facts[2];
  // True for the warning that ended the reading. A glued number alone does not set it: "2km2" is
  // read as 2 and the reading goes on to "km2", whose warning is the one that stops.
  bool stopped = false;
  // The records kept when the reading stopped; it stays 0 for warnings that did not stop it,
  // whatever had been read by then.
  int count = 0;
};

// One input and the warnings it must give, in the order they are decided. The records read are
// left out of it, as the tables of Case rows check those.
struct DecisionCase {
  const char* label;
  std::string input;
  std::vector<Decided> warnings;
};

// A glued number makes two warnings: "A 1 2km2" is kept as the record A 1 2, and then "km2" starts
// a next record that has no population, which stops the reading with one record kept. A name of 32
// bytes is cut to 31 and the record goes on being read, so its negative area is warned of too. In
// the row of other digits EF BC 91 is the fullwidth digit one, U+FF11, and the facts are U+FF10
// and U+FF19, the ends of the range of fullwidth digits. In the last row the fact is U+202F, the
// narrow no-break space that stands between the digits.
const DecisionCase decisionCases[] = {
    // Records that are read.
    {"glued area",
     "A 1 2km2\n",
     {{WarningKind::numberGlued, 1, "2km2", Field::area, {2}, 0, 0},
      {WarningKind::restOfNumber, 1, "km2", Field::population, {}, true, 1}}},
    {"grouped area",
     "A 84480000 357,588\n",
     {{WarningKind::numberGrouped, 1, "357,588", Field::area, {357}},
      {WarningKind::restOfNumber, 1, ",588", Field::population, {}, true, 1}}},
    {"negative area and a long name",
     "Saint_Vincent_and_the_Grenadines 1 -2\n",
     {{WarningKind::nameShortened, 1, "Saint_Vincent_and_the_Grenadine", Field::population, {31}},
      {WarningKind::negativeArea, 1, "", Field::population, {-2}}}},
    {"zero area", "A 7 0\n", {{WarningKind::zeroArea, 1, "", Field::population, {7}, 0, 0}}},
    {"commented record",
     "#A 1 2\n",
     {{WarningKind::commentedRecord, 1, "#A", Field::population, {}, 0, 0}}},
    // What stops the reading.
    {"not a number",
     "A 1 2\nB x 3\n",
     {{WarningKind::notANumber, 2, "x", Field::population, {}, true, 1}}},
    {"input ends", "A 1 2\nB", {{WarningKind::inputEnds, 2, "B", Field::population, {}, true, 1}}},
    {"area missing",
     "A 1 2\nB 3\n",
     {{WarningKind::areaMissing, 2, "B", Field::population, {}, true, 1}}},
    {"header in another order",
     "Country Area Population\nA 1 2\n",
     {{WarningKind::headerOrder, 1, "Country Area Population", Field::population, {1, 3}, true, 0},
      {WarningKind::recordsNotRead, 0, "", Field::population, {1}, false, 0}}},
    {"other digits",
     "A \xef\xbc\x91 2\n",
     {{WarningKind::otherDigits, 1, "\xef\xbc\x91", Field::population, {0xff10, 0xff19}, true, 0}}},
    {"a space in a number",
     "A 1\xe2\x80\xaf"
     "000 2\n",
     {{WarningKind::spaceInNumber,
       1,
       "1\xe2\x80\xaf"
       "000",
       Field::population,
       {0x202f},
       true}}},
};

// Passes a Warnings list where the other tests pass a stream, and so sees each warning before it
// is put into words. A failure here points to the decision, while a failure only in the text
// tables points to the wording.
TEST(ReadCountries, DecidesEachWarningAsAValue) {
  for (const DecisionCase& c : decisionCases) {
    std::istringstream in(c.input);
    Country countries[MAX_COUNTRIES];
    int count = 0;
    Warnings warnings;
    readCountries(in, countries, count, warnings);
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.input);
    // An ASSERT, because the loop below uses the same index for both lists; with fewer expected
    // than given it would read past the end of c.warnings.
    ASSERT_EQ(warnings.size(), c.warnings.size()) << row;
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      const Warning& got = warnings[i];
      const Decided& want = c.warnings[i];
      EXPECT_EQ(got.kind, want.kind) << row << ", warning " << i;
      EXPECT_EQ(got.line, want.line) << row << ", warning " << i;
      EXPECT_EQ(got.texts[0].text, want.text) << row << ", warning " << i;
      // Compared for every kind, including those whose text names no field.
      EXPECT_EQ(got.field, want.field) << row << ", warning " << i;
      EXPECT_EQ(got.facts[0], want.facts[0]) << row << ", warning " << i;
      EXPECT_EQ(got.facts[1], want.facts[1]) << row << ", warning " << i;
      // The effect tells what the warning did to the reading: whether it ended there, and with how
      // many records.
      EXPECT_EQ(got.effect.stopped, want.stopped) << row << ", warning " << i;
      EXPECT_EQ(got.effect.count, want.count) << row << ", warning " << i;
    }
  }
}

// Densities follow from the numbers as they were read and not as written: "377975km2" is read as
// 377975, and 124500000 / 377975 = 329.387. The rest of a glued word becomes the next field. In
// "Alpha 12x 5" the population is 12 and the area is then "x", so no record is made. In "Alpha 10
// 2x5 1 1" the rest "x5" begins a record of its own that reads well, so there is one warning and
// no stop. In "Alpha 1-2 3" the area is -2, and the 3 is left over as a name.
const Case numberCases[] = {
    // Signs; a number is the longest decimal prefix and the rest is the next field.
    {"signs", "Alpha +10 2\nBravo -100 10\n", "Bravo -100 10 -10; Alpha 10 2 5",
     "density-report: lab1data1.txt:2: population -100 is negative; used as it "
     "is, in this record's density and in the total density; fix: write it without "
     "the sign if it is a slip\n"},
    {"leading zeros", "Alpha 007 2", "Alpha 7 2 3.5", ""},
    {"rest is a record", "Alpha 10 2x5 1 1", "x5 1 1 1; Alpha 10 2 5",
     "density-report: lab1data1.txt:1: area \"2x5\" is not a whole number; read "
     "as 2; fix: write it in digits 0-9 alone\n"},
    {"rest is no number", "Alpha 12x 5\n", "",
     "density-report: lab1data1.txt:1: population \"12x\" is not a whole number; "
     "read as 12; fix: write it in digits 0-9 alone\n"
     "density-report: lab1data1.txt:1: area \"x\" is not a number; reading stopped "
     "after 0 records; fix: write it in digits 0-9, or remove the line\n"},
    // Only + and - are signs.
    {"parenthesis", "Alpha (5 1", "",
     "density-report: lab1data1.txt:1: line \"Alpha (5 1\" seems a header or "
     "a title, but the file has no header line; reading stopped after 0 records; "
     "fix: sed -i.bak 1d lab1data1.txt\n"},
    {"thousands separator", "Alpha 1,000 5", "",
     "density-report: lab1data1.txt:1: line \"Alpha 1,000 5\" holds numbers written "
     "in groups of digits; reading stopped after 0 records; fix: mv lab1data1.txt "
     "data.txt && density-report-import data.txt > lab1data1.txt\n"},
    // A number glued to more text is read as its digits, the rest starting the next field, and
    // said so on the line where its record begins.
    {"decimal", "Monaco 36000 2.02\nNigeria 223800000 923768\n", "Monaco 36000 2 18000",
     "density-report: lab1data1.txt:1: area \"2.02\" is not a whole number; read "
     "as 2; fix: write it in digits 0-9 alone\n"
     "density-report: lab1data1.txt:1: word \".02\" is the rest of the number "
     "before it; reading stopped after 1 record; fix: write that number in digits "
     "0-9 alone\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n"},
    {"thousands", "Germany 84480000 357,588\nFrance 68000000 551695\n",
     "Germany 84480000 357 236639",
     "density-report: lab1data1.txt:1: area \"357,588\" groups its digits with "
     "a thousands separator; read as 357; fix: mv lab1data1.txt data.txt && density-report-import "
     "data.txt > lab1data1.txt\n"
     "density-report: lab1data1.txt:1: word \",588\" is the rest of the number "
     "before it; reading stopped after 1 record; fix: write that number in digits "
     "0-9 alone\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n"},
    {"unit", "Japan 124500000 377975km2\n", "Japan 124500000 377975 329.387",
     "density-report: lab1data1.txt:1: area \"377975km2\" is not a whole number; "
     "read as 377975; fix: write it in digits 0-9 alone\n"
     "density-report: lab1data1.txt:1: word \"km2\" is the rest of the number "
     "before it; reading stopped after 1 record; fix: write that number in digits "
     "0-9 alone\n"},
    {"fraction", "Vatican_City 800 0.49\n", "Vatican_City 800 0 0",
     "density-report: lab1data1.txt:1: area \"0.49\" is not a whole number; read "
     "as 0; fix: write it in digits 0-9 alone\n"
     "density-report: lab1data1.txt:1: area 0 with a population of 800; this "
     "record's density is shown as 0.00, and its population counts in the total "
     "density without an area; fix: write the real area\n"
     "density-report: lab1data1.txt:1: word \".49\" is the rest of the number "
     "before it; reading stopped after 1 record; fix: write that number in digits "
     "0-9 alone\n"},
    // The rest of a glued word may itself start with a number.
    {"rest is a number", "Alpha 1-2 3", "Alpha 1 -2 0",
     "density-report: lab1data1.txt:1: population \"1-2\" is not a whole number; "
     "read as 1; fix: write it in digits 0-9 alone\n"
     "density-report: lab1data1.txt:1: area -2 is negative; this record's density "
     "is shown as 0.00, and the area is subtracted from the total density's sum "
     "of areas; fix: write it without the sign if it is a slip\n"
     "density-report: lab1data1.txt:1: name \"3\" is a number; a record before "
     "it seems to have more or fewer than three fields; fix: give each line a "
     "name, a population and an area\n"
     "density-report: lab1data1.txt:1: word \"3\" is the rest of the number before "
     "it; reading stopped after 1 record; fix: write that number in digits 0-9 "
     "alone\n"},
    // A glued word of more than 40 bytes is quoted cut; all of its rest is read.
    {"long glued word", "Alpha 1 2" + std::string(50, 'x'), "Alpha 1 2 0.5",
     "density-report: lab1data1.txt:1: area \"2xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... "
     "is not a whole number; read as 2; fix: write it in digits 0-9 alone\n"
     "density-report: lab1data1.txt:1: word \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... "
     "is the rest of the number before it; reading stopped after 1 record; fix: "
     "write that number in digits 0-9 alone\n"},
    // The 32-bit range.
    {"range ends", "Alpha 2147483647 1\nBravo -2147483648 1",
     "Bravo -2147483648 1 -2.14748e+09; Alpha 2147483647 1 2.14748e+09",
     "density-report: lab1data1.txt:2: population -2147483648 is negative; used "
     "as it is, in this record's density and in the total density; fix: write "
     "it without the sign if it is a slip\n"},
    {"one past the top", "Alpha 2147483648 1", "",
     "density-report: lab1data1.txt:1: population \"2147483648\" is outside the "
     "32-bit range of -2147483648 to 2147483647; reading stopped after 0 records; "
     "fix: write the column in a larger unit, so that it fits\n"},
    {"one past the bottom", "Alpha 1 -2147483649", "",
     "density-report: lab1data1.txt:1: area \"-2147483649\" is outside the 32-bit "
     "range of -2147483648 to 2147483647; reading stopped after 0 records; fix: "
     "write the column in a larger unit, so that it fits\n"},
    {"many digits", "Alpha 1 " + std::string(60, '9') + "x", "",
     "density-report: lab1data1.txt:1: area \"9999999999999999999999999999999999999999\"... "
     "is outside the 32-bit range of -2147483648 to 2147483647; reading stopped "
     "after 0 records; fix: write the column in a larger unit, so that it fits\n"},
    {"too large and glued", "Alpha 2147483648x 1", "",
     "density-report: lab1data1.txt:1: population \"2147483648x\" is outside "
     "the 32-bit range of -2147483648 to 2147483647; reading stopped after 0 "
     "records; fix: write the column in a larger unit, so that it fits\n"},
};

// The rows at the ends of the 32-bit range come in pairs: 2147483647 and -2147483648 are read, and
// the next number beyond each stops the reading instead of being clamped. The range is judged
// before the glued text, so "2147483648x" gives only the warning about the range.
TEST(ReadCountries, ReadsNumbersAsTheirLeadingDigitsAndWarnsOfTheRest) { expectReads(numberCases); }

// "Germany 84 480 000 357 588" has six words and is therefore read as two records: Germany 84 480
// with density 0.175, and "000" 357 588 with density 0.607143. Six being a multiple of three,
// France starts a record again. Whether a name is a number is judged on the whole word and not on
// the 31 bytes kept: 31 digits followed by "x" leave a stored name of digits only, yet bring no
// such warning, while 40 digits do. A lone "-" and "5a" are names like others.
const Case outOfStepCases[] = {
    // A name that is a whole number means the fields fell out of step; the record is kept.
    {"spaces in numbers", "Germany 84 480 000 357 588\nFrance 68000000 551695\n",
     "Germany 84 480 0.175; 000 357 588 0.607143; France 68000000 551695 123.257",
     "density-report: lab1data1.txt:1: name \"000\" is a number; a record before "
     "it seems to have more or fewer than three fields; fix: give each line a "
     "name, a population and an area\n"
     "density-report: lab1data1.txt:1: name \"000\" is a number on the line of "
     "the record before it; the line's numbers seem written in groups of digits "
     "split by spaces, and are read as records; fix: mv lab1data1.txt data.txt "
     "&& density-report-import data.txt > lab1data1.txt\n"},
    {"signs", "-0 1 1\n+5 2 1\n- 3 1\n5a 4 1\n", "-0 1 1 1; +5 2 1 2; - 3 1 3; 5a 4 1 4",
     at(1) + "name \"-0\"" + outOfStep + at(2) + "name \"+5\"" + outOfStep},
    // Only a whole word of digits is a number, however long.
    {"long number", std::string(40, '7') + " 1 1", std::string(31, '7') + " 1 1 1",
     "density-report: lab1data1.txt:1: name \"7777777777777777777777777777777\"... "
     "is a number; a record before it seems to have more or fewer than three "
     "fields; fix: give each line a name, a population and an area\n"
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"7777777777777777777777777777777\"; fix: write the name in fewer bytes\n"},
    {"31 digits then text", std::string(31, '1') + "x 1 1", std::string(31, '1') + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"1111111111111111111111111111111\"; fix: write the name in fewer bytes\n"},
    {"digits around letters", "1" + a(30) + "5 1 1", "1" + a(30) + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"1aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"; fix: write the name in fewer bytes\n"},
};

// The records concerned stay in the expected lists, since this warning never drops a record or
// ends the reading by itself.
TEST(ReadCountries, WarnsOfANameThatIsANumber) { expectReads(outOfStepCases); }

const Case byteOrderMarkCases[] = {
    // A byte-order mark is skipped at the very start only.
    {"at the start",
     "\xEF\xBB\xBF"
     "China 1412000000 9597000\n",
     "China 1412000000 9597000 147.129", ""},
    {"then whitespace", "\xEF\xBB\xBF \n\tChina 1 1", "China 1 1 1", ""},
    {"later",
     "Alpha 1 1\n\xEF\xBB\xBF"
     "Bravo 2 1",
     "Alpha 1 1 1; \xEF\xBB\xBF"
     "Bravo 2 1 2",
     "density-report: lab1data1.txt:2: name \"\\xef\\xbb\\xbfBravo\" holds control "
     "or invisible characters; on a terminal each is shown as a question mark; "
     "fix: remove them from the name\n"},
    // A partial mark is a name that is not UTF-8, as is each later one.
    {"partial", "\xEF\xBBX 1 1\n\xEF 2 1", "\xEF\xBBX 1 1 1; \xEF 2 1 2",
     notUtf8On(1, "\\xef\\xbbX") + notUtf8On(2, "\\xef")},
    {"then a glued number",
     "\xEF\xBB\xBF"
     "Alpha 1 2x",
     "Alpha 1 2 0.5",
     "density-report: lab1data1.txt:1: area \"2x\" is not a whole number; read "
     "as 2; fix: write it in digits 0-9 alone\n"
     "density-report: lab1data1.txt:1: word \"x\" is the rest of the number before "
     "it; reading stopped after 1 record; fix: write that number in digits 0-9 "
     "alone\n"},
};

// Each row gets a stream of its own from readText, so the start of its input is the start of a
// file.
TEST(ReadCountries, SkipsAByteOrderMarkAtTheStartOnly) { expectReads(byteOrderMarkCases); }

const Case lineCases[] = {
    // A return, a line feed, and a return and line feed each end one line; a tab ends none.
    {"lone returns", "A 1 1\rB x 1\r", "A 1 1 1",
     "density-report: lab1data1.txt:2: population \"x\" is not a number; reading "
     "stopped after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    {"mixed ends", "A 1 1\r\nB 1 1\rC 1 1\nD 1 1\n\rE x 1", "D 1 1 1; C 1 1 1; B 1 1 1; A 1 1 1",
     "density-report: lab1data1.txt:6: population \"x\" is not a number; reading "
     "stopped after 4 records; fix: write it in digits 0-9, or remove the line\n"},
    {"tab", "A\t1 1\nB x 1", "A 1 1 1",
     "density-report: lab1data1.txt:2: population \"x\" is not a number; reading "
     "stopped after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    // Whitespace before a line end.
    {"space before the end", "A 1 1 \nB x 1", "A 1 1 1",
     "density-report: lab1data1.txt:2: population \"x\" is not a number; reading "
     "stopped after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    {"tab before crlf", "A 1 1\t\r\n \r\nB x 1", "A 1 1 1",
     "density-report: lab1data1.txt:3: population \"x\" is not a number; reading "
     "stopped after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    {"fields on lines of their own", "Alpha\n10\n2\nBravo\n\nx", "Alpha 10 2 5",
     "density-report: lab1data1.txt:4: population \"x\" is not a number; reading "
     "stopped after 1 record; fix: write it in digits 0-9, or remove the line\n"},
};

// A line number can only be seen in a warning, which is why each input here ends with a record
// whose population is no number.
TEST(ReadCountries, CountsLinesForWarnings) { expectReads(lineCases); }

const Case stopCases[] = {
    {"lone plus", "Alpha 10 2\nBravo + 3\n", "Alpha 10 2 5",
     "density-report: lab1data1.txt:2: population \"+\" is not a number; reading "
     "stopped after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    {"minus then letter", "Alpha 10 2\nBravo -x 3\n", "Alpha 10 2 5",
     "density-report: lab1data1.txt:2: population \"-x\" is not a number; reading "
     "stopped after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    {"word", "Alpha ten 2\nBravo 30 3\n", "",
     "density-report: lab1data1.txt:1: line \"Alpha ten 2\" seems a header or "
     "a title, but the file has no header line; reading stopped after 0 records; "
     "fix: sed -i.bak 1d lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n"},
    // A record cut short by the end of the input.
    {"no area", "Alpha 10 2\nBravo 30", "Alpha 10 2 5",
     "density-report: lab1data1.txt:2: line ends after the population of \"Bravo\", "
     "and the area is missing; reading stopped after 1 record; fix: add the area "
     "at the end of the line\n"},
    {"no population", "Alpha 10 2\n\nBravo\n", "Alpha 10 2 5",
     "density-report: lab1data1.txt:3: input ends before the population of \"Bravo\"; "
     "reading stopped after 1 record; fix: add the population at the end of the "
     "file\n"},
    {"long name alone", std::string(40, 'N'), "",
     "density-report: lab1data1.txt:1: input ends before the population of "
     "\"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\"...; "
     "reading stopped after 0 records; fix: add the population at the end of "
     "the file\n"},
    // An area of zero or below gives density 0.
    {"area not positive", "Alpha 10 0\nBravo 10 -5\nCharlie 10 2",
     "Bravo 10 -5 0; Alpha 10 0 0; Charlie 10 2 5",
     "density-report: lab1data1.txt:1: area 0 with a population of 10; this record's "
     "density is shown as 0.00, and its population counts in the total density "
     "without an area; fix: write the real area\n"
     "density-report: lab1data1.txt:2: area -5 is negative; this record's density "
     "is shown as 0.00, and the area is subtracted from the total density's sum "
     "of areas; fix: write it without the sign if it is a slip\n"},
};

// Records read before the stop are kept and sorted as usual; the record that stopped the reading
// adds nothing to the list.
TEST(ReadCountries, StopsAtARecordItCannotRead) { expectReads(stopCases); }

const Case causeCases[] = {
    // Commas or semicolons in the name: a CSV file, with or without its header.
    {"csv header", "Country,Population,Area (km2)\nAlbania,2866376,28748\n", "",
     "density-report: lab1data1.txt:1: line \"Country,Population,Area (km2)\" "
     "seems a header or a title, but the file has no header line; reading stopped after "
     "0 records; fix: sed -i.bak 1d lab1data1.txt\n"
     "density-report: lab1data1.txt:2: name \"Albania,2866376,28748\" holds commas "
     "or semicolons, but fields are separated by whitespace; the line was not "
     "read; fix: sed -i.bak 's/[,;]/ /g' lab1data1.txt\n"},
    {"csv records", "Albania,2866376,28748\nAlgeria,42228429,2381741\n", "",
     "density-report: lab1data1.txt:1: name \"Albania,2866376,28748\" holds commas "
     "or semicolons, but fields are separated by whitespace; reading stopped "
     "after 0 records; the same on 1 more line: 2; fix: sed -i.bak 's/[,;]/ /g' "
     "lab1data1.txt\n"},
    {"semicolons", "Albania 1 2\nAlgeria;42228429;2381741\n", "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: name \"Algeria;42228429;2381741\" holds "
     "commas or semicolons, but fields are separated by whitespace; reading stopped "
     "after 1 record; fix: sed -i.bak 's/[,;]/ /g' lab1data1.txt\n"},
    // A name that begins with '#' stops as a comment; a record that reads is data.
    {"comment", "# countries of 2018\nAlbania 1 2\n", "",
     "density-report: lab1data1.txt:1: word \"#\" begins with \"#\", but the "
     "file has no comments; reading stopped after 0 records; fix: sed -i.bak "
     "'s/[[:space:]]*#.*//' lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n"},
    {"hash in a name that reads", "#name 1 2\n", "#name 1 2 0.5",
     "density-report: lab1data1.txt:1: name \"#name\" begins with \"#\", but "
     "the file has no comments; the record seems commented out, and is reported "
     "with the \"#\" in its name; fix: remove the \"#\" to keep the record, or "
     "the line to drop it\n"},
    // A name with spaces: a population without digits on a line that ends with two numbers.
    {"two words", "Albania 1 2\nAmerican Samoa 55465 199\n", "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: name \"American Samoa\" seems to hold "
     "spaces, which separate fields; reading stopped after 1 record; fix: awk "
     "'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ { n = $1; for "
     "(i = 2; i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), $NF; next "
     "} 1' lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n"},
    {"three words", "Bosnia and Herzegovina 3500000 51000", "",
     "density-report: lab1data1.txt:1: name \"Bosnia and Herzegovina\" seems "
     "to hold spaces, which separate fields; reading stopped after 0 records; "
     "fix: awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ { n "
     "= $1; for (i = 2; i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), "
     "$NF; next } 1' lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n"},
    {"a line that ends in one number", "Albania 1 2\nAmerican Samoa 55465\n", "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: population \"Samoa\" is not a number; "
     "reading stopped after 1 record; fix: write it in digits 0-9, or remove "
     "the line\n"},
    // The rest of a line is looked at up to its 16th word.
    {"as many words as are looked at", "Albania 1 2\nAn a b c d e f g h i j k l m n o 5 6\n",
     "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: population \"a\" is not a number; reading "
     "stopped after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    {"one word more", "Albania 1 2\nAn a b c d e f g h i j k l m n o p 5 6\n", "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: population \"a\" is not a number; reading "
     "stopped after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    {"a population with digits", "Albania 1 2\nSome Samoa2 5 6\n", "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: name \"Some Samoa2\" seems to hold spaces, "
     "which separate fields; reading stopped after 1 record; fix: awk 'NF > 3 "
     "&& $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ { n = $1; for (i = 2; "
     "i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), $NF; next } 1' lab1data1.txt "
     "> lab1data1.new && mv lab1data1.new lab1data1.txt\n"},
    // A header: the first record's line holds no number.
    {"header", "Country Population Area\nAlbania 1 2\n", "",
     "density-report: lab1data1.txt:1: line \"Country Population Area\" seems "
     "a header or a title, but the file has no header line; reading stopped after "
     "0 records; fix: sed -i.bak 1d lab1data1.txt\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n"},
    {"header with a number", "Country 2018 Area\nAlbania 1 2\n", "",
     "density-report: lab1data1.txt:1: area \"Area\" is not a number; reading "
     "stopped after 0 records; fix: write it in digits 0-9, or remove the line\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n"},
    {"not the first record", "Albania 1 2\nCountry Population Area\n", "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: population \"Population\" is not a number; "
     "reading stopped after 1 record; fix: write it in digits 0-9, or remove "
     "the line\n"},
    // A fourth field on a line, when each record so far began a line of its own.
    {"fourth field", "Albania 2866376 28748 km2\nAlgeria 42228429 2381741 km2\n",
     "Albania 2866376 28748 99.707",
     "density-report: lab1data1.txt:1: word \"km2\" is a fourth field, but a "
     "record is a name, a population and an area; reading stopped after 1 record; "
     "the same on 1 more line: 2; fix: awk 'NF > 3 { print $1, $2, $3; next } "
     "1' lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n"},
    {"fourth field at the end", "Albania 1 2\nAlgeria 3 4 x", "Albania 1 2 0.5; Algeria 3 4 0.75",
     "density-report: lab1data1.txt:2: word \"x\" is a fourth field, but a record "
     "is a name, a population and an area; reading stopped after 2 records; fix: "
     "awk 'NF > 3 { print $1, $2, $3; next } 1' lab1data1.txt > lab1data1.new "
     "&& mv lab1data1.new lab1data1.txt\n"},
    // Records that shared lines before: the stop is said as it was read.
    {"records that share lines", "A 1 2 B 3 4\nC 5 6 x\nD 7 8",
     "A 1 2 0.5; B 3 4 0.75; C 5 6 0.833333",
     "density-report: lab1data1.txt:2: population \"D\" is not a number; reading "
     "stopped after 3 records; fix: write it in digits 0-9, or remove the line\n"
     "density-report: lab1data1.txt: 1 more line looks like a record and was "
     "not read\n"},
    // UTF-16, with or without a byte-order mark, in either order; one warning and no record.
    {"little-endian mark",
     std::string("\xFF\xFE"
                 "A\0 \0"
                 "1\0",
                 8),
     "",
     "density-report: lab1data1.txt: the file is in UTF-16LE, not UTF-8; no record "
     "was read; fix: mv lab1data1.txt data.txt && density-report-import data.txt "
     "> lab1data1.txt\n"},
    {"big-endian mark",
     std::string("\xFE\xFF\0A\0 \0"
                 "1",
                 8),
     "",
     "density-report: lab1data1.txt: the file is in UTF-16BE, not UTF-8; no record "
     "was read; fix: mv lab1data1.txt data.txt && density-report-import data.txt "
     "> lab1data1.txt\n"},
    {"little-endian",
     std::string("A\0l\0 \0"
                 "1\0 \0"
                 "2\0\r\0\n\0B\0",
                 18),
     "",
     "density-report: lab1data1.txt: the file is in UTF-16LE, not UTF-8; no record "
     "was read; fix: mv lab1data1.txt data.txt && density-report-import data.txt "
     "> lab1data1.txt\n"},
    {"big-endian",
     std::string("\0A\0l\0 \0"
                 "1\0 \0"
                 "2\0\n",
                 12),
     "",
     "density-report: lab1data1.txt: the file is in UTF-16BE, not UTF-8; no record "
     "was read; fix: mv lab1data1.txt data.txt && density-report-import data.txt "
     "> lab1data1.txt\n"},
    {"UTF-8 mark, then UTF-16",
     std::string("\xEF\xBB\xBF"
                 "A\0 \0"
                 "1\0",
                 9),
     "",
     "density-report: lab1data1.txt: the file is in UTF-16LE, not UTF-8; no record "
     "was read; fix: mv lab1data1.txt data.txt && density-report-import data.txt "
     "> lab1data1.txt\n"},
    {"NULs not at every other byte", std::string("A\0\0B 1 2", 8), "A 1 2 0.5",
     "density-report: lab1data1.txt:1: name \"A\\x00\\x00B\" holds control or "
     "invisible characters; on a terminal each is shown as a question mark; fix: "
     "remove them from the name\n"},
};

// The expected texts hold the shell commands to the letter, so a change to a command or to its
// quoting has to be made in these rows too. In the last row the name is stored with its NULs, but
// describe writes it as a C string, which is why the list shows just "A".
TEST(ReadCountries, NamesTheLikelyCauseOfAStop) { expectReads(causeCases); }

// An area of zero or less gives density 0 whatever the population: -1 / -1 is shown as 0 and not
// as 1. The warning about a zero area belongs to a positive population only: "X 1 0" brings it,
// while "X -5 0" is warned of for its population alone and "X 0 0" not at all. A negative
// population over a positive area does count, as in -55465 / 199 = -278.719. Names with control
// bytes or bytes that are not UTF-8 are kept unchanged in the record; only the warning escapes
// them.
const Case figureCases[] = {
    // Values that make the figures wrong are warned of; a population of 0 is data.
    {"negative population", "Samoa -55465 199", "Samoa -55465 199 -278.719",
     "density-report: lab1data1.txt:1: population -55465 is negative; used as "
     "it is, in this record's density and in the total density; fix: write it "
     "without the sign if it is a slip\n"},
    {"negative area", "Australia 24982688 -7741220", "Australia 24982688 -7741220 0",
     "density-report: lab1data1.txt:1: area -7741220 is negative; this record's "
     "density is shown as 0.00, and the area is subtracted from the total density's "
     "sum of areas; fix: write it without the sign if it is a slip\n"},
    {"both negative", "X -1 -1", "X -1 -1 0",
     "density-report: lab1data1.txt:1: population -1 is negative; used as it "
     "is, in this record's density and in the total density; fix: write it without "
     "the sign if it is a slip\n"
     "density-report: lab1data1.txt:1: area -1 is negative; this record's density "
     "is shown as 0.00, and the area is subtracted from the total density's sum "
     "of areas; fix: write it without the sign if it is a slip\n"},
    {"zero area", "Algeria 42228429 0", "Algeria 42228429 0 0",
     "density-report: lab1data1.txt:1: area 0 with a population of 42228429; "
     "this record's density is shown as 0.00, and its population counts in the "
     "total density without an area; fix: write the real area\n"},
    {"zero area, population 1", "X 1 0", "X 1 0 0",
     "density-report: lab1data1.txt:1: area 0 with a population of 1; this record's density is "
     "shown as 0.00, and its population counts in the total density without an area; fix: "
     "write the real area\n"},
    {"zero area, negative population", "X -5 0", "X -5 0 0",
     "density-report: lab1data1.txt:1: population -5 is negative; used as it is, in this "
     "record's density and in the total density; fix: write it without the sign if it is a "
     "slip\n"},
    {"zero population", "Bouvet_Island 0 49", "Bouvet_Island 0 49 0", ""},
    {"nothing at all", "X 0 0", "X 0 0 0", ""},
    // Names that a terminal would not show as they are; each name that is not UTF-8.
    {"control bytes", "x\x1b[1A\x1b[2K 1 2", "x\x1b[1A\x1b[2K 1 2 0.5",
     "density-report: lab1data1.txt:1: name \"x\\x1b[1A\\x1b[2K\" holds control "
     "or invisible characters; on a terminal each is shown as a question mark; "
     "fix: remove them from the name\n"},
    {"invisible character", "x\xe2\x80\xa8y 1 2", "x\xe2\x80\xa8y 1 2 0.5",
     "density-report: lab1data1.txt:1: name \"x\\xe2\\x80\\xa8y\" holds control "
     "or invisible characters; on a terminal each is shown as a question mark; "
     "fix: remove them from the name\n"},
    {"latin-1", "C\xf4te_d'Ivoire 1 2\nS\xe3o_Tom\xe9 3 2\n",
     "C\xf4te_d'Ivoire 1 2 0.5; S\xe3o_Tom\xe9 3 2 1.5",
     notUtf8On(1, "C\\xf4te_d'Ivoire") + notUtf8On(2, "S\\xe3o_Tom\\xe9")},
};

// None of these inputs stops the reading. Each record is kept, so the warnings are the only sign
// that a figure may mislead.
TEST(ReadCountries, WarnsOfWhatMakesTheFiguresWrong) { expectReads(figureCases); }

const Case stopEdgeCases[] = {
    // The rest of a line after a stop: a last word, tabs, middle words that fill the quote.
    {"a line that ends in a word", "Albania 1 2\nSan Marino 1 x\n", "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: population \"Marino\" is not a number; reading stopped "
     "after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    {"tab-separated words", "Albania 1 2\nSan\tMarino\t1\t2\n", "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: name \"San Marino\" seems to hold spaces, which separate "
     "fields; reading stopped after 1 record; fix: awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF "
     "~ /^-?[0-9]+$/ { n = $1; for (i = 2; i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), "
     "$NF; next } 1' lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n"},
    {"middle words that fill the quote",
     "Albania 1 2\nAn abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij 5 6\n",
     "Albania 1 2 0.5",
     "density-report: lab1data1.txt:2: name \"An abcdefghij abcdefghij abcdefghij abcd\"... seems "
     "to hold spaces, which separate fields; joined as "
     "\"An_abcdefghij_abcdefghij_abcdefghij_abcd\"... it is longer than 31 bytes and is shown "
     "shortened; reading stopped after 1 record; fix: awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && "
     "$NF ~ /^-?[0-9]+$/ { n = $1; for (i = 2; i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - "
     "1), $NF; next } 1' lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n"},
    // A first line of words is a header or a title, whatever its first word.
    {"a name alone on its line", "Name\nx 1\n", "",
     "density-report: lab1data1.txt:1: line \"Name\" seems a header or a title, but the file has "
     "no header line; reading stopped after 0 records; fix: sed -i.bak 1d "
     "lab1data1.txt\ndensity-report: lab1data1.txt:2: line ends after the population of \"x\", and "
     "the area is missing; the line was not read; fix: add the area at the end of the line\n"},
    {"a name alone, then a word", "Name\nx\n", "",
     "density-report: lab1data1.txt:1: line \"Name\" seems a header or a title, but the file has "
     "no header line; reading stopped after 0 records; the same on 1 more line: 2; fix: sed -i.bak "
     "'1,2d' lab1data1.txt\n"},
    {"a first name of punctuation", "!x y z\n", "",
     "density-report: lab1data1.txt:1: line \"!x y z\" seems a header or a title, but the file has "
     "no header line; reading stopped after 0 records; fix: sed -i.bak 1d lab1data1.txt\n"},
    {"a first name of non-ASCII", "\xc3\x96sterreich y z\n", "",
     "density-report: lab1data1.txt:1: line \"\xc3\x96sterreich y z\" seems a header or a title, "
     "but the file has no header line; reading stopped after 0 records; fix: sed -i.bak 1d "
     "lab1data1.txt\n"},
    {"a first line of NULs", std::string("\x00\x00\x00\x00\nAlpha 1 1\n", 15), "",
     "density-report: lab1data1.txt:1: line \"\\x00\\x00\\x00\\x00\" seems a header or a title, "
     "but the file has no header line; reading stopped after 0 records; fix: sed -i.bak 1d "
     "lab1data1.txt\ndensity-report: lab1data1.txt: 1 more line looks like a record and was not "
     "read\n"},
    {"partial mark, then NULs at every other byte",
     std::string("\xef\xbb"
                 "A\x00 \x00"
                 "1\x00",
                 8),
     "",
     "density-report: lab1data1.txt:1: line \"\\xef\\xbbA\\x00 \\x001\\x00\" seems a header or a "
     "title, but the file has no header line; reading stopped after 0 records; fix: sed -i.bak 1d "
     "lab1data1.txt\n"},
    {"UTF-16LE whose first line has no ASCII",
     std::string("\x95\x03\xbb\x03\n\x00"
                 "A\x00",
                 8),
     "",
     "density-report: lab1data1.txt:1: line holds control bytes, as binary data does; reading "
     "stopped after 0 records; the rest of the file was not looked at; fix: save the table as "
     "text, one record of name, population and area a line\n"},
    {"out of range on the first line", "Alpha 2147483648\n", "",
     "density-report: lab1data1.txt:1: population \"2147483648\" is outside the 32-bit range of "
     "-2147483648 to 2147483647; reading stopped after 0 records; fix: write the column in a "
     "larger unit, so that it fits\n"},
    {"a first name that is a signed number", "-5 x", "",
     "density-report: lab1data1.txt:1: name \"-5\" is a number; a record before it seems to have "
     "more or fewer than three fields; fix: give each line a name, a population and an "
     "area\ndensity-report: lab1data1.txt:1: population \"x\" is not a number; reading stopped "
     "after 0 records; fix: write it in digits 0-9, or remove the line\n"},
    {"a first name that starts with a digit", "5a x", "",
     "density-report: lab1data1.txt:1: population \"x\" is not a number; reading stopped after 0 "
     "records; fix: write it in digits 0-9, or remove the line\n"},
    {"a first name of 43 digits", "1111111111111111111111111111111111111111111 x", "",
     "density-report: lab1data1.txt:1: name \"1111111111111111111111111111111\"... is a number; a "
     "record before it seems to have more or fewer than three fields; fix: give each line a name, "
     "a population and an area\ndensity-report: lab1data1.txt:1: population \"x\" is not a number; "
     "reading stopped after 0 records; fix: write it in digits 0-9, or remove the line\n"},
    {"a first name of 44 digits", "11111111111111111111111111111111111111111111 x", "",
     "density-report: lab1data1.txt:1: name \"1111111111111111111111111111111\"... is a number; a "
     "record before it seems to have more or fewer than three fields; fix: give each line a name, "
     "a population and an area\ndensity-report: lab1data1.txt:1: population \"x\" is not a number; "
     "reading stopped after 0 records; fix: write it in digits 0-9, or remove the line\n"},
    // Later, a name of punctuation or non-ASCII is no cause of its own.
    {"a later name of punctuation", "Alpha 1 1\n!x y z\n", "Alpha 1 1 1",
     "density-report: lab1data1.txt:2: population \"y\" is not a number; reading stopped after 1 "
     "record; fix: write it in digits 0-9, or remove the line\n"},
    {"a later name of non-ASCII", "Alpha 1 1\n\xc3\x96x y z\n", "Alpha 1 1 1",
     "density-report: lab1data1.txt:2: population \"y\" is not a number; reading stopped after 1 "
     "record; fix: write it in digits 0-9, or remove the line\n"},
    // A number glued to the rest of a glued number.
    {"glued after glued", "A 1-2x 3 4", "A 1 -2 0; x 3 4 0.75",
     "density-report: lab1data1.txt:1: population \"1-2x\" is not a whole number; read as 1; fix: "
     "write it in digits 0-9 alone\ndensity-report: lab1data1.txt:1: area \"-2x\" is not a whole "
     "number; read as -2; fix: write it in digits 0-9 alone\ndensity-report: lab1data1.txt:1: area "
     "-2 is negative; this record's density is shown as 0.00, and the area is subtracted from the "
     "total density's sum of areas; fix: write it without the sign if it is a slip\n"},
};

TEST(ReadCountries, NamesTheCauseOfAStopAtItsEdges) { expectReads(stopEdgeCases); }

// `text` `count` times.
std::string repeated(const std::string& text, int count) {
  // Appends one copy at a time; a count of 0 or less gives an empty string.
  std::string all;
  for (int i = 0; i < count; ++i) {
    all += text;
  }
  return all;
}

const std::string stoppedAtX =
    at(2) +
    "population \"x\" is not a number; reading stopped after 1 record; fix: write it in "
    "digits 0-9, or remove the line\n";
// Begins with a semicolon because it follows directly on "not looked at", and ends the line
// itself.
const std::string binaryFix =
    "; fix: save the table as text, one record of name, population and area a line\n";

const Case boundCases[] = {
    // Every byte after the stopping record's fields counts, blank lines and line ends too.
    {"blank lines", "A 1 1\nB x 1\n" + std::string(2 << 20, '\n'), "A 1 1 1",
     stoppedAtX + at(1048576) +
         "the rest of the file was not looked at; the look after a stop ends after 1048576 "
         "bytes\n"},
    {"records with CR LF", "A 1 1\nB x 1\n" + repeated("A 1 1\r\n", 150000), "A 1 1 1",
     stoppedAtX +
         "density-report: lab1data1.txt: 149796 more lines look like records and were not "
         "read\n" +
         at(149799) +
         "the rest of the file was not looked at; the look after a stop ends after 1048576 "
         "bytes\n"},
    // Binary data on the stopping line, or on the line of one of its fields, is said as such.
    {"an executable's start",
     std::string("\x7f"
                 "ELF\x02\x01\x01\x00\x00 x\n",
                 13),
     "",
     at(1) +
         "line holds control bytes, as binary data does; reading stopped after 0 records; the "
         "rest of the file was not looked at" +
         binaryFix},
    {"a field on the next line", "A 1 1\nB 1\n\x01\x02 1 1\nC 1 1\n", "A 1 1 1",
     at(3) +
         "line holds control bytes, as binary data does; reading stopped after 1 record; the "
         "rest of the file was not looked at" +
         binaryFix},
    // Binary data after the stop ends the look, after what was found before it.
    {"after other mistakes", "A 1 1\nB 1 1 1\nC,1,1\nD 1 1\nE\x01 1 1\n", "B 1 1 1; A 1 1 1",
     at(2) +
         "word \"1\" is a fourth field, but a record is a name, a population and an area; "
         "reading stopped after 2 records; fix: awk 'NF > 3 { print $1, $2, $3; next } 1' "
         "lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n" +
         at(3) +
         "name \"C,1,1\" holds commas or semicolons, but fields are separated by "
         "whitespace; the line was not read; fix: sed -i.bak 's/[,;]/ /g' lab1data1.txt\n" +
         at(5) +
         "line holds control bytes, as binary data does; the rest of the file was not "
         "looked at" +
         binaryFix +
         "density-report: lab1data1.txt: 1 more line looks like a record and was not read\n"},
    // After a stop told by its field, the lines that are no record are said and counted too.
    {"lines of no record after a field's stop", "A 1 1\nB x 1\nfoo bar baz\nC y 2\nqux\n",
     "A 1 1 1",
     stoppedAtX + at(3) +
         "line \"foo bar baz\" is not a record of a name, a population and an area; the line was "
         "not read; the same on 2 more lines: 4, 5; fix: write it as one, or remove the line\n"},
    // A stopping record across lines: the look goes on after the line of its last field.
    {"a record across lines", "A 1 1\nB\n5\n\n\nC 1 1\nD,1,1\nE 1 1 1\n", "A 1 1 1",
     at(2) +
         "area \"C\" is not a number; reading stopped after 1 record; fix: write it in digits "
         "0-9, or remove the line\n" +
         at(7) +
         "name \"D,1,1\" holds commas or semicolons, but fields are separated by "
         "whitespace; the line was not read; fix: sed -i.bak 's/[,;]/ /g' lab1data1.txt\n" +
         at(8) +
         "word \"1\" is a fourth field, but a record is a name, a population and an area; "
         "the line was not read; fix: awk 'NF > 3 { print $1, $2, $3; next } 1' "
         "lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n"
         "density-report: lab1data1.txt: 1 more line looks like a record and was not "
         "read\n"},
    // Records out of step earlier in the file leave the cause of a stop on a line of its own.
    {"a glued number before", "A 2 1km2 1 1\nB 2 2\nC 5\n", "km2 1 1 1; B 2 2 1; A 2 1 2",
     at(1) +
         "area \"1km2\" is not a whole number; read as 1; fix: write it in digits 0-9 "
         "alone\n" +
         at(3) +
         "line ends after the population of \"C\", and the area is missing; reading "
         "stopped after 3 records; fix: add the area at the end of the line\n"},
    // A header is the run of header lines at the top: no fix deletes a line below it.
    {"a header-like line below CSV", "A,1,2\nCountry Population Area\nB,1,2\n", "",
     at(1) +
         "name \"A,1,2\" holds commas or semicolons, but fields are separated by whitespace; "
         "reading stopped after 0 records; the same on 1 more line: 3; fix: sed -i.bak "
         "'s/[,;]/ /g' lab1data1.txt\n" +
         at(2) +
         "line \"Country Population Area\" is not a record of a "
         "name, a population and an area; the line was not read; fix: write it as one, or "
         "remove the line\n"},
    {"a long CSV word is no heading",
     "South_Georgia_and_the_South_Sandwich_Islands,30,3903\nChad,1,2\n", "",
     at(1) +
         "population \"Chad,1,2\" is not a number; reading stopped after 0 records; fix: "
         "write it in digits 0-9, or remove the line\n" +
         at(2) +
         "name \"Chad,1,2\" holds commas or semicolons, but fields are separated by "
         "whitespace; the line was not read; fix: sed -i.bak 's/[,;]/ /g' lab1data1.txt\n"},
    // CSV that the converter mends: its header is the converter's to read, not deleted first.
    {"a header above quoted CSV",
     "Country,Population,Area\n\"Korea, South\",51780579,100210\nChad,1,2\n", "",
     at(1) + "line \"Country,Population,Area\" is CSV with quoted fields or names with spaces, "
             "which no single command mends safely; reading stopped after 0 records; the same on "
             "2 more lines: 2, 3; fix: mv lab1data1.txt data.csv && density-report-import "
             "data.csv > lab1data1.txt\n"},
    // One shape, one cause, on every line of it.
    {"a fourth field with a comma", "A 1 1 a,b\nB 2 2 a,b\n", "A 1 1 1",
     at(1) + "word \"a,b\" is a fourth field, but a record is a name, a population and an area; "
             "reading stopped after 1 record; the same on 1 more line: 2; fix: awk 'NF > 3 { "
             "print $1, $2, $3; next } 1' lab1data1.txt > lab1data1.new && mv lab1data1.new "
             "lab1data1.txt\n"},
    {"CSV with spaces after its commas", "Albania, 2866376, 28748\nB, 1, 2\n", "",
     at(1) + "name \"Albania,\" holds commas or semicolons, but fields are separated by "
             "whitespace; reading stopped after 0 records; the same on 1 more line: 2; fix: sed "
             "-i.bak 's/[,;]/ /g' lab1data1.txt\n"},
    // The lines of a mistake: the first five after the quoted one, then "...".
    {"quoted and plain CSV, interleaved", repeated("\"A\",1,2\nB,1,2\n", 8), "",
     at(1) + "line \"\\\"A\\\",1,2\" is CSV with quoted fields or names with spaces, which no "
             "single command mends safely; reading stopped after 0 records; the same on 15 more "
             "lines: 2, 3, 4, 5, 6, ...; fix: mv lab1data1.txt data.csv && density-report-import "
             "data.csv > lab1data1.txt\n"},
    // Numbers glued to more text after a stop at the rest of one: said once, with their lines.
    {"decimals on every line",
     "Albania 2866376 28748.5\nAlgeria 42228408 2381741.3\nChad 1 2\nChile 18729160 756626.9\n",
     "Albania 2866376 28748 99.707",
     at(1) +
         "area \"28748.5\" is not a whole number; read as 28748; fix: write it in digits 0-9 "
         "alone\n" +
         at(1) +
         "word \".5\" is the rest of the number before it; reading stopped after 1 "
         "record; the same on 2 more lines: 2, 4; fix: write that number in digits 0-9 "
         "alone\n"
         "density-report: lab1data1.txt: 1 more line looks like a record and was not "
         "read\n"},
    {"a footnote after a field's stop", "A 1246700[5] 3\nB 5 6[a]\n", "",
     at(1) +
         "population \"1246700[5]\" is not a whole number; read as 1246700; fix: write it "
         "in digits 0-9 alone\n" +
         at(1) +
         "area \"[5]\" is not a number; reading stopped after 0 records; fix: write it in "
         "digits 0-9, or remove the line\n" +
         at(2) +
         "area \"6[a]\" is not a whole number; the line was not read; fix: write it in "
         "digits 0-9 alone\n"},
    // A name that never ends: past 1 MiB when it holds a control byte or a NUL.
    {"an endless name of NULs", std::string((1 << 20) + 100, '\0'), "",
     at(1) + "word \"" + repeated("\\x00", 40) +
         "\"... goes on past 1048576 bytes without a "
         "space or a line end, as no record does; reading stopped after 0 records; the rest "
         "of the file was not looked at" +
         binaryFix},
};

TEST(ReadCountries, LooksWithinItsBoundAndTellsBinaryData) { expectReads(boundCases); }

// The cut falls after 40 bytes, but never inside a character: 39 letters and the two bytes C3 A9
// make 41, so the quote keeps the 39 letters. With FF in their place that byte counts as one by
// itself and is the 40th, so it is kept and written as \xff. Names are cut at 31 bytes instead:
// "Alpha", a NUL and 40 letters leave "Alpha", the NUL and 25 letters. The warning about the
// length shows that name only up to the NUL, the one about control characters shows it whole.
const Case quotingCases[] = {
    // File text in a warning is quoted with control bytes escaped and UTF-8 kept.
    {"controls and utf-8, a stop", "Alpha 1 \x01\"\\\xc3\xa9~\x7f", "",
     "density-report: lab1data1.txt:1: line holds control bytes, as binary data does; reading "
     "stopped after 0 records; the rest of the file was not looked at; fix: save the table as "
     "text, one record of name, population and area a line\n"},
    {"controls and utf-8, a name", "\x01\"\\\xc3\xa9~\x7f 1 1\n", "\x01\"\\\xc3\xa9~\x7f 1 1 1",
     "density-report: lab1data1.txt:1: name \"\\x01\\\"\\\\\xc3\xa9~\\x7f\" holds "
     "control or invisible characters; on a terminal each is shown as a question mark; fix: "
     "remove them from the name\n"},
    // A 40-byte cut inside a character leaves the whole character out.
    {"cut inside a character", "Alpha 1 " + std::string(39, 'x') + "\xc3\xa9", "",
     "density-report: lab1data1.txt:1: area \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... "
     "is not a number; reading stopped after 0 records; fix: write it in digits "
     "0-9, or remove the line\n"},
    // A malformed byte counts as one.
    {"malformed byte at the cut", "Alpha 1 " + std::string(39, 'x') + "\xffzz", "",
     "density-report: lab1data1.txt:1: area \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\\xff\"... "
     "is not a number; reading stopped after 0 records; fix: write it in digits "
     "0-9, or remove the line\n"},
    // A name holding a NUL is quoted up to it, as it is shown.
    {"nul in a long name", std::string("Alpha\0", 6) + std::string(40, 'x') + " 1 1", "Alpha 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"Alpha\"; fix: write the name in fewer bytes\n"
     "density-report: lab1data1.txt:1: name \"Alpha\\x00xxxxxxxxxxxxxxxxxxxxxxxxx\"... "
     "holds control or invisible characters; on a terminal each is shown as a "
     "question mark; fix: remove them from the name\n"},
    {"nul in a long name that stops", std::string("Alpha\0", 6) + std::string(40, 'x'), "",
     "density-report: lab1data1.txt:1: input ends before the population of "
     "\"Alpha\\x00xxxxxxxxxxxxxxxxxxxxxxxxx\"...; reading stopped after 0 records; fix: add the "
     "population at the end of the file\n"},
    // A NUL is quoted as \x00 in every warning, the name's as the others.
    {"nul in a name before the end", std::string("A 1 1\nB\0C", 9), "A 1 1 1",
     "density-report: lab1data1.txt:2: input ends before the population of \"B\\x00C\"; reading "
     "stopped after 1 record; fix: add the population at the end of the file\n"},
};

// Escapes count as the byte they stand for and not as the four characters printed, so a quote can
// be much longer on the screen than the limit on its bytes.
TEST(ReadCountries, QuotesFileTextSafelyAndCutAfter40Bytes) { expectReads(quotingCases); }

// In "Alpha 1x 2y" the population is read as 1, and its rest "x" is the next field and so the
// area, where the reading stops. The word "2y" is never taken as the area, which is why no warning
// about it is expected. In the first row the area is read as 5, so the record is complete with
// density 1 / 5 = 0.2 before the rest "x" stops the reading.
const Case orderOfWarningCases[] = {
    // Warnings about one record come in the order of the text they quote.
    {"name, then area", std::string(42, 'A') + " 1 5x", std::string(31, 'A') + " 1 5 0.2",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\"; fix: write the name in fewer bytes\n"
     "density-report: lab1data1.txt:1: area \"5x\" is not a whole number; read "
     "as 5; fix: write it in digits 0-9 alone\n"
     "density-report: lab1data1.txt:1: word \"x\" is the rest of the number before "
     "it; reading stopped after 1 record; fix: write that number in digits 0-9 "
     "alone\n"},
    {"population, then area", "Alpha 1x 2y", "",
     "density-report: lab1data1.txt:1: population \"1x\" is not a whole number; "
     "read as 1; fix: write it in digits 0-9 alone\n"
     "density-report: lab1data1.txt:1: area \"x\" is not a number; reading stopped "
     "after 0 records; fix: write it in digits 0-9, or remove the line\n"},
};

// The order is checked because expectReads compares the warnings as one string; the same lines in
// another order would fail.
TEST(ReadCountries, WarnsInFileOrder) { expectReads(orderOfWarningCases); }

// A name keeps at most 31 bytes. With 30 letters and C3 A9 the 31st byte would be a lone C3, so
// the character goes whole and 30 bytes stay. With 29 letters both bytes fit, and only the z after
// them is dropped. Bytes that form no character do not get that care: 30 letters and C0 keep the
// C0 as byte 31, and such a name is warned of twice, for its length and for not being UTF-8. The
// names of 15, 16 and 17 bytes are followed by a second record, which must not leak into the first
// one's name.
const Case nameCases[] = {
    // Names: 31 bytes fit; a longer word keeps 31 bytes, or fewer not to split a character.
    {"31 bytes", n31 + " 1 1", n31 + " 1 1 1", ""},
    // A name of a block or less, the rest of the block not its.
    {"15 bytes", a(15) + " 1 1\nBravo 2 1", a(15) + " 1 1 1; Bravo 2 1 2", ""},
    {"16 bytes", a(16) + " 1 1\nBravo 2 1", a(16) + " 1 1 1; Bravo 2 1 2", ""},
    {"17 bytes", a(17) + " 1 1\nBravo 2 1", a(17) + " 1 1 1; Bravo 2 1 2", ""},
    {"40 bytes", std::string(40, 'N') + " 1 1\nBravo 2 1", n31 + " 1 1 1; Bravo 2 1 2",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\"; fix: write the name in fewer bytes\n"},
    {"two bytes across", a(30) + "\xc3\xa9 1 1", a(30) + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"; fix: write the name in fewer bytes\n"},
    {"two bytes inside", a(29) + "\xc3\xa9z 1 1", a(29) + "\xc3\xa9 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xc3\xa9\"; fix: write the name in fewer "
     "bytes\n"},
    {"a real name",
     "Cura\xc3\xa7"
     "ao_Bonaire_Sint_Eustatius_and_Saba 1 1",
     "Cura\xc3\xa7"
     "ao_Bonaire_Sint_Eustatius 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"Cura\xc3\xa7"
     "ao_Bonaire_Sint_Eustatius\"; fix: write the name in fewer bytes\n"},
    {"three bytes across", a(29) + "\xe2\x82\xac 1 1", a(29) + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"; fix: write the name in fewer bytes\n"},
    // A character that the cut would split goes whole: four bytes (lead F0 or F3), three (lead
    // E0, E5 with a continuation byte ending in a set bit, EF); a whole one ending at byte 31 is
    // kept.
    {"four bytes across F0", a(28) + "\xf0\x9f\x98\x80 1 1", a(28) + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaa\"; fix: write the name in fewer bytes\n"},
    {"four bytes across F3", a(29) + "\xf3\xa0\x81\x81 1 1", a(29) + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"; fix: write the name in fewer bytes\n"},
    {"four bytes inside", a(27) + "\xf0\x9f\x98\x80z 1 1", a(27) + "\xf0\x9f\x98\x80 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaa\xf0\x9f\x98\x80\"; fix: write the name "
     "in fewer bytes\n"},
    {"three bytes across E0", a(29) + "\xe0\xa4\x95 1 1", a(29) + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"; fix: write the name in fewer bytes\n"},
    {"three bytes across EF", a(30) + "\xef\xbc\xa1 1 1", a(30) + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"; fix: write the name in fewer bytes\n"},
    {"three bytes across E5", a(29) + "\xe5\x9b\xbd 1 1", a(29) + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"; fix: write the name in fewer bytes\n"},
    {"three bytes inside", a(28) + "\xe2\x82\xacz 1 1", a(28) + "\xe2\x82\xac 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaa\xe2\x82\xac\"; fix: write the name in "
     "fewer bytes\n"},
    // Bytes that are no part of a well-formed character are cut like any other byte.
    {"C0 at the cut", a(30) + "\xc0zz 1 1", a(30) + "\xc0 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\xc0\"; fix: write the name in fewer "
     "bytes\n"
     "density-report: lab1data1.txt:1: name \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\xc0\"... "
     "is not UTF-8; the file may be in Latin-1 or Windows-1252, and names are "
     "written as read, with ? for such bytes on a terminal; fix: mv lab1data1.txt data.txt && "
     "density-report-import "
     "data.txt > lab1data1.txt\n"},
    {"lead without continuation", a(30) + "\xc3zz 1 1", a(30) + "\xc3 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\xc3\"; fix: write the name in fewer "
     "bytes\n"
     "density-report: lab1data1.txt:1: name \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\xc3\"... "
     "is not UTF-8; the file may be in Latin-1 or Windows-1252, and names are "
     "written as read, with ? for such bytes on a terminal; fix: mv lab1data1.txt data.txt && "
     "density-report-import "
     "data.txt > lab1data1.txt\n"},
    {"F0 without continuation", a(30) + "\xf0zz 1 1", a(30) + "\xf0 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\xf0\"; fix: write the name in fewer "
     "bytes\n"
     "density-report: lab1data1.txt:1: name \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\xf0\"... "
     "is not UTF-8; the file may be in Latin-1 or Windows-1252, and names are "
     "written as read, with ? for such bytes on a terminal; fix: mv lab1data1.txt data.txt && "
     "density-report-import "
     "data.txt > lab1data1.txt\n"},
    {"F0 with a wrong second byte", a(29) + "\xf0\x80z 1 1", a(29) + "\xf0\x80 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\xf0\\x80\"; fix: write the name in "
     "fewer bytes\n"
     "density-report: lab1data1.txt:1: name \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaa\\xf0\\x80\"... "
     "is not UTF-8; the file may be in Latin-1 or Windows-1252, and names are "
     "written as read, with ? for such bytes on a terminal; fix: mv lab1data1.txt data.txt && "
     "density-report-import "
     "data.txt > lab1data1.txt\n"},
    {"FF at the cut",
     std::string(30, 'x') + "\xff"
                            "b 1 1",
     std::string(30, 'x') + "\xff 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\\xff\"; fix: write the name in fewer "
     "bytes\n"
     "density-report: lab1data1.txt:1: name \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\\xff\"... "
     "is not UTF-8; the file may be in Latin-1 or Windows-1252, and names are "
     "written as read, with ? for such bytes on a terminal; fix: mv lab1data1.txt data.txt && "
     "density-report-import "
     "data.txt > lab1data1.txt\n"},
    {"stray continuation bytes", a(27) + "\x80\x80\x80\x80z 1 1", a(27) + "\x80\x80\x80\x80 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to \"aaaaaaaaaaaaaaaaaaaaaaaaaaa\\x80\\x80\\x80\\x80\"; fix: write the "
     "name in fewer bytes\n"
     "density-report: lab1data1.txt:1: name \"aaaaaaaaaaaaaaaaaaaaaaaaaaa\\x80\\x80\\x80\\x80\"... "
     "is not UTF-8; the file may be in Latin-1 or Windows-1252, and names are "
     "written as read, with ? for such bytes on a terminal; fix: mv lab1data1.txt data.txt && "
     "density-report-import "
     "data.txt > lab1data1.txt\n"},
    {"only continuation bytes", std::string(40, '\x80') + " 1 1",
     std::string(31, '\x80') + " 1 1 1",
     "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened "
     "to "
     "\"\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80"
     "\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\"; "
     "fix: write the name in fewer bytes\n"
     "density-report: lab1data1.txt:1: name "
     "\"\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80"
     "\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\"... "
     "is not UTF-8; the file may be in Latin-1 or Windows-1252, and names are "
     "written as read, with ? for such bytes on a terminal; fix: mv lab1data1.txt data.txt && "
     "density-report-import "
     "data.txt > lab1data1.txt\n"},
};

// A cut that left half a character would turn a well-formed name into one that is not UTF-8. The
// rows with whole characters expect the warning about the length alone, so a second warning would
// show such a cut.
TEST(ReadCountries, ShortensLongNamesWithoutSplittingACharacter) { expectReads(nameCases); }

// 1 / 3 and 2 / 6 are the same number and round to the same double, so Charlie and Delta tie
// although their records differ. C3 is greater than 'z' only when bytes are compared unsigned; as
// a signed char it would be negative and come last in its tie. For the identical names, X 10 2 is
// exchanged with Y 1 1, two places on, and so lands behind X 20 4, which it does not pass back
// because the two tie on density and name.
const Case orderCases[] = {
    // Equal densities, also 1/3 against 2/6: the greater name first.
    {"equal densities", "Alpha 200 20\nBravo 100 10\nCharlie 1 3\nDelta 2 6",
     "Delta 2 6 0.333333; Charlie 1 3 0.333333; Bravo 100 10 10; Alpha 200 20 10", ""},
    // Names compare as unsigned bytes, and a prefix is the lesser name.
    {"unsigned bytes", "zeta 1 1\n\xc3\xa9ta 1 1\nAl 1 1\nAlpha 1 1",
     "\xc3\xa9ta 1 1 1; zeta 1 1 1; Alpha 1 1 1; Al 1 1 1", ""},
    // Identical names end in the order the exchanges leave them, not the file's order.
    {"identical names", "X 10 2\nX 20 4\nY 1 1", "Y 1 1 1; X 20 4 5; X 10 2 5", ""},
    // Negative densities come before zero ones.
    {"negative first", "Alpha 5 0\nBravo -100 10\nCharlie 1 1",
     "Bravo -100 10 -10; Alpha 5 0 0; Charlie 1 1 1",
     "density-report: lab1data1.txt:1: area 0 with a population of 5; this record's "
     "density is shown as 0.00, and its population counts in the total density "
     "without an area; fix: write the real area\n"
     "density-report: lab1data1.txt:2: population -100 is negative; used as it "
     "is, in this record's density and in the total density; fix: write it without "
     "the sign if it is a slip\n"},
};

// Descending names within one density are deliberate in the expected lists; a sort that put equal
// densities in ascending order or left them in file order would fail here.
TEST(ReadCountries, OrdersByDensityThenByDescendingName) { expectReads(orderCases); }

// The exchange sort as written out in the contract of sortByDensity, to compare against.
void exchangeSort(Country countries[], int count) {
  // For a count of 0 the bound is -1 and for a count of 1 it is 0, so neither enters the loop.
  // After the pass for i, the record at i stays where it is.
  for (int i = 0; i < count - 1; ++i) {
    // Starts after i, since the records before it are already in their final places.
    for (int j = i + 1; j < count; ++j) {
      // True where the first record belongs after the second. Two records that tie on density and
      // name are not exchanged with each other.
      if (mustFollow(countries[i], countries[j])) {
        // Exchanges the two at once instead of looking for the least record first. Each exchange
        // carries the record from i to place j, and that decides how records that tie end up; a
        // stable sort or a selection sort would order them differently.
        std::swap(countries[i], countries[j]);
      }
    }
  }
}

// Compares sortByDensity with the plain exchange sort on random lists. A result that is merely
// sorted is not enough: records that tie on density and name must also end in the places that the
// exchanges give them.
TEST(SortByDensity, LeavesTheExchangeSortsOrderWithAndWithoutTies) {
  // A fixed seed makes a failure repeatable. The engine's numbers are laid down by the C++
  // standard, and they are used through % rather than a library distribution, whose results may
  // differ between implementations.
  std::mt19937 random(20261224);
  // Few names and densities make records that tie on both, told apart by their population.
  for (const int kinds : {1, 2, 3, 250}) {
    // Twenty lists for each number of kinds, with the engine carried on between them, so each
    // round gets other data and another length.
    for (int round = 0; round < 20; ++round) {
      // Cleared, so the fields that the loop below does not set have a definite value when records
      // are copied.
      Country sorted[MAX_COUNTRIES] = {};
      // The remainder runs from 0 to MAX_COUNTRIES inclusive, so an empty list and a full one can
      // both come up.
      const int count = static_cast<int>(random() % (MAX_COUNTRIES + 1));
      for (int i = 0; i < count; ++i) {
        // Drawn even where the last group of lists does not use it. Leaving it out there would
        // change all later random numbers, and with them the lists tested.
        const int kind = static_cast<int>(random() % static_cast<unsigned>(kinds));
        // The position before the sort, used as a tag: it tells apart records that are equal in
        // density and name, and so shows where each of them went.
        sorted[i].population = i;
        // With 1, 2 or 3 kinds the density is the kind itself, so records of one kind tie on it.
        // With a single kind the entire list ties. With 250 it is one of 1000 values, where ties
        // on density may occur but are settled by the name.
        sorted[i].density = kinds == MAX_COUNTRIES ? static_cast<double>(random() % 1000) : kind;
        // Kinds 0, 1 and 2 get the names N0, N1 and N0, so records tie on both fields exactly when
        // they are of one kind. In the last group each record has its own index in its name, and
        // no two tie on both.
        std::snprintf(sorted[i].name, NAME_SIZE, "N%d", kinds == MAX_COUNTRIES ? i : kind % 2);
      }
      Country exchanged[MAX_COUNTRIES];
      // Copied before the sort, so that both sorts start from the same order; the places of tied
      // records depend on it.
      std::copy(sorted, sorted + count, exchanged);
      sortByDensity(sorted, count);
      exchangeSort(exchanged, count);
      for (int i = 0; i < count; ++i) {
        // Comparing the tags compares whole permutations, while comparing densities and names
        // would let any order of tied records pass. The ASSERT ends the test at the first
        // difference, as the records after it would mostly differ too.
        ASSERT_EQ(sorted[i].population, exchanged[i].population)
            << kinds << " " << count << " " << i;
      }
    }
  }
}

// The limit itself is allowed: a list that is exactly full is no reason for a warning.
TEST(ReadCountries, Keeps250RecordsWithoutWarning) {
  // The blank lines after the last record check that whitespace behind a full list is not taken
  // for a 251st record.
  std::istringstream in(numberedRecords(MAX_COUNTRIES) + "\n \n");
  Country countries[MAX_COUNTRIES];
  int count = 0;
  std::ostringstream warnings;
  ASSERT_TRUE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, MAX_COUNTRIES);
  // C249 has the greatest density, 250, so it is last after the sort as it was in the file.
  EXPECT_STREQ(countries[MAX_COUNTRIES - 1].name, "C249");
  EXPECT_EQ(warnings.str(), "");
}

// The list is filled completely here, so the name under test is read into the last slot of the
// array.
TEST(ReadCountries, FillsTheLastSlotsNameFieldWithinItself) {
  // A one-byte name in the last slot: the zero fill after it ends at the field's end, which is
  // the list's end (a fill that ran on would write past the array).
  std::istringstream in(numberedRecords(MAX_COUNTRIES - 1) + "Z 1 1\n");
  Country countries[MAX_COUNTRIES];
  // Fills the array with a byte that is not zero. Any byte of a name field that the reading failed
  // to clear then shows up in the comparison at the end, where a fresh array might be zero by
  // chance.
  std::memset(countries, 0x55, sizeof countries);
  int count = 0;
  std::ostringstream warnings;
  ASSERT_TRUE(readCountries(in, countries, count, warnings));
  // An ASSERT, since the search below looks at all slots and relies on each of them holding a
  // record.
  ASSERT_EQ(count, MAX_COUNTRIES);
  const Country* last = nullptr;
  for (const Country& c : countries) {
    // The record is searched for by name because the sort has moved it: with density 1 it ties
    // with C0, and the greater name goes first, so Z is no longer in the slot it was read into.
    last = std::strcmp(c.name, "Z") == 0 ? &c : last;
  }
  ASSERT_NE(last, nullptr);
  // Compares the whole field and not just the text up to the NUL: one byte Z and zeros up to
  // NAME_SIZE. The sort moves records whole, so the bytes are those that were written when the
  // name was read.
  EXPECT_EQ(std::string(last->name, NAME_SIZE), "Z" + std::string(NAME_SIZE - 1, '\0'));
}

// The opposite case to Keeps250RecordsWithoutWarning: one more record follows, and it must be
// noticed without being read.
TEST(ReadCountries, StopsAt250RecordsWithoutReadingTheRest) {
  const std::string first = numberedRecords(MAX_COUNTRIES);
  std::istringstream in(first + "\n  C250 x y\nC251 1 1\n");
  Country countries[MAX_COUNTRIES];
  int count = 0;
  std::ostringstream warnings;
  ASSERT_TRUE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, MAX_COUNTRIES);
  EXPECT_STREQ(countries[0].name, "C0");
  EXPECT_STREQ(countries[MAX_COUNTRIES - 1].name, "C249");
  // The complete text, so neither a second warning nor a count of the records left out may follow.
  EXPECT_EQ(warnings.str(),
            at(252) +
                "more than 250 records; those from this line on were not read; fix: keep at "
                "most 250 records in the file\n");
  // Only the whitespace before the 251st record was looked at.
  in.clear();
  // The position is that of the C in "C250": past the empty line's end and two spaces, 3 bytes.
  // The stream state is cleared before, since tellg gives -1 on a stream that has failed.
  EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(first.size() + 3));
}

// Expects that reading `in` fails at once, with `count` and the warnings untouched.
template <typename Stream>
void expectNoRead(Stream& in) {
  Country countries[MAX_COUNTRIES];
  // A value that no reading of these streams could give, so a count that was set, even to 0, is
  // seen.
  int count = 7;
  std::ostringstream warnings;
  // The stream is passed on with its own type, std::ifstream or std::istringstream, because the
  // type is deduced and not reduced to a common base.
  EXPECT_FALSE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, 7);
  EXPECT_EQ(warnings.str(), "");
}

// Covers two ways of being unreadable before the first byte: a file stream without a file, and a
// stream that is already in a failed state.
TEST(ReadCountries, FailsWithoutReadingWhenTheFileIsNotOpenOrTheStreamNotGood) {
  // A file stream made without a file name is not open, yet its state is still good, so looking at
  // the state alone would not tell this case.
  std::ifstream closed;
  expectNoRead(closed);
  std::istringstream failed("Alpha 10 2\n");
  // The text is there and could be read, but the stream is marked as failed beforehand; the
  // reading has to respect that mark and not clear it.
  failed.setstate(std::ios::failbit);
  expectNoRead(failed);
  failed.clear();
  // Position 0 shows that no byte was taken. The clear before it is needed, because tellg on a
  // failed stream gives -1 whatever the position.
  EXPECT_EQ(failed.tellg(), 0);
}

// A stream buffer that holds `text`, then throws what `fail` throws when asked for more.
class FailingBuffer : public std::streambuf {
 public:
  // The text is moved into the member first and the read pointers are set afterwards, so they
  // point into this object's own string. A buffer must therefore stay where it was made while a
  // stream uses it: a copy would keep pointers into the other object's text.
  FailingBuffer(std::string text, void (*fail)()) : text_(std::move(text)), fail_(fail) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // Called by the stream buffer only when all of the text has been handed out, so the failure
  // comes exactly behind its last byte.
  int_type underflow() override {
    fail_();
    // Reached only if the function returns instead of throwing; the input then simply ends.
    return traits_type::eof();
  }

 private:
  std::string text_;
  // A plain function pointer, which a lambda converts to only when it captures nothing.
  void (*fail_)();
};

// Two whole records come before the failure, and neither is kept: half a file must not be reported
// as if it were the whole.
TEST(ReadCountries, FailsOnAReadErrorAndKeepsNoRecord) {
  // The text ends inside the third record, so the exception arises in the middle of reading its
  // fields. std::ios_base::failure is a std::system_error, the kind that counts as a failed read.
  FailingBuffer buffer("Alpha 10 2\nBravo 30 3\nCharlie 1",
                       [] { throw std::ios_base::failure("read error"); });
  std::istream in(&buffer);
  Country countries[MAX_COUNTRIES];
  int count = 0;
  std::ostringstream warnings;
  EXPECT_FALSE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, 0);
  // The reason is the standard library's own wording.
  const std::string start = "density-report: lab1data1.txt: read error: ";
  // Compares the beginning alone, as the rest depends on the library in use.
  EXPECT_EQ(warnings.str().substr(0, start.size()), start);
  // The first line feed is the last character, so the warning is a single line even if the
  // library's message is an unusual one.
  EXPECT_EQ(warnings.str().find('\n'), warnings.str().size() - 1);
}

TEST(ReadCountries, PassesOnWhatElseABufferThrows) {
  // Only a std::system_error is a failed read; anything else is no fault of the file.
  FailingBuffer buffer("Alpha 10 2\nBravo 1", [] { throw 42; });
  std::istream in(&buffer);
  Country countries[MAX_COUNTRIES];
  int count = 0;
  std::ostringstream warnings;
  // The exception has to arrive with its own type, int; being turned into a false result or into
  // another exception would fail the test.
  EXPECT_THROW(readCountries(in, countries, count, warnings), int);
  // Nothing is written either, since a warning would blame the file for a fault that is not its
  // own.
  EXPECT_EQ(warnings.str(), "");
}

// How a read of ChunkBuffer fails, as a read of libc++'s file buffer fails: with errno set, and
// the read after it going on with the rest of the text.
enum class Failure {
  endOfInput,  // no byte, as at the end of the input
  shortRead,   // the bytes got before the failure
};

// A stream buffer that hands out `text` `chunk` bytes a read, as a file buffer does; the read
// numbered `failing` (from 0), if any, fails as `failure` says.
class ChunkBuffer : public std::streambuf {
 public:
  // The default of -1 matches no read, as reads are numbered from 0, so the buffer works without a
  // failure. No read pointers are set here, and the stream's first request for a byte therefore
  // already goes through underflow and counts as read 0.
  ChunkBuffer(std::string text, std::size_t chunk, int failing = -1,
              Failure failure = Failure::endOfInput)
      : text_(std::move(text)), chunk_(chunk), failing_(failing), failure_(failure) {}

 protected:
  // Hands out the next piece of the text each time the last one is used up. The pieces are parts
  // of text_ itself and are not copied, so their borders fall at multiples of the chunk size.
  int_type underflow() override {
    // Counts every call, including the failing one and those at the end of the text. The failure
    // therefore happens once, and a caller that asks again gets the text that follows.
    if (reads_++ == failing_) {
      // The only sign that sets a failure apart from a normal end or a normal short piece; nothing
      // is thrown and the value returned looks ordinary.
      errno = EIO;
      if (failure_ == Failure::endOfInput) {
        // The position is not moved, so no text is lost: a later call would go on at the same
        // byte, which is what makes a failure that is mistaken for the end easy to overlook.
        return traits_type::eof();
      }
    }
    // The last piece may be smaller than the rest. The subtraction cannot wrap, because at_ grows
    // only by sizes that were limited to what is left.
    const std::size_t size = std::min(chunk_, text_.size() - at_);
    if (size == 0) {
      return traits_type::eof();
    }
    char* const start = text_.data() + at_;
    setg(start, start, start + size);
    // Moved on before the piece has been read by the stream, so at_ is the start of the next piece
    // and not the stream's position.
    at_ += size;
    // Converted through the traits, so that a byte such as FF is returned as a byte and is not
    // taken for the end of the input, as a negative char might be.
    return traits_type::to_int_type(*start);
  }

 private:
  std::string text_;
  // Has to be above 0; a size of 0 would look like the end of the text at the first read.
  std::size_t chunk_;
  int failing_;
  Failure failure_;
  // The number of the next call of underflow, from 0.
  int reads_ = 0;
  // The offset in text_ of the first byte not yet handed out.
  std::size_t at_ = 0;
};

// What reading `buffer` gave, as readText gives it.
Result readBuffer(std::streambuf& buffer) {
  std::istream in(&buffer);
  Country countries[MAX_COUNTRIES];
  int count = -1;
  std::ostringstream warnings;
  // A failure of the buffer shows as false here, with the list and the warnings still returned for
  // the test to check.
  const bool read = readCountries(in, countries, count, warnings);
  return {read, describe(countries, count), warnings.str()};
}

// Lines of 32 and 33 bytes, as many as fill more than one read of 4096 bytes: with 32, a read
// ends at a line end; with 33, inside a word.
std::string linesOf(int size) {
  std::string text;
  for (int i = 0; i < 200; ++i) {
    // Nine digits for each i below 200, so the lines do not grow with the index.
    const std::string number = std::to_string(100000000 + i);
    // Adding 10000 and dropping the first digit pads the index with zeros: 7 becomes 10007 and
    // then "0007". All lines of one text are thus equally long, which fixes where a read of a
    // given size ends in them.
    text += "Country_" + std::to_string(10000 + i).substr(1) +
            (size == 32 ? " 1000000 " : " 10000000 ") + number + "\n";
  }
  return text;
}

// A file buffer can report a failed read as the end of the input. Taken at its word, that would
// give a shorter list without any warning, so the reading must look at errno as well.
TEST(ReadCountries, FailsOnAReadThatABufferTookForTheEnd) {
  const struct {
    const char* label;
    std::string text;
    // The number of the read that fails, from 0, as ChunkBuffer counts them. For "Alpha 10 2\n"
    // read 0 hands out everything, so a failure in read 1 comes just where the normal end would
    // be.
    int failing;
    Failure failure;
  } cases[] = {
      {"the first read", "Alpha 10 2\n", 0, Failure::endOfInput},
      {"a read that starts a line", linesOf(32), 1, Failure::endOfInput},
      {"a read that starts inside a word", linesOf(33), 1, Failure::endOfInput},
      {"the read after the last", "Alpha 10 2\n", 1, Failure::endOfInput},
      {"a short read", linesOf(32), 0, Failure::shortRead},
      {"a short last read", linesOf(32), 1, Failure::shortRead},
  };
  for (const auto& c : cases) {
    // Pieces of 4096 bytes: the long texts need two reads, the short ones a single read and one
    // more that finds the end.
    ChunkBuffer buffer(c.text, 4096, c.failing, c.failure);
    const Result result = readBuffer(buffer);
    EXPECT_FALSE(result.read) << c.label;
    // Empty in each case, even where whole records, or with a short read all of the text, had
    // arrived before the failure was noticed.
    EXPECT_EQ(result.list, "") << c.label;
    // The words after "read error: " are the system's own for EIO, the error number that
    // ChunkBuffer sets.
    EXPECT_EQ(result.warnings, "density-report: lab1data1.txt: read error: Input/output error\n")
        << c.label;
  }
}

// Bytes of one read of libstdc++'s file buffer.
constexpr std::size_t READ_SIZE = 8191;

// `text` followed by spaces up to byte `end` of the input, for a byte at `end` to start a read.
std::string spacedTo(const std::string& text, std::size_t end) {
  // The text must not be longer than `end`, since the difference is unsigned and would wrap to a
  // huge length. spacedTo("Alpha 1 1", 8190) adds 8181 spaces to 9 bytes, and what a caller
  // appends begins at byte 8190, counted from 0.
  return text + std::string(end - text.size(), ' ');
}

const Case readEdgeCases[] = {
    // Whitespace, words and line ends go on across the end of a read.
    {"whitespace across the edge", spacedTo("Alpha 1 1", READ_SIZE - 2) + "    \nBravo x 1",
     "Alpha 1 1 1", at(2) + "population \"x\"" + notNumberAfter("1 record")},
    {"a return ends a read, its line feed starts the next",
     spacedTo("Alpha 1 1", READ_SIZE - 1) + "\r\nBravo x 1", "Alpha 1 1 1",
     at(2) + "population \"x\"" + notNumberAfter("1 record")},
    {"a word across the edge", spacedTo("Alpha 1 1", READ_SIZE - 3) + "Bravo 2 1",
     "Alpha 1 1 1; Bravo 2 1 2", ""},
};

// Uses readBuffer with pieces of READ_SIZE and not expectReads, whose string buffer would offer
// the text in one piece and never reach the edge.
TEST(ReadCountries, ReadsAcrossTheEndOfARead) {
  for (const Case& c : readEdgeCases) {
    // No failing read is given, so each read that ends in the middle of something is an ordinary
    // one.
    ChunkBuffer buffer(c.input, READ_SIZE);
    const Result result = readBuffer(buffer);
    EXPECT_TRUE(result.read) << c.label;
    EXPECT_EQ(result.list, c.list) << c.label;
    EXPECT_EQ(result.warnings, c.warnings) << c.label;
  }
}

// The lines after a stop at line 2 whose look takes each path of reading a line: a character
// beyond ASCII at every offset of a block and of the window a plain record is told in, as a name's
// byte, as a separator and as a digit; plain records of every length around the window; line
// ends of each kind; whitespace other than spaces; a control byte at each offset.
std::vector<std::pair<std::string, std::string>> lookPathTexts() {
  const std::string stop = "A 1 1\nB x 1\n";
  // Pairs of a label for the failure message and the text to read.
  std::vector<std::pair<std::string, std::string>> texts;
  // Offsets up to 39 go past 16 and 32, so the special character falls before, on and after those
  // positions in a line.
  for (int offset = 0; offset < 40; ++offset) {
    const std::string pad(static_cast<std::size_t>(offset), 'N');
    // From 1 to 12 digits, so that the numbers go from small ones to ones beyond the 32-bit range:
    // nine sevens still fit, ten do not.
    const std::string digits(static_cast<std::size_t>(offset % 12 + 1), '7');
    const std::string at = " at " + std::to_string(offset);
    // C2 A0 is the no-break space, which looks like a separator but is two bytes beyond ASCII. At
    // offset 0 it stands at the beginning of the line.
    texts.emplace_back("a no-break space in a name" + at, stop + pad + "\xc2\xa0x 1 2\nC 1 2\n");
    // The literal is split behind \xa0 because the digit 1 after it would be read as part of the
    // hexadecimal escape.
    texts.emplace_back("a no-break space as a separator" + at, stop + "N" + pad +
                                                                   "\xc2\xa0"
                                                                   "1 2\n");
    // D9 A1 is the Arabic-Indic digit one. It follows ASCII digits directly, so the population
    // starts as a normal number and changes inside the word.
    texts.emplace_back("an Arabic-Indic digit" + at, stop + "N " + digits + "\xd9\xa1 2\n" + pad);
    // Here both the name and the area change their length with the offset, so the line end falls
    // at many distances from the start.
    texts.emplace_back("a plain record" + at, stop + "N" + pad + " 12 " + digits + "\nC 1 2\n");
    texts.emplace_back("a control byte" + at, stop + pad + "\x01 1 2\n");
    texts.emplace_back("a NUL" + at, stop + "N" + pad + " 1\0 2\n");
    // Two lines with commas, so that the second may be counted as the same mistake as the first.
    texts.emplace_back("a comma" + at, stop + "N" + pad + ",1,2\nC,1,2\n");
  }
  // Lines one check away from a plain record, then one.
  for (const char* line : {"#A 1 2", "|A 1 2", "\"A\" 1 2", "A\"B 1 2", "-A 1 2", "+A 1 2",
                           "1A 1 2", "A 1234567890 2", "A 123456789 2147483648", "A -1 2", "A 1 2x",
                           "A 1 2 3", "A 1", "A\x7f 1 2", "Country Population Area"}) {
    // Each line stands before and after a proper record, so that it is met both as the first of
    // its kind and as a repeat of it. 2147483648 is one more than the 32-bit range holds.
    texts.emplace_back(std::string("near a plain record: ") + line,
                       stop + line + "\nC 1 2\n" + line + "\n");
  }
  // "\r\r\n" is two line ends, a return and then a return with its line feed, so an empty line
  // lies between the records, as it does with "\n\n".
  for (const char* end : {"\n", "\r\n", "\r", "\r\r\n", "\n\n"}) {
    // Twenty plain records in a row, then a line whose population is no number and one without an
    // area; their line numbers in the warnings show whether all the ends before them were counted.
    texts.emplace_back(std::string("line ends ") + ::testing::PrintToString(end),
                       stop + repeated(std::string("Country 5520000 385207") + end, 20) + "C y 1" +
                           end + "D 1" + end);
  }
  // Tabs, vertical tabs and form feeds separate fields and end no line, so "D\f1 \t 2  " is one
  // record on one line.
  texts.emplace_back("other whitespace", stop + "C\t1\v2\nD\f1 \t 2  \n \tE 1 2\n\v\n");
  texts.emplace_back("the most words kept, and more",
                     stop +
                         "An a b c d e f g h i j k l m n o 5 6\nB 1 2 3 4 5 6 7 8 9 10 11 12 13 "
                         "14 15 16 17 18\n");
  // Words just below, at and above 16 bytes, then at 43 and 44 and far beyond, all on a single
  // line.
  texts.emplace_back("words of every length", stop + "C " + a(15) + " " + a(16) + " " + a(17) +
                                                  " " + a(43) + " " + a(44) + " " + a(100) + "\n");
  // The control bytes come directly after the last digit, so the lines start out as plain records
  // and stop being so only at their end.
  texts.emplace_back("a control byte after a record", stop + "C 1 2\x01\nD 1 2\x7f\n");
  // Does without the opening that the others share: here the first record already fails, and no
  // record has been read when the look begins.
  texts.emplace_back("a word longer than an excerpt before any record",
                     "B x 1\n" + a(43) + "\n" + a(44) + "\n");
  // Records after each, so that a window's bytes are at hand on every line.
  for (auto& text : texts) {
    // Through the reference each text in the list is changed itself. Eight lines of 9 bytes give
    // 72 more bytes, so the lines under test do not lie at the end of the input, where fewer bytes
    // would be at hand.
    text.second += repeated("Tail 1 2\n", 8);
  }
  return texts;
}

// Has no expected texts of its own: it demands that the result does not depend on how the bytes
// arrive. What the warnings should say is checked by the tables above.
TEST(ReadCountries, LooksAfterAStopAsAByteAtATimeWhateverTheBuffer) {
  // Read one byte a read, the look takes every line a byte at a time: the reading to match.
  for (const auto& [label, text] : lookPathTexts()) {
    // With pieces of one byte there is never more than a single byte at hand, so no step that
    // looks at several bytes at once can be taken.
    ChunkBuffer bytes(text, 1);
    const Result expected = readBuffer(bytes);
    const std::string row = label + ": " + ::testing::PrintToString(text);
    // The other extreme, with all bytes at hand from the start.
    const Result whole = readText(text);
    EXPECT_EQ(whole.list, expected.list) << row;
    EXPECT_EQ(whole.warnings, expected.warnings) << row;
    // Sizes just below, at and just above 16 and 32, for pieces that end within, at or after a
    // block, and 4096 as a size in the manner of files.
    constexpr std::size_t CHUNKS[] = {15, 16, 17, 31, 32, 33, 4096};
    for (const std::size_t chunk : CHUNKS) {
      // A new buffer for every size, as the one before has been read to its end.
      ChunkBuffer buffer(text, chunk);
      const Result result = readBuffer(buffer);
      EXPECT_EQ(result.warnings, expected.warnings) << row << " in reads of " << chunk;
    }
  }
}

// Checks that the look ends at the same line whether it goes byte by byte or over many bytes at
// once; a faster path that ran past the bound or ended short of it would name another line.
TEST(ReadCountries, EndsTheLookAtItsBoundAsAByteAtATimeWhereverALineEnds) {
  // The bound falls at each offset of a line of plain records, of each line end.
  for (const char* end : {"\n", "\r\n"}) {
    for (const int offset : {0, 1, 2, 11, 21, 22, 23}) {
      // 48000 lines of 23 bytes are 1104000 bytes, more than the bound, so the look is always
      // ended by the bound and never by the end of the text.
      const std::string text = "A 1 1\nB x 1\n" +
                               std::string(static_cast<std::size_t>(offset), ' ') +
                               repeated(std::string("Country 5520000 385207") + end, 48000);
      ChunkBuffer bytes(text, 1);
      const Result expected = readBuffer(bytes);
      const Result whole = readText(text);
      // The warnings hold both the number of lines that look like records and the line where the
      // look ended, so a difference of one line shows in either.
      EXPECT_EQ(whole.warnings, expected.warnings)
          << ::testing::PrintToString(end) << " after " << offset << " spaces";
    }
  }
}

}  // namespace
}  // namespace density_report
