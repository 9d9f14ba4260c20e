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

namespace density_report {
namespace {

// What reading `input` gave: the list as "name population area density" per record, in list
// order and joined by "; ", and the warnings written.
struct Result {
  bool read;
  std::string list;
  std::string warnings;
};

std::string describe(const Country countries[], int count) {
  std::ostringstream out;
  for (int i = 0; i < count; ++i) {
    const Country& c = countries[i];
    out << (i > 0 ? "; " : "") << c.name << ' ' << c.population << ' ' << c.area << ' '
        << c.density;
  }
  return out.str();
}

Result readText(const std::string& input) {
  std::istringstream in(input);
  Country countries[MAX_COUNTRIES];
  int count = -1;
  std::ostringstream warnings;
  const bool read = readCountries(in, countries, count, warnings);
  return {read, describe(countries, count), warnings.str()};
}

// The start of a warning about the record that begins on `line`.
std::string at(int line) { return "density-report: lab1data1.txt:" + std::to_string(line) + ": "; }

// `count` records C0, C1, ... of densities 1, 2, ..., one per line.
std::string numberedRecords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "C" + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
  }
  return text;
}

const std::string n31(31, 'N');

// `count` letters a.
std::string a(int count) { return std::string(static_cast<std::size_t>(count), 'a'); }

// The warning that the name on `line` was shortened to `name`, as quoted.
std::string shortenedOn(int line, const std::string& name) {
  return at(line) + "name longer than 31 bytes shortened to \"" + name + "\"\n";
}

// The warning that the name on `line`, as quoted (`cut` when it was shortened), is not UTF-8.
std::string notUtf8On(int line, const std::string& name, bool cut) {
  return at(line) + "name \"" + name + (cut ? "\"..." : "\"") +
         " is not UTF-8: the file may be in Latin-1 or Windows-1252; names are written as read; "
         "save it as UTF-8, e.g. with iconv -f WINDOWS-1252 -t UTF-8\n";
}

// The warnings that the population or the area on `line` is negative, and that an area is 0.
std::string negativePopulationOn(int line, const std::string& value) {
  return at(line) + "population " + value +
         " is negative; it is used as it is, in this record's density and in the total density\n";
}
std::string negativeAreaOn(int line, const std::string& value) {
  return at(line) + "area " + value +
         " is negative; this record's density is shown as 0.00, and the area is subtracted from "
         "the total density's sum of areas\n";
}
std::string zeroAreaOn(int line, const std::string& population) {
  return at(line) + "area 0 with a population of " + population +
         "; this record's density is shown as 0.00, and its population counts in the total "
         "density without an area\n";
}

const std::string noRecords =
    "density-report: lab1data1.txt: no records, so the median, the average and the total density "
    "are not a number\n";

// `count` bytes 0x80 as quoted in a warning.
std::string escaped80(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "\\x80";
  }
  return text;
}
const std::string notNumber = " is not a number; reading stopped after ";
const std::string outOfRange =
    " is outside the 32-bit range of -2147483648 to 2147483647; reading stopped after ";
const std::string readAs = " is not a whole number; read as ";
const std::string outOfStep =
    " is a number: a record before it seems to have more or fewer than three fields\n";

struct Case {
  const char* label;
  std::string input;
  std::string list;
  std::string warnings;
};

// Reads each row's input and checks the list and the warnings it gives.
template <std::size_t N>
void expectReads(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    const Result result = readText(c.input);
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.input);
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
     at(3) + "population \"x\"" + notNumber + "1 record\n"},
    {"vertical tab between records", "Alpha 1 1\vBravo 2 2\nCharlie x 1",
     "Bravo 2 2 1; Alpha 1 1 1", at(2) + "population \"x\"" + notNumber + "2 records\n"},
    // Nothing but whitespace is no record.
    {"empty", "", "", noRecords},
    {"only whitespace", " \t\r\n\v\f\n", "", noRecords},
};

TEST(ReadCountries, SeparatesFieldsByAnyWhitespace) { expectReads(whitespaceCases); }

const Case numberCases[] = {
    // Signs; a number is the longest decimal prefix and the rest is the next field.
    {"signs", "Alpha +10 2\nBravo -100 10\n", "Bravo -100 10 -10; Alpha 10 2 5",
     negativePopulationOn(2, "-100")},
    {"leading zeros", "Alpha 007 2", "Alpha 7 2 3.5", ""},
    {"rest is a record", "Alpha 10 2x5 1 1", "x5 1 1 1; Alpha 10 2 5",
     at(1) + "area \"2x5\"" + readAs + "2\n"},
    {"rest is no number", "Alpha 12x 5\n", "",
     at(1) + "population \"12x\"" + readAs + "12\n" + at(1) + "area \"x\"" + notNumber +
         "0 records\n"},
    // Only + and - are signs.
    {"parenthesis", "Alpha (5 1", "", at(1) + "population \"(5\"" + notNumber + "0 records\n"},
    {"thousands separator", "Alpha 1,000 5", "",
     at(1) + "population \"1,000\"" + readAs + "1\n" + at(1) + "area \",000\"" + notNumber +
         "0 records\n"},
    // A number glued to more text is read as its digits, the rest starting the next field, and
    // said so on the line where its record begins.
    {"decimal", "Monaco 36000 2.02\nNigeria 223800000 923768\n", "Monaco 36000 2 18000",
     at(1) + "area \"2.02\"" + readAs + "2\n" + at(1) + "population \"Nigeria\"" + notNumber +
         "1 record\n"},
    {"thousands", "Germany 84480000 357,588\nFrance 68000000 551695\n",
     "Germany 84480000 357 236639",
     at(1) + "area \"357,588\"" + readAs + "357\n" + at(1) + "population \"France\"" + notNumber +
         "1 record\n"},
    {"unit", "Japan 124500000 377975km2\n", "Japan 124500000 377975 329.387",
     at(1) + "area \"377975km2\"" + readAs + "377975\n" + at(1) +
         "input ends before the population of \"km2\"; reading stopped after 1 record\n"},
    {"fraction", "Vatican_City 800 0.49\n", "Vatican_City 800 0 0",
     at(1) + "area \"0.49\"" + readAs + "0\n" + zeroAreaOn(1, "800") + at(1) +
         "input ends before the population of \".49\"; reading stopped after 1 record\n"},
    // The rest of a glued word may itself start with a number.
    {"rest is a number", "Alpha 1-2 3", "Alpha 1 -2 0",
     at(1) + "population \"1-2\"" + readAs + "1\n" + negativeAreaOn(1, "-2") + at(1) +
         "name \"3\"" + outOfStep + at(1) +
         "input ends before the population of \"3\"; reading stopped after 1 record\n"},
    // A glued word of more than 40 bytes is quoted cut; all of its rest is read.
    {"long glued word", "Alpha 1 2" + std::string(50, 'x'), "Alpha 1 2 0.5",
     at(1) + "area \"2" + std::string(39, 'x') + "\"..." + readAs + "2\n" + at(1) +
         "input ends before the population of \"" + std::string(31, 'x') +
         "\"...; reading stopped after 1 record\n"},
    // The 32-bit range.
    {"range ends", "Alpha 2147483647 1\nBravo -2147483648 1",
     "Bravo -2147483648 1 -2.14748e+09; Alpha 2147483647 1 2.14748e+09",
     negativePopulationOn(2, "-2147483648")},
    {"one past the top", "Alpha 2147483648 1", "",
     at(1) + "population \"2147483648\"" + outOfRange + "0 records\n"},
    {"one past the bottom", "Alpha 1 -2147483649", "",
     at(1) + "area \"-2147483649\"" + outOfRange + "0 records\n"},
    {"many digits", "Alpha 1 " + std::string(60, '9') + "x", "",
     at(1) + "area \"" + std::string(40, '9') + "\"..." + outOfRange + "0 records\n"},
    {"too large and glued", "Alpha 2147483648x 1", "",
     at(1) + "population \"2147483648x\"" + outOfRange + "0 records\n"},
};

TEST(ReadCountries, ReadsNumbersAsTheirLeadingDigitsAndWarnsOfTheRest) { expectReads(numberCases); }

const Case outOfStepCases[] = {
    // A name that is a whole number means the fields fell out of step; the record is kept.
    {"spaces in numbers", "Germany 84 480 000 357 588\nFrance 68000000 551695\n",
     "Germany 84 480 0.175; 000 357 588 0.607143; France 68000000 551695 123.257",
     at(1) + "name \"000\"" + outOfStep},
    {"signs", "-0 1 1\n+5 2 1\n- 3 1\n5a 4 1\n", "-0 1 1 1; +5 2 1 2; - 3 1 3; 5a 4 1 4",
     at(1) + "name \"-0\"" + outOfStep + at(2) + "name \"+5\"" + outOfStep},
    // Only a whole word of digits is a number, however long.
    {"long number", std::string(40, '7') + " 1 1", std::string(31, '7') + " 1 1 1",
     at(1) + "name \"" + std::string(31, '7') + "\"..." + outOfStep +
         "density-report: lab1data1.txt:1: name longer than 31 bytes shortened to \"" +
         std::string(31, '7') + "\"\n"},
    {"31 digits then text", std::string(31, '1') + "x 1 1", std::string(31, '1') + " 1 1 1",
     shortenedOn(1, std::string(31, '1'))},
    {"digits around letters", "1" + a(30) + "5 1 1", "1" + a(30) + " 1 1 1",
     shortenedOn(1, "1" + a(30))},
};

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
     at(2) + "name \"\\xef\\xbb\\xbfBravo\" holds control or invisible characters; a terminal is "
             "shown \"?\" in their place\n"},
    // A partial mark is a name that is not UTF-8, as is each later one.
    {"partial", "\xEF\xBBX 1 1\n\xEF 2 1", "\xEF\xBBX 1 1 1; \xEF 2 1 2",
     notUtf8On(1, "\\xef\\xbbX", false) + notUtf8On(2, "\\xef", false)},
    {"then a glued number",
     "\xEF\xBB\xBF"
     "Alpha 1 2x",
     "Alpha 1 2 0.5",
     at(1) + "area \"2x\"" + readAs + "2\n" + at(1) +
         "input ends before the population of \"x\"; reading stopped after 1 record\n"},
};

TEST(ReadCountries, SkipsAByteOrderMarkAtTheStartOnly) { expectReads(byteOrderMarkCases); }

const Case lineCases[] = {
    // A return, a line feed, and a return and line feed each end one line; a tab ends none.
    {"lone returns", "A 1 1\rB x 1\r", "A 1 1 1",
     at(2) + "population \"x\"" + notNumber + "1 record\n"},
    {"mixed ends", "A 1 1\r\nB 1 1\rC 1 1\nD 1 1\n\rE x 1", "D 1 1 1; C 1 1 1; B 1 1 1; A 1 1 1",
     at(6) + "population \"x\"" + notNumber + "4 records\n"},
    {"tab", "A\t1 1\nB x 1", "A 1 1 1", at(2) + "population \"x\"" + notNumber + "1 record\n"},
    // Whitespace before a line end.
    {"space before the end", "A 1 1 \nB x 1", "A 1 1 1",
     at(2) + "population \"x\"" + notNumber + "1 record\n"},
    {"tab before crlf", "A 1 1\t\r\n \r\nB x 1", "A 1 1 1",
     at(3) + "population \"x\"" + notNumber + "1 record\n"},
    {"fields on lines of their own", "Alpha\n10\n2\nBravo\n\nx", "Alpha 10 2 5",
     at(4) + "population \"x\"" + notNumber + "1 record\n"},
};

TEST(ReadCountries, CountsLinesForWarnings) { expectReads(lineCases); }

const Case stopCases[] = {
    {"lone plus", "Alpha 10 2\nBravo + 3\n", "Alpha 10 2 5",
     at(2) + "population \"+\"" + notNumber + "1 record\n"},
    {"minus then letter", "Alpha 10 2\nBravo -x 3\n", "Alpha 10 2 5",
     at(2) + "population \"-x\"" + notNumber + "1 record\n"},
    {"word", "Alpha ten 2\nBravo 30 3\n", "",
     at(1) + "population \"ten\"" + notNumber + "0 records\n"},
    // A record cut short by the end of the input.
    {"no area", "Alpha 10 2\nBravo 30", "Alpha 10 2 5",
     at(2) + "input ends before the area of \"Bravo\"; reading stopped after 1 record\n"},
    {"no population", "Alpha 10 2\n\nBravo\n", "Alpha 10 2 5",
     at(3) + "input ends before the population of \"Bravo\"; reading stopped after 1 record\n"},
    {"long name alone", std::string(40, 'N'), "",
     at(1) + "input ends before the population of \"" + n31 +
         "\"...; reading stopped after 0 records\n"},
    // An area of zero or below gives density 0.
    {"area not positive", "Alpha 10 0\nBravo 10 -5\nCharlie 10 2",
     "Bravo 10 -5 0; Alpha 10 0 0; Charlie 10 2 5", zeroAreaOn(1, "10") + negativeAreaOn(2, "-5")},
};

TEST(ReadCountries, StopsAtARecordItCannotRead) { expectReads(stopCases); }

const std::string stopped0 = "; reading stopped after 0 records\n";
const std::string stopped1 = "; reading stopped after 1 record\n";
const std::string noHeader =
    "\" begins a line without numbers, but the file has no header line; remove the line";
const std::string spacesInName = "the name seems to hold spaces, which separate fields; write it ";
const std::string separators =
    "\" holds a comma or a semicolon: the fields of a record are separated by whitespace, not by "
    "commas or semicolons";

// The warning that the file is UTF-16 in the byte order `order` ("LE" or "BE").
std::string utf16(const std::string& order) {
  return "density-report: lab1data1.txt: the file is in UTF-16" + order +
         ", not UTF-8, so no record was read; save it as UTF-8, e.g. with iconv -f UTF-16" + order +
         " -t UTF-8\n";
}

const Case causeCases[] = {
    // Commas or semicolons in the name: a CSV file, with or without its header.
    {"csv header", "Country,Population,Area (km2)\nAlbania,2866376,28748\n", "",
     at(1) + "name \"Country,Population,Area" + separators + stopped0},
    {"csv records", "Albania,2866376,28748\nAlgeria,42228429,2381741\n", "",
     at(1) + "name \"Albania,2866376,28748" + separators + stopped0},
    {"semicolons", "Albania 1 2\nAlgeria;42228429;2381741\n", "Albania 1 2 0.5",
     at(2) + "name \"Algeria;42228429;2381741" + separators + stopped1},
    // A name that begins with '#' stops as a comment; a record that reads is data.
    {"comment", "# countries of 2018\nAlbania 1 2\n", "",
     at(1) + "name \"#\" begins with \"#\", but the file has no comment lines; remove the line" +
         stopped0},
    {"hash in a name that reads", "#name 1 2\n", "#name 1 2 0.5", ""},
    // A name with spaces: a population without digits on a line that ends with two numbers.
    {"two words", "Albania 1 2\nAmerican Samoa 55465 199\n", "Albania 1 2 0.5",
     at(2) + "the name seems to hold spaces, which separate fields; write it \"American_Samoa\"" +
         stopped1},
    {"three words", "Bosnia and Herzegovina 3500000 51000", "",
     at(1) +
         "the name seems to hold spaces, which separate fields; write it "
         "\"Bosnia_and_Herzegovina\"" +
         stopped0},
    {"a line that ends in one number", "Albania 1 2\nAmerican Samoa 55465\n", "Albania 1 2 0.5",
     at(2) + "population \"Samoa\"" + notNumber + "1 record\n"},
    {"a line that ends in a word", "Albania 1 2\nSan Marino 1 x\n", "Albania 1 2 0.5",
     at(2) + "population \"Marino\"" + notNumber + "1 record\n"},
    {"tab-separated words", "Albania 1 2\nSan\tMarino\t1\t2\n", "Albania 1 2 0.5",
     at(2) + spacesInName + "\"San_Marino\"" + stopped1},
    {"middle words that fill the quote",
     "Albania 1 2\nAn abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij 5 6\n",
     "Albania 1 2 0.5",
     at(2) + spacesInName + "\"An_abcdefghij_abcdefghij_abcdefghij_abcd\"..." + stopped1},
    // The rest of a line is looked at up to its 16th word.
    {"as many words as are looked at", "Albania 1 2\nAn a b c d e f g h i j k l m n o 5 6\n",
     "Albania 1 2 0.5",
     at(2) +
         "the name seems to hold spaces, which separate fields; write it "
         "\"An_a_b_c_d_e_f_g_h_i_j_k_l_m_n_o\"" +
         stopped1},
    {"one word more", "Albania 1 2\nAn a b c d e f g h i j k l m n o p 5 6\n", "Albania 1 2 0.5",
     at(2) + "population \"a\"" + notNumber + "1 record\n"},
    {"a population with digits", "Albania 1 2\nSome Samoa2 5 6\n", "Albania 1 2 0.5",
     at(2) + "population \"Samoa2\"" + notNumber + "1 record\n"},
    // A header: the first record's line holds no number.
    {"header", "Country Population Area\nAlbania 1 2\n", "",
     at(1) +
         "name \"Country\" begins a line without numbers, but the file has no header line; "
         "remove the line" +
         stopped0},
    {"header with a number", "Country 2018 Area\nAlbania 1 2\n", "",
     at(1) + "area \"Area\"" + notNumber + "0 records\n"},
    {"not the first record", "Albania 1 2\nCountry Population Area\n", "Albania 1 2 0.5",
     at(2) + "population \"Population\"" + notNumber + "1 record\n"},
    {"a name alone on its line", "Name\nx 1\n", "", at(1) + "name \"Name" + noHeader + stopped0},
    {"a name alone, then a word", "Name\nx\n", "", at(1) + "name \"Name" + noHeader + stopped0},
    {"a first name of punctuation", "!x y z\n", "", at(1) + "name \"!x" + noHeader + stopped0},
    {"a first name of non-ASCII", "\xc3\x96sterreich y z\n", "",
     at(1) + "name \"\xc3\x96sterreich" + noHeader + stopped0},
    {"a first line of NULs", std::string("\0\0\0\0\nAlpha 1 1\n", 15), "",
     at(1) + "name \"" + noHeader + stopped0},
    // A number on the first line is no header, nor is a name that is or starts like one.
    {"out of range on the first line", "Alpha 2147483648\n", "",
     at(1) + "population \"2147483648\"" + outOfRange + "0 records\n"},
    {"a first name that is a signed number", "-5 x", "",
     at(1) + "name \"-5\"" + outOfStep + at(1) + "population \"x\"" + notNumber + "0 records\n"},
    {"a first name that starts with a digit", "5a x", "",
     at(1) + "population \"x\"" + notNumber + "0 records\n"},
    {"a first name of 43 digits", std::string(43, '1') + " x", "",
     at(1) + "name \"" + std::string(31, '1') + "\"..." + outOfStep + at(1) + "population \"x\"" +
         notNumber + "0 records\n"},
    {"a first name of 44 digits", std::string(44, '1') + " x", "",
     at(1) + "name \"" + std::string(31, '1') + "\"..." + outOfStep + at(1) + "population \"x\"" +
         notNumber + "0 records\n"},
    // Later, a name of punctuation or non-ASCII is no cause of its own.
    {"a later name of punctuation", "Alpha 1 1\n!x y z\n", "Alpha 1 1 1",
     at(2) + "population \"y\"" + notNumber + "1 record\n"},
    {"a later name of non-ASCII", "Alpha 1 1\n\xc3\x96x y z\n", "Alpha 1 1 1",
     at(2) + "population \"y\"" + notNumber + "1 record\n"},
    // A fourth field on a line, when each record so far began a line of its own.
    {"fourth field", "Albania 2866376 28748 km2\nAlgeria 42228429 2381741 km2\n",
     "Albania 2866376 28748 99.707",
     at(1) + "the line has a fourth field, \"km2\": a record is a name, a population and an area" +
         stopped1},
    {"fourth field at the end", "Albania 1 2\nAlgeria 3 4 x", "Albania 1 2 0.5; Algeria 3 4 0.75",
     at(2) + "the line has a fourth field, \"x\": a record is a name, a population and an area" +
         "; reading stopped after 2 records\n"},
    // Records that shared lines before: the stop is said as it was read.
    {"records that share lines", "A 1 2 B 3 4\nC 5 6 x\nD 7 8",
     "A 1 2 0.5; B 3 4 0.75; C 5 6 0.833333",
     at(2) + "population \"D\"" + notNumber + "3 records\n"},
    // A number glued to the rest of a glued number.
    {"glued after glued", "A 1-2x 3 4", "A 1 -2 0; x 3 4 0.75",
     at(1) + "population \"1-2x\"" + readAs + "1\n" + at(1) + "area \"-2x\"" + readAs + "-2\n" +
         negativeAreaOn(1, "-2")},
    // UTF-16, with or without a byte-order mark, in either order; one warning and no record.
    {"little-endian mark",
     std::string("\xFF\xFE"
                 "A\0 \0"
                 "1\0",
                 8),
     "", utf16("LE")},
    {"big-endian mark",
     std::string("\xFE\xFF\0A\0 \0"
                 "1",
                 8),
     "", utf16("BE")},
    {"little-endian",
     std::string("A\0l\0 \0"
                 "1\0 \0"
                 "2\0\r\0\n\0B\0",
                 18),
     "", utf16("LE")},
    {"big-endian",
     std::string("\0A\0l\0 \0"
                 "1\0 \0"
                 "2\0\n",
                 12),
     "", utf16("BE")},
    {"UTF-8 mark, then UTF-16",
     std::string("\xEF\xBB\xBF"
                 "A\0 \0"
                 "1\0",
                 9),
     "", utf16("LE")},
    {"NULs not at every other byte", std::string("A\0\0B 1 2", 8), "A 1 2 0.5",
     at(1) + "name \"A\\x00\\x00B\" holds control or invisible characters; a terminal is "
             "shown \"?\" in their place\n"},
    // A partial UTF-8 mark is read as bytes, whatever follows; so is UTF-16 with no NUL in its
    // first line.
    {"partial mark, then NULs at every other byte",
     std::string("\xEF\xBB"
                 "A\0 \0"
                 "1\0",
                 8),
     "", at(1) + "name \"\\xef\\xbbA" + noHeader + stopped0},
    {"UTF-16LE whose first line has no ASCII",
     std::string("\x95\x03\xbb\x03\n\0"
                 "A\0",
                 8),
     "", at(1) + "name \"\\x95\\x03\\xbb\\x03" + noHeader + stopped0},
};

TEST(ReadCountries, NamesTheLikelyCauseOfAStop) { expectReads(causeCases); }

const Case figureCases[] = {
    // Values that make the figures wrong are warned of; a population of 0 is data.
    {"negative population", "Samoa -55465 199", "Samoa -55465 199 -278.719",
     negativePopulationOn(1, "-55465")},
    {"negative area", "Australia 24982688 -7741220", "Australia 24982688 -7741220 0",
     negativeAreaOn(1, "-7741220")},
    {"both negative", "X -1 -1", "X -1 -1 0",
     negativePopulationOn(1, "-1") + negativeAreaOn(1, "-1")},
    {"zero area", "Algeria 42228429 0", "Algeria 42228429 0 0", zeroAreaOn(1, "42228429")},
    {"zero area, population 1", "X 1 0", "X 1 0 0", zeroAreaOn(1, "1")},
    {"zero area, negative population", "X -5 0", "X -5 0 0", negativePopulationOn(1, "-5")},
    {"zero population", "Bouvet_Island 0 49", "Bouvet_Island 0 49 0", ""},
    {"nothing at all", "X 0 0", "X 0 0 0", ""},
    // Names that a terminal would not show as they are; each name that is not UTF-8.
    {"control bytes", "x\x1b[1A\x1b[2K 1 2", "x\x1b[1A\x1b[2K 1 2 0.5",
     at(1) + "name \"x\\x1b[1A\\x1b[2K\" holds control or invisible characters; a terminal is "
             "shown \"?\" in their place\n"},
    {"invisible character", "x\xe2\x80\xa8y 1 2", "x\xe2\x80\xa8y 1 2 0.5",
     at(1) + "name \"x\\xe2\\x80\\xa8y\" holds control or invisible characters; a terminal is "
             "shown \"?\" in their place\n"},
    {"latin-1", "C\xf4te_d'Ivoire 1 2\nS\xe3o_Tom\xe9 3 2\n",
     "C\xf4te_d'Ivoire 1 2 0.5; S\xe3o_Tom\xe9 3 2 1.5",
     notUtf8On(1, "C\\xf4te_d'Ivoire", false) + notUtf8On(2, "S\\xe3o_Tom\\xe9", false)},
};

TEST(ReadCountries, WarnsOfWhatMakesTheFiguresWrong) { expectReads(figureCases); }

const Case quotingCases[] = {
    // File text in a warning is quoted with control bytes escaped and UTF-8 kept.
    {"controls and utf-8", "Alpha 1 \x01\"\\\xc3\xa9~\x7f", "",
     at(1) + "area \"\\x01\\\"\\\\\xc3\xa9~\\x7f\"" + notNumber + "0 records\n"},
    // A 40-byte cut inside a character leaves the whole character out.
    {"cut inside a character", "Alpha 1 " + std::string(39, 'x') + "\xc3\xa9", "",
     at(1) + "area \"" + std::string(39, 'x') + "\"..." + notNumber + "0 records\n"},
    // A malformed byte counts as one.
    {"malformed byte at the cut", "Alpha 1 " + std::string(39, 'x') + "\xffzz", "",
     at(1) + "area \"" + std::string(39, 'x') + "\\xff\"..." + notNumber + "0 records\n"},
    // A name holding a NUL is quoted up to it, as it is shown.
    {"nul in a long name", std::string("Alpha\0", 6) + std::string(40, 'x') + " 1 1", "Alpha 1 1 1",
     shortenedOn(1, "Alpha") + at(1) + "name \"Alpha\\x00" + std::string(25, 'x') +
         "\"... holds control or invisible characters; a terminal is shown \"?\" in their place\n"},
    {"nul in a long name that stops", std::string("Alpha\0", 6) + std::string(40, 'x'), "",
     at(1) + "input ends before the population of \"Alpha\"...; reading stopped after 0 records\n"},
};

TEST(ReadCountries, QuotesFileTextSafelyAndCutAfter40Bytes) { expectReads(quotingCases); }

const Case orderOfWarningCases[] = {
    // Warnings about one record come in the order of the text they quote.
    {"name, then area", std::string(42, 'A') + " 1 5x", std::string(31, 'A') + " 1 5 0.2",
     shortenedOn(1, std::string(31, 'A')) + at(1) + "area \"5x\"" + readAs + "5\n" + at(1) +
         "input ends before the population of \"x\"; reading stopped after 1 record\n"},
    {"population, then area", "Alpha 1x 2y", "",
     at(1) + "population \"1x\"" + readAs + "1\n" + at(1) + "area \"x\"" + notNumber +
         "0 records\n"},
};

TEST(ReadCountries, WarnsInFileOrder) { expectReads(orderOfWarningCases); }

const Case nameCases[] = {
    // Names: 31 bytes fit; a longer word keeps 31 bytes, or fewer not to split a character.
    {"31 bytes", n31 + " 1 1", n31 + " 1 1 1", ""},
    {"40 bytes", std::string(40, 'N') + " 1 1\nBravo 2 1", n31 + " 1 1 1; Bravo 2 1 2",
     shortenedOn(1, n31)},
    {"two bytes across", a(30) + "\xc3\xa9 1 1", a(30) + " 1 1 1", shortenedOn(1, a(30))},
    {"two bytes inside", a(29) + "\xc3\xa9z 1 1", a(29) + "\xc3\xa9 1 1 1",
     shortenedOn(1, a(29) + "\xc3\xa9")},
    {"a real name",
     "Cura\xc3\xa7"
     "ao_Bonaire_Sint_Eustatius_and_Saba 1 1",
     "Cura\xc3\xa7"
     "ao_Bonaire_Sint_Eustatius 1 1 1",
     shortenedOn(1,
                 "Cura\xc3\xa7"
                 "ao_Bonaire_Sint_Eustatius")},
    {"three bytes across", a(29) + "\xe2\x82\xac 1 1", a(29) + " 1 1 1", shortenedOn(1, a(29))},
    // A character that the cut would split goes whole: four bytes (lead F0 or F3), three (lead
    // E0, E5 with a continuation byte ending in a set bit, EF); a whole one ending at byte 31 is
    // kept.
    {"four bytes across F0", a(28) + "\xf0\x9f\x98\x80 1 1", a(28) + " 1 1 1",
     shortenedOn(1, a(28))},
    {"four bytes across F3", a(29) + "\xf3\xa0\x81\x81 1 1", a(29) + " 1 1 1",
     shortenedOn(1, a(29))},
    {"four bytes inside", a(27) + "\xf0\x9f\x98\x80z 1 1", a(27) + "\xf0\x9f\x98\x80 1 1 1",
     shortenedOn(1, a(27) + "\xf0\x9f\x98\x80")},
    {"three bytes across E0", a(29) + "\xe0\xa4\x95 1 1", a(29) + " 1 1 1", shortenedOn(1, a(29))},
    {"three bytes across EF", a(30) + "\xef\xbc\xa1 1 1", a(30) + " 1 1 1", shortenedOn(1, a(30))},
    {"three bytes across E5", a(29) + "\xe5\x9b\xbd 1 1", a(29) + " 1 1 1", shortenedOn(1, a(29))},
    {"three bytes inside", a(28) + "\xe2\x82\xacz 1 1", a(28) + "\xe2\x82\xac 1 1 1",
     shortenedOn(1, a(28) + "\xe2\x82\xac")},
    // Bytes that are no part of a well-formed character are cut like any other byte.
    {"C0 at the cut", a(30) + "\xc0zz 1 1", a(30) + "\xc0 1 1 1",
     shortenedOn(1, a(30) + "\\xc0") + notUtf8On(1, a(30) + "\\xc0", true)},
    {"lead without continuation", a(30) + "\xc3zz 1 1", a(30) + "\xc3 1 1 1",
     shortenedOn(1, a(30) + "\\xc3") + notUtf8On(1, a(30) + "\\xc3", true)},
    {"F0 without continuation", a(30) + "\xf0zz 1 1", a(30) + "\xf0 1 1 1",
     shortenedOn(1, a(30) + "\\xf0") + notUtf8On(1, a(30) + "\\xf0", true)},
    {"F0 with a wrong second byte", a(29) + "\xf0\x80z 1 1", a(29) + "\xf0\x80 1 1 1",
     shortenedOn(1, a(29) + "\\xf0\\x80") + notUtf8On(1, a(29) + "\\xf0\\x80", true)},
    {"FF at the cut",
     std::string(30, 'x') + "\xff"
                            "b 1 1",
     std::string(30, 'x') + "\xff 1 1 1",
     shortenedOn(1, std::string(30, 'x') + "\\xff") +
         notUtf8On(1, std::string(30, 'x') + "\\xff", true)},
    {"stray continuation bytes", a(27) + "\x80\x80\x80\x80z 1 1", a(27) + "\x80\x80\x80\x80 1 1 1",
     shortenedOn(1, a(27) + "\\x80\\x80\\x80\\x80") +
         notUtf8On(1, a(27) + "\\x80\\x80\\x80\\x80", true)},
    {"only continuation bytes", std::string(40, '\x80') + " 1 1",
     std::string(31, '\x80') + " 1 1 1",
     shortenedOn(1, escaped80(31)) + notUtf8On(1, escaped80(31), true)},
};

TEST(ReadCountries, ShortensLongNamesWithoutSplittingACharacter) { expectReads(nameCases); }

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
     zeroAreaOn(1, "5") + negativePopulationOn(2, "-100")},
};

TEST(ReadCountries, OrdersByDensityThenByDescendingName) { expectReads(orderCases); }

// The exchange sort as written out in the contract of sortByDensity, to compare against.
void exchangeSort(Country countries[], int count) {
  for (int i = 0; i < count - 1; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (mustFollow(countries[i], countries[j])) {
        std::swap(countries[i], countries[j]);
      }
    }
  }
}

TEST(SortByDensity, LeavesTheExchangeSortsOrderWithAndWithoutTies) {
  std::mt19937 random(20261224);
  // Few names and densities make records that tie on both, told apart by their population.
  for (const int kinds : {1, 2, 3, 250}) {
    for (int round = 0; round < 20; ++round) {
      Country sorted[MAX_COUNTRIES] = {};
      const int count = static_cast<int>(random() % (MAX_COUNTRIES + 1));
      for (int i = 0; i < count; ++i) {
        const int kind = static_cast<int>(random() % static_cast<unsigned>(kinds));
        sorted[i].population = i;
        sorted[i].density = kinds == MAX_COUNTRIES ? static_cast<double>(random() % 1000) : kind;
        std::snprintf(sorted[i].name, NAME_SIZE, "N%d", kinds == MAX_COUNTRIES ? i : kind % 2);
      }
      Country exchanged[MAX_COUNTRIES];
      std::copy(sorted, sorted + count, exchanged);
      sortByDensity(sorted, count);
      exchangeSort(exchanged, count);
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(sorted[i].population, exchanged[i].population)
            << kinds << " " << count << " " << i;
      }
    }
  }
}

TEST(ReadCountries, Keeps250RecordsWithoutWarning) {
  std::istringstream in(numberedRecords(MAX_COUNTRIES) + "\n \n");
  Country countries[MAX_COUNTRIES];
  int count = 0;
  std::ostringstream warnings;
  ASSERT_TRUE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, MAX_COUNTRIES);
  EXPECT_STREQ(countries[MAX_COUNTRIES - 1].name, "C249");
  EXPECT_EQ(warnings.str(), "");
}

TEST(ReadCountries, FillsTheLastSlotsNameFieldWithinItself) {
  // A one-byte name in the last slot: the zero fill after it ends at the field's end, which is
  // the list's end (a fill that ran on would write past the array).
  std::istringstream in(numberedRecords(MAX_COUNTRIES - 1) + "Z 1 1\n");
  Country countries[MAX_COUNTRIES];
  std::memset(countries, 0x55, sizeof countries);
  int count = 0;
  std::ostringstream warnings;
  ASSERT_TRUE(readCountries(in, countries, count, warnings));
  ASSERT_EQ(count, MAX_COUNTRIES);
  const Country* last = nullptr;
  for (const Country& c : countries) {
    last = std::strcmp(c.name, "Z") == 0 ? &c : last;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(std::string(last->name, NAME_SIZE), "Z" + std::string(NAME_SIZE - 1, '\0'));
}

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
  EXPECT_EQ(warnings.str(), at(252) + "more than 250 records; the rest of the file was not read\n");
  // Only the whitespace before the 251st record was looked at.
  in.clear();
  EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(first.size() + 3));
}

// Expects that reading `in` fails at once, with `count` and the warnings untouched.
template <typename Stream>
void expectNoRead(Stream& in) {
  Country countries[MAX_COUNTRIES];
  int count = 7;
  std::ostringstream warnings;
  EXPECT_FALSE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, 7);
  EXPECT_EQ(warnings.str(), "");
}

TEST(ReadCountries, FailsWithoutReadingWhenTheFileIsNotOpenOrTheStreamNotGood) {
  std::ifstream closed;
  expectNoRead(closed);
  std::istringstream failed("Alpha 10 2\n");
  failed.setstate(std::ios::failbit);
  expectNoRead(failed);
  failed.clear();
  EXPECT_EQ(failed.tellg(), 0);
}

// A stream buffer that holds `text`, then throws what `fail` throws when asked for more.
class FailingBuffer : public std::streambuf {
 public:
  FailingBuffer(std::string text, void (*fail)()) : text_(std::move(text)), fail_(fail) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override {
    fail_();
    return traits_type::eof();
  }

 private:
  std::string text_;
  void (*fail_)();
};

TEST(ReadCountries, FailsOnAReadErrorAndKeepsNoRecord) {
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
  EXPECT_EQ(warnings.str().substr(0, start.size()), start);
  EXPECT_EQ(warnings.str().find('\n'), warnings.str().size() - 1);
}

TEST(ReadCountries, PassesOnWhatElseABufferThrows) {
  // Only a std::system_error is a failed read; anything else is no fault of the file.
  FailingBuffer buffer("Alpha 10 2\nBravo 1", [] { throw 42; });
  std::istream in(&buffer);
  Country countries[MAX_COUNTRIES];
  int count = 0;
  std::ostringstream warnings;
  EXPECT_THROW(readCountries(in, countries, count, warnings), int);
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
  ChunkBuffer(std::string text, std::size_t chunk, int failing = -1,
              Failure failure = Failure::endOfInput)
      : text_(std::move(text)), chunk_(chunk), failing_(failing), failure_(failure) {}

 protected:
  int_type underflow() override {
    if (reads_++ == failing_) {
      errno = EIO;
      if (failure_ == Failure::endOfInput) {
        return traits_type::eof();
      }
    }
    const std::size_t size = std::min(chunk_, text_.size() - at_);
    if (size == 0) {
      return traits_type::eof();
    }
    char* const start = text_.data() + at_;
    setg(start, start, start + size);
    at_ += size;
    return traits_type::to_int_type(*start);
  }

 private:
  std::string text_;
  std::size_t chunk_;
  int failing_;
  Failure failure_;
  int reads_ = 0;
  std::size_t at_ = 0;
};

// What reading `buffer` gave, as readText gives it.
Result readBuffer(std::streambuf& buffer) {
  std::istream in(&buffer);
  Country countries[MAX_COUNTRIES];
  int count = -1;
  std::ostringstream warnings;
  const bool read = readCountries(in, countries, count, warnings);
  return {read, describe(countries, count), warnings.str()};
}

// Lines of 32 and 33 bytes, as many as fill more than one read of 4096 bytes: with 32, a read
// ends at a line end; with 33, inside a word.
std::string linesOf(int size) {
  std::string text;
  for (int i = 0; i < 200; ++i) {
    const std::string number = std::to_string(100000000 + i);
    text += "Country_" + std::to_string(10000 + i).substr(1) +
            (size == 32 ? " 1000000 " : " 10000000 ") + number + "\n";
  }
  return text;
}

TEST(ReadCountries, FailsOnAReadThatABufferTookForTheEnd) {
  const struct {
    const char* label;
    std::string text;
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
    ChunkBuffer buffer(c.text, 4096, c.failing, c.failure);
    const Result result = readBuffer(buffer);
    EXPECT_FALSE(result.read) << c.label;
    EXPECT_EQ(result.list, "") << c.label;
    EXPECT_EQ(result.warnings, "density-report: lab1data1.txt: read error: Input/output error\n")
        << c.label;
  }
}

// Bytes of one read of libstdc++'s file buffer.
constexpr std::size_t READ_SIZE = 8191;

// `text` followed by spaces up to byte `end` of the input, for a byte at `end` to start a read.
std::string spacedTo(const std::string& text, std::size_t end) {
  return text + std::string(end - text.size(), ' ');
}

const Case readEdgeCases[] = {
    // Whitespace, words and line ends go on across the end of a read.
    {"whitespace across the edge", spacedTo("Alpha 1 1", READ_SIZE - 2) + "    \nBravo x 1",
     "Alpha 1 1 1", at(2) + "population \"x\"" + notNumber + "1 record\n"},
    {"a return ends a read, its line feed starts the next",
     spacedTo("Alpha 1 1", READ_SIZE - 1) + "\r\nBravo x 1", "Alpha 1 1 1",
     at(2) + "population \"x\"" + notNumber + "1 record\n"},
    {"a word across the edge", spacedTo("Alpha 1 1", READ_SIZE - 3) + "Bravo 2 1",
     "Alpha 1 1 1; Bravo 2 1 2", ""},
};

TEST(ReadCountries, ReadsAcrossTheEndOfARead) {
  for (const Case& c : readEdgeCases) {
    ChunkBuffer buffer(c.input, READ_SIZE);
    const Result result = readBuffer(buffer);
    EXPECT_TRUE(result.read) << c.label;
    EXPECT_EQ(result.list, c.list) << c.label;
    EXPECT_EQ(result.warnings, c.warnings) << c.label;
  }
}

}  // namespace
}  // namespace density_report
