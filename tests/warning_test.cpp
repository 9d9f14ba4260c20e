// SPDX-License-Identifier: MIT
// Tests of the warning lines and of how file text is quoted in them.
#include "warning.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace density_report {
namespace {

struct QuoteCase {
  const char* label;
  std::string text;
  bool cut;
  std::string quoted;
};

const QuoteCase quoteCases[] = {
    // Printable ASCII as itself, up to '~'; quote and backslash escaped.
    {"ascii", " AZaz09~", false, "\" AZaz09~\""},
    {"quote and backslash", "a\"b\\c", false, "\"a\\\"b\\\\c\""},
    // C0 controls and DEL.
    {"controls", "\t\n\r\x01\x1f\x7f", false, "\"\\t\\n\\r\\x01\\x1f\\x7f\""},
    {"nul", std::string("a\0b", 3), false, "\"a\\x00b\""},
    // Well-formed characters of two, three and four bytes are kept, at the edges of each length.
    {"two bytes", "Cura\xc3\xa7o \xdf\xbf", false, "\"Cura\xc3\xa7o \xdf\xbf\""},
    {"three bytes", "\xe0\xa0\x80 \xe2\x82\xac \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf", false,
     "\"\xe0\xa0\x80 \xe2\x82\xac \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf\""},
    {"four bytes", "\xf0\x90\x80\x80 \xf0\x9f\x98\x80 \xf3\xb0\x80\x80 \xf4\x8f\xbf\xbf", false,
     "\"\xf0\x90\x80\x80 \xf0\x9f\x98\x80 \xf3\xb0\x80\x80 \xf4\x8f\xbf\xbf\""},
    // C1 controls (U+0080 to U+009F) and the no-break space; U+00A1 is kept.
    {"c1 controls", "\xc2\x80\xc2\x85\xc2\x9f\xc2\xa0\xc2\xa1", false,
     "\"\\xc2\\x80\\xc2\\x85\\xc2\\x9f\\xc2\\xa0\xc2\xa1\""},
    // Characters that a terminal obeys, shows as nothing or as a plain space, and their
    // neighbours, which are kept.
    {"spaces, zero-width and marks", "\xe1\xbf\xbe\xe2\x80\x8a\xe2\x80\x8b\xe2\x80\x8f\xe2\x80\x90",
     false, "\"\xe1\xbf\xbe\\xe2\\x80\\x8a\\xe2\\x80\\x8b\\xe2\\x80\\x8f\xe2\x80\x90\""},
    {"isolates and the format characters after them",
     "\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xaa\xe2\x81\xaf\xe2\x81\xb0", false,
     "\"\\xe2\\x81\\xa6\\xe2\\x81\\xa9\\xe2\\x81\\xaa\\xe2\\x81\\xaf\xe2\x81\xb0\""},
    {"soft hyphen", "\xc2\xac\xc2\xad\xc2\xae", false, "\"\xc2\xac\\xc2\\xad\xc2\xae\""},
    {"Arabic letter mark", "\xd8\x9b\xd8\x9c\xd8\x9d", false, "\"\xd8\x9b\\xd8\\x9c\xd8\x9d\""},
    {"Hangul choseong and jungseong fillers", "\xe1\x85\x9e\xe1\x85\x9f\xe1\x85\xa0\xe1\x85\xa1",
     false, "\"\xe1\x85\x9e\\xe1\\x85\\x9f\\xe1\\x85\\xa0\xe1\x85\xa1\""},
    {"Mongolian variation selectors and vowel separator",
     "\xe1\xa0\x8a\xe1\xa0\x8b\xe1\xa0\x8e\xe1\xa0\x8f\xe1\xa0\x90", false,
     "\"\xe1\xa0\x8a\\xe1\\xa0\\x8b\\xe1\\xa0\\x8e\\xe1\\xa0\\x8f\xe1\xa0\x90\""},
    {"line and paragraph separators, embeddings and overrides",
     "\xe2\x80\xa7\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaa\xe2\x80\xae\xe2\x80\xaf\xe2\x80\xb0", false,
     "\"\xe2\x80\xa7\\xe2\\x80\\xa8\\xe2\\x80\\xa9\\xe2\\x80\\xaa\\xe2\\x80\\xae\\xe2\\x80\\xaf"
     "\xe2\x80\xb0\""},
    {"space, word joiner, invisible operators and an ignorable",
     "\xe2\x81\x9e\xe2\x81\x9f\xe2\x81\xa0\xe2\x81\xa4\xe2\x81\xa5", false,
     "\"\xe2\x81\x9e\\xe2\\x81\\x9f\\xe2\\x81\\xa0\\xe2\\x81\\xa4\\xe2\\x81\\xa5\""},
    {"Hangul filler", "\xe3\x85\xa3\xe3\x85\xa4\xe3\x85\xa5", false,
     "\"\xe3\x85\xa3\\xe3\\x85\\xa4\xe3\x85\xa5\""},
    {"halfwidth Hangul filler", "\xef\xbe\x9f\xef\xbe\xa0\xef\xbe\xa1", false,
     "\"\xef\xbe\x9f\\xef\\xbe\\xa0\xef\xbe\xa1\""},
    {"tags and variation selectors",
     "\xf3\x9f\xbf\xbf\xf3\xa0\x80\x80\xf3\xa0\x84\x80\xf3\xa0\xbf\xbf\xf3\xa1\x80\x80", false,
     "\"\xf3\x9f\xbf\xbf\\xf3\\xa0\\x80\\x80\\xf3\\xa0\\x84\\x80\\xf3\\xa0\\xbf\\xbf\xf3\xa1\x80"
     "\x80\""},
    {"byte-order mark", "\xef\xbb\xbe\xef\xbb\xbf\xef\xbc\x80", false,
     "\"\xef\xbb\xbe\\xef\\xbb\\xbf\xef\xbc\x80\""},
    // Overlong forms, surrogates and code points past U+10FFFF.
    {"overlong", "\xc0\xaf\xc1\xbf\xe0\x80\xaf\xe0\x9f\xbf\xf0\x80\x80\xaf\xf0\x8f\xbf\xbf", false,
     "\"\\xc0\\xaf\\xc1\\xbf\\xe0\\x80\\xaf\\xe0\\x9f\\xbf\\xf0\\x80\\x80\\xaf"
     "\\xf0\\x8f\\xbf\\xbf\""},
    {"surrogates", "\xed\xa0\x80\xed\xbf\xbf", false, "\"\\xed\\xa0\\x80\\xed\\xbf\\xbf\""},
    {"past U+10FFFF", "\xf4\x90\x80\x80\xf5\x80\x80\x80\xff", false,
     "\"\\xf4\\x90\\x80\\x80\\xf5\\x80\\x80\\x80\\xff\""},
    // Stray continuation bytes, and characters that end too soon.
    {"stray continuation",
     "\x80\xbf"
     "a",
     false,
     "\"\\x80\\xbf"
     "a\""},
    {"ends too soon",
     "\xe2\x82"
     "a\xe2\x82",
     false,
     "\"\\xe2\\x82"
     "a\\xe2\\x82\""},
    {"four bytes cut short", "\xf0\x9f\x98", false, "\"\\xf0\\x9f\\x98\""},
    // Text that went on is marked after the closing quote; the text itself is written whole.
    {"cut", "abc", true, "\"abc\"..."},
    {"cut after a lead byte", "ab\xc3", true, "\"ab\\xc3\"..."},
};

TEST(WriteQuoted, KeepsUtf8AndEscapesWhatATerminalWouldHideOrMisread) {
  for (const QuoteCase& c : quoteCases) {
    std::ostringstream out;
    writeQuoted(out, c.text, c.cut);
    EXPECT_EQ(out.str(), c.quoted) << c.label << ": " << ::testing::PrintToString(c.text);
  }
}

struct LineCase {
  const char* label;
  std::function<void(std::ostream&)> write;
  const char* line;
};

const LineCase lineCases[] = {
    {"name is a number",
     [](std::ostream& out) {
       warnNameIsNumber(out, 5, {"000", false});
     },
     "density-report: lab1data1.txt:5: name \"000\" is a number: a record before it seems to "
     "have more or fewer than three fields\n"},
    {"name shortened", [](std::ostream& out) { warnNameShortened(out, 3, 31, "Cura\xc3\xa7o"); },
     "density-report: lab1data1.txt:3: name longer than 31 bytes shortened to "
     "\"Cura\xc3\xa7o\"\n"},
    {"number glued",
     [](std::ostream& out) {
       warnNumberGlued(out, 1, Field::area, {"2.02", false}, 2);
     },
     "density-report: lab1data1.txt:1: area \"2.02\" is not a whole number; read as 2\n"},
    {"not a number, one record",
     [](std::ostream& out) {
       warnNotANumber(out, 7, Field::population, {"n/a", true}, 1);
     },
     "density-report: lab1data1.txt:7: population \"n/a\"... is not a number; reading stopped "
     "after 1 record\n"},
    {"out of range",
     [](std::ostream& out) {
       warnOutOfRange(out, 2, Field::area, {"99999999999", false}, 3);
     },
     "density-report: lab1data1.txt:2: area \"99999999999\" is outside the 32-bit range of "
     "-2147483648 to 2147483647; reading stopped after 3 records\n"},
    // What makes the figures wrong.
    {"negative population", [](std::ostream& out) { warnNegativePopulation(out, 2, -55465); },
     "density-report: lab1data1.txt:2: population -55465 is negative; it is used as it is, in "
     "this record's density and in the total density\n"},
    {"negative area", [](std::ostream& out) { warnNegativeArea(out, 3, -7741220); },
     "density-report: lab1data1.txt:3: area -7741220 is negative; this record's density is shown "
     "as 0.00, and the area is subtracted from the total density's sum of areas\n"},
    {"zero area", [](std::ostream& out) { warnZeroArea(out, 4, 42228429); },
     "density-report: lab1data1.txt:4: area 0 with a population of 42228429; this record's "
     "density is shown as 0.00, and its population counts in the total density without an "
     "area\n"},
    {"no records", [](std::ostream& out) { warnNoRecords(out); },
     "density-report: lab1data1.txt: no records, so the median, the average and the total "
     "density are not a number\n"},
    // What a name holds.
    {"not UTF-8",
     [](std::ostream& out) {
       warnNotUtf8(out, 6, {"C\xf4te", false});
     },
     "density-report: lab1data1.txt:6: name \"C\\xf4te\" is not UTF-8: the file may be in "
     "Latin-1 or Windows-1252; names are written as read; save it as UTF-8, e.g. with iconv -f "
     "WINDOWS-1252 -t UTF-8\n"},
    {"hidden characters",
     [](std::ostream& out) {
       warnHiddenInName(out, 1, {"x\x1b[1A", false});
     },
     "density-report: lab1data1.txt:1: name \"x\\x1b[1A\" holds control or invisible "
     "characters; a terminal is shown \"?\" in their place\n"},
    // What seems to have stopped the reading.
    {"separators",
     [](std::ostream& out) {
       warnSeparators(out, 1, {"a,1,2", false}, 0);
     },
     "density-report: lab1data1.txt:1: name \"a,1,2\" holds a comma or a semicolon: the fields "
     "of a record are separated by whitespace, not by commas or semicolons; reading stopped "
     "after 0 records\n"},
    {"comment line",
     [](std::ostream& out) {
       warnCommentLine(out, 1, {"#", false}, 0);
     },
     "density-report: lab1data1.txt:1: name \"#\" begins with \"#\", but the file has no "
     "comment lines; remove the line; reading stopped after 0 records\n"},
    {"spaces in a name",
     [](std::ostream& out) {
       warnSpacesInName(out, 2, {"American_Samoa", false}, 1);
     },
     "density-report: lab1data1.txt:2: the name seems to hold spaces, which separate fields; "
     "write it \"American_Samoa\"; reading stopped after 1 record\n"},
    {"header line",
     [](std::ostream& out) {
       warnHeaderLine(out, 1, {"Country", false}, 0);
     },
     "density-report: lab1data1.txt:1: name \"Country\" begins a line without numbers, but the "
     "file has no header line; remove the line; reading stopped after 0 records\n"},
    {"field too many",
     [](std::ostream& out) {
       warnFieldTooMany(out, 1, {"km2", false}, 1);
     },
     "density-report: lab1data1.txt:1: the line has a fourth field, \"km2\": a record is a "
     "name, a population and an area; reading stopped after 1 record\n"},
    {"UTF-16", [](std::ostream& out) { warnUtf16(out, Utf16::bigEndian); },
     "density-report: lab1data1.txt: the file is in UTF-16BE, not UTF-8, so no record was read; "
     "save it as UTF-8, e.g. with iconv -f UTF-16BE -t UTF-8\n"},
    // The command line.
    {"argument",
     [](std::ostream& out) {
       warnArgumentIgnored(out,
                           "my\x1b"
                           "data.txt");
     },
     "density-report: argument \"my\\x1bdata.txt\" ignored: the data file is always "
     "lab1data1.txt in the current directory\n"},
    {"DEBUG not last", [](std::ostream& out) { warnDebugNotLast(out); },
     "density-report: argument \"DEBUG\" ignored: DEBUG counts only as the last argument\n"},
    {"input ends, no record",
     [](std::ostream& out) {
       warnInputEnds(out, 9, Field::area, {"Chile", false}, 0);
     },
     "density-report: lab1data1.txt:9: input ends before the area of \"Chile\"; reading stopped "
     "after 0 records\n"},
    {"too many records", [](std::ostream& out) { warnTooManyRecords(out, 251, 250); },
     "density-report: lab1data1.txt:251: more than 250 records; the rest of the file was not "
     "read\n"},
    {"read error", [](std::ostream& out) { warnReadError(out, "Is a directory"); },
     "density-report: lab1data1.txt: read error: Is a directory\n"},
};

TEST(Warnings, WriteOneWholeLineEach) {
  for (const LineCase& c : lineCases) {
    std::ostringstream out;
    c.write(out);
    EXPECT_EQ(out.str(), c.line) << c.label;
  }
}

}  // namespace
}  // namespace density_report
