// SPDX-License-Identifier: MIT
// Tests of how file text is quoted in warnings, and where UTF-8 text may be cut.
#include "warning.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct QuoteCase {
  std::string text;
  bool cut;
  std::string quoted;
};

const QuoteCase quoteCases[] = {
    // Printable ASCII as itself, up to '~'; quote and backslash escaped.
    {" AZaz09~", false, "\" AZaz09~\""},
    {"a\"b\\c", false, "\"a\\\"b\\\\c\""},
    // C0 controls and DEL.
    {"\t\n\r\x01\x1f\x7f", false, "\"\\t\\n\\r\\x01\\x1f\\x7f\""},
    {std::string("a\0b", 3), false, "\"a\\x00b\""},
    // Well-formed characters of two, three and four bytes are kept.
    {"Cura\xc3\xa7"
     "ao",
     false,
     "\"Cura\xc3\xa7"
     "ao\""},
    {"\xe2\x82\xac \xe0\xa4\x95 \xef\xbc\xa1 \xed\x9f\xbf \xee\x80\x80", false,
     "\"\xe2\x82\xac \xe0\xa4\x95 \xef\xbc\xa1 \xed\x9f\xbf \xee\x80\x80\""},
    {"\xf0\x9f\x98\x80 \xf3\xa0\x81\x81 \xf4\x8f\xbf\xbf", false,
     "\"\xf0\x9f\x98\x80 \xf3\xa0\x81\x81 \xf4\x8f\xbf\xbf\""},
    // C1 controls (U+0080 to U+009F); U+00A0 is kept.
    {"\xc2\x80\xc2\x85\xc2\x9f\xc2\xa0", false, "\"\\xc2\\x80\\xc2\\x85\\xc2\\x9f\xc2\xa0\""},
    // Invisible characters that change how a line reads; their neighbours are kept.
    {"\xe2\x80\x8a\xe2\x80\x8b\xe2\x80\x8f\xe2\x80\x90", false,
     "\"\xe2\x80\x8a\\xe2\\x80\\x8b\\xe2\\x80\\x8f\xe2\x80\x90\""},
    {"\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9\xef\xbb\xbf", false,
     "\"\\xe2\\x80\\xaa\\xe2\\x80\\xae\\xe2\\x81\\xa6\\xe2\\x81\\xa9\\xef\\xbb\\xbf\""},
    // Overlong forms, surrogates and code points past U+10FFFF.
    {"\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf", false,
     "\"\\xc0\\xaf\\xc1\\xbf\\xe0\\x80\\xaf\\xf0\\x80\\x80\\xaf\""},
    {"\xed\xa0\x80\xed\xbf\xbf", false, "\"\\xed\\xa0\\x80\\xed\\xbf\\xbf\""},
    {"\xf4\x90\x80\x80\xf5\x80\x80\x80\xff", false,
     "\"\\xf4\\x90\\x80\\x80\\xf5\\x80\\x80\\x80\\xff\""},
    // Stray continuation bytes, and characters that end too soon.
    {"\x80\xbf"
     "a",
     false,
     "\"\\x80\\xbf"
     "a\""},
    {"\xe2\x82"
     "a\xe2\x82",
     false,
     "\"\\xe2\\x82"
     "a\\xe2\\x82\""},
    {"\xf0\x9f\x98", false, "\"\\xf0\\x9f\\x98\""},
    // Cut text: "..." follows, and an incomplete last character is left out.
    {"abc", true, "\"abc\"..."},
    {"ab\xc3", true, "\"ab\"..."},
    {"ab\xe2\x82", true, "\"ab\"..."},
    {"ab\xf0\x9f\x98", true, "\"ab\"..."},
    {"ab\xc3\xa9", true, "\"ab\xc3\xa9\"..."},
    {"ab\x80\x80", true, "\"ab\\x80\\x80\"..."},
};

TEST(WriteQuoted, KeepsUtf8AndEscapesWhatATerminalWouldHideOrMisread) {
  for (const QuoteCase& c : quoteCases) {
    std::ostringstream out;
    writeQuoted(out, c.text, c.cut);
    EXPECT_EQ(out.str(), c.quoted) << "text: " << ::testing::PrintToString(c.text);
  }
}

TEST(StartWarning, NamesTheProgramTheFileAndTheLine) {
  std::ostringstream out;
  startWarning(out, 12) << "x|";
  startWarning(out) << "y";
  EXPECT_EQ(out.str(), "density-report: lab1data1.txt:12: x|density-report: lab1data1.txt: y");
}

}  // namespace
