// SPDX-License-Identifier: MIT
// Tests of where UTF-8 text may be cut.
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace density_report {
namespace {

struct CutCase {
  const char* label;
  std::string text;
  std::size_t limit;
  std::size_t length;
};

const CutCase cutCases[] = {
    {"ascii", "abcdef", 4, 4},
    {"at a character's end", "ab\xc3\xa9z", 4, 4},
    // A well-formed character that would run past the limit goes whole.
    {"two bytes across", "abc\xc3\xa9", 4, 3},
    {"three bytes across", "ab\xe2\x82\xac", 4, 2},
    {"four bytes across", "a\xf0\x9f\x98\x80", 4, 1},
    // Bytes that are no part of a well-formed character count as one byte each.
    {"stray byte at the limit",
     "abc\xff"
     "b",
     4, 4},
    {"lead byte without its continuation", "abc\xc3z", 4, 4},
    {"overlong form", "abc\xc0\xaf", 4, 4},
    {"stray continuation bytes", "a\x80\x80\x80\x80", 4, 4},
    {"a character cut short by the text's end", "abc\xe2\x82", 4, 4},
    {"nothing to cut", "", 0, 0},
};

TEST(CutLength, NeverSplitsAWellFormedCharacter) {
  for (const CutCase& c : cutCases) {
    EXPECT_EQ(cutLength(c.text, c.limit), c.length)
        << c.label << ": " << ::testing::PrintToString(c.text);
  }
}

TEST(IsWellFormed, TellsUtf8FromOtherBytes) {
  EXPECT_TRUE(isWellFormed(""));
  EXPECT_TRUE(isWellFormed("C\xc3\xb4te_d'Ivoire \xf0\x9f\x98\x80"));
  EXPECT_FALSE(isWellFormed("C\xf4te_d'Ivoire"));
  EXPECT_FALSE(isWellFormed("ab\xe2\x82"));
}

}  // namespace
}  // namespace density_report
