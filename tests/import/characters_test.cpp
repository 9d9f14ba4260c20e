// SPDX-License-Identifier: MIT
// Tests that the converter reads every space and every digit script of the shared table, which
// the report tool's fixes name: a number grouped by each space, and a number in each script.
#include "characters.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "convert.h"
#include "source.h"

namespace density_report::importer {
namespace {

#include "character_table.inc"

// Returns `code` in UTF-8.
std::string utf8Of(char32_t code) {
  std::string bytes;
  if (code < 0x80) {
    bytes += static_cast<char>(code);
  } else if (code < 0x800) {
    bytes += static_cast<char>(0xC0 | (code >> 6));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    bytes += static_cast<char>(0xE0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (code >> 18));
    bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  }
  return bytes;
}

// Returns the records that the converter writes of `input`.
std::string converted(const std::string& input) {
  MemorySource source(input);
  std::ostringstream out;
  std::ostringstream err;
  static_cast<void>(convert(source, "t.txt", Settings{}, out, err));
  return out.str();
}

TEST(Characters, TheConverterReadsDigitsGroupedByEverySpace) {
  for (const char32_t space : OTHER_SPACES) {
    const std::string input = "Germany 84" + utf8Of(space) + "480" + utf8Of(space) + "000 357588\n";
    EXPECT_EQ(converted(input), "Germany 84480000 357588\n")
        << "U+" << std::hex << static_cast<unsigned>(space) << ": "
        << ::testing::PrintToString(input);
  }
}

TEST(Characters, TheConverterReadsTheDigitsOfEveryScript) {
  for (const char32_t zero : DIGIT_ZEROS) {
    std::string population;
    for (const char digit : std::string("5488984")) {
      population += utf8Of(zero + static_cast<char32_t>(digit - '0'));
    }
    const std::string input = "Norway " + population + " 385207\n";
    EXPECT_EQ(converted(input), "Norway 5488984 385207\n")
        << "U+" << std::hex << static_cast<unsigned>(zero) << ": "
        << ::testing::PrintToString(input);
  }
}

TEST(Characters, ADigitScriptHoldsTenDigits) {
  struct Case {
    const char* label;
    char32_t code;
    char32_t zero;
    int value;
  };
  static const Case cases[] = {
      // 0-9 is no other script, but has its values.
      {"ASCII 0", U'0', 0, 0},
      {"ASCII 9", U'9', 0, 9},
      {"letter", U'a', 0, -1},
      // A script's zero and nine, and the character past its nine.
      {"Arabic-Indic zero", 0x0660, 0x0660, 0},
      {"Arabic-Indic nine", 0x0669, 0x0660, 9},
      {"after Arabic-Indic nine", 0x066A, 0, -1},
      {"before the first zero", 0x065F, 0, -1},
      {"last script's nine", 0x1FBF9, 0x1FBF0, 9},
      {"past the last script", 0x1FBFA, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(digitZeroOf(c.code), c.zero) << c.label;
    EXPECT_EQ(digitValue(c.code), c.value) << c.label;
  }
}

}  // namespace
}  // namespace density_report::importer
