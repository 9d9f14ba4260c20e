// SPDX-License-Identifier: MIT
// Tests of the warning lines and of how file text is quoted in them.
#include "warning.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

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
    {"four bytes", "\xf0\x90\x80\x80 \xf0\x9f\x98\x80 \xf3\xa0\x81\x81 \xf4\x8f\xbf\xbf", false,
     "\"\xf0\x90\x80\x80 \xf0\x9f\x98\x80 \xf3\xa0\x81\x81 \xf4\x8f\xbf\xbf\""},
    // C1 controls (U+0080 to U+009F); U+00A0 is kept.
    {"c1 controls", "\xc2\x80\xc2\x85\xc2\x9f\xc2\xa0", false,
     "\"\\xc2\\x80\\xc2\\x85\\xc2\\x9f\xc2\xa0\""},
    // Invisible characters that change how a line reads, and their neighbours, which are kept.
    {"zero-width and marks", "\xe2\x80\x8a\xe2\x80\x8b\xe2\x80\x8f\xe2\x80\x90", false,
     "\"\xe2\x80\x8a\\xe2\\x80\\x8b\\xe2\\x80\\x8f\xe2\x80\x90\""},
    {"embeddings and overrides", "\xe2\x80\xa9\xe2\x80\xaa\xe2\x80\xae\xe2\x80\xaf", false,
     "\"\xe2\x80\xa9\\xe2\\x80\\xaa\\xe2\\x80\\xae\xe2\x80\xaf\""},
    {"isolates", "\xe2\x81\xa5\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xaa", false,
     "\"\xe2\x81\xa5\\xe2\\x81\\xa6\\xe2\\x81\\xa9\xe2\x81\xaa\""},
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
     "density-report: lab1data1.txt:7: population \"n/a\"... is not a whole number in the "
     "32-bit range; reading stopped after 1 record\n"},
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
