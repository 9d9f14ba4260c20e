// SPDX-License-Identifier: MIT
// Tests of the mistake that one line shows, each kind on its smallest line, and of the tables of
// characters the kinds are told by.
#include "mistake.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace density_report {
namespace {

// Returns the words of `text`, split at ASCII spaces, as a line numbered 1.
LineWords lineOf(std::string_view text) {
  LineWords line{};
  line.number = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) {
      Excerpt word{};
      addText(word, text.substr(at, end - at), false);
      addWord(line, word);
    }
    at = end + 1;
  }
  return line;
}

struct MistakeCase {
  const char* label;
  std::string line;
  bool beforeRecords;
  Mistake mistake;
  int word;
  char32_t code;
};

const MistakeCase mistakeCases[] = {
    // A record, and each kind of mistake on its smallest line.
    {"record", "A 1 2", false, Mistake::none, 0, 0},
    {"markdown", "| A |", true, Mistake::markdown, 0, 0},
    {"header", "Country", true, Mistake::header, 0, 0},
    {"header after a record", "Country", false, Mistake::other, 0, 0},
    {"header in another order", "Country Area Population", true, Mistake::headerReordered, 0, 0},
    {"comment", "# A", false, Mistake::comment, 0, 0},
    {"comment after a record", "A 1 2 #", false, Mistake::comment, 3, 0},
    {"quoted fields", "\"A\",1,2", false, Mistake::quotedFields, 0, 0},
    {"separators", "A,1,2", false, Mistake::separators, 0, 0},
    {"separators and spaces", "A, 1, 2", false, Mistake::separators, 0, 0},
    {"a comma in a fourth field", "A 1 2 a,b", false, Mistake::fieldTooMany, 3, 0},
    {"semicolons", "A;1;2", false, Mistake::separators, 0, 0},
    {"quotes", "\"A\" 1 2", false, Mistake::quotes, 0, 0},
    {"fullwidth digits", "A \xef\xbc\x91 2", false, Mistake::otherDigits, 1, 0xff10},
    {"Arabic-Indic digits", "A \xd9\xa1 2", false, Mistake::otherDigits, 1, 0x0660},
    {"minus sign",
     "A \xe2\x88\x92"
     "1 2",
     false, Mistake::otherMinus, 1, 0x2212},
    {"no-break space between fields",
     "A\xc2\xa0"
     "1 2",
     false, Mistake::otherSpace, 0, 0xa0},
    {"thin space in a number",
     "A 1\xe2\x80\xaf"
     "000 2",
     false, Mistake::otherSpace, 1, 0x202f},
    {"grouped digits", "A 1,000 2", false, Mistake::groupedDigits, 1, 0},
    {"digits in groups, a field too many by shape", "A 1 000 2", false, Mistake::fieldTooMany, 3,
     0},
    {"rank", "1 A 2 3", false, Mistake::rankOrCode, 0, 0},
    {"code", "AFG A 2 3", false, Mistake::rankOrCode, 0, 0},
    {"spaced name", "A B 1 2", false, Mistake::spacedName, 0, 0},
    {"field too many", "A 1 2 x", false, Mistake::fieldTooMany, 3, 0},
    {"area missing", "A 1", false, Mistake::areaMissing, 0, 0},
    {"name missing", "1 2", false, Mistake::nameMissing, 0, 0},
    {"population out of range", "A 2147483648 2", false, Mistake::outOfRange, 1, 0},
    {"area out of range", "A 1 -2147483649", false, Mistake::outOfRange, 2, 0},
    {"edge of the range", "A 2147483647 -2147483648", false, Mistake::none, 0, 0},
    {"a decimal area", "A 1 2.5", false, Mistake::gluedNumber, 2, 0},
    {"a unit after the population", "A 1km2 2", false, Mistake::gluedNumber, 1, 0},
    {"other", "A", false, Mistake::other, 0, 0},
};

TEST(FindMistake, TellsEachKindOnItsSmallestLine) {
  for (const MistakeCase& c : mistakeCases) {
    const Finding finding = findMistake(lineOf(c.line), c.beforeRecords);
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.line);
    EXPECT_EQ(static_cast<int>(finding.mistake), static_cast<int>(c.mistake)) << row;
    EXPECT_EQ(finding.word, c.word) << row;
    EXPECT_EQ(static_cast<std::uint32_t>(finding.code), static_cast<std::uint32_t>(c.code)) << row;
  }
}

struct PlainCase {
  const char* label;
  std::string line;
  bool plain;
};

const PlainCase plainCases[] = {
    // Records told at once, and, one check at a time, the lines that are left to the others.
    {"record", "Country 5520000 385207", true},
    {"nine digits", "A 123456789 999999999", true},
    {"a name of 40 bytes", std::string(40, 'N') + " 1 2", true},
    {"ten digits", "A 1234567890 2", false},
    {"a sign", "A -1 2", false},
    {"a glued number", "A 1 2x", false},
    {"a comment", "#A 1 2", false},
    {"a Markdown row", "|A 1 2", false},
    {"a quoted name", "\"A\" 1 2", false},
    {"a quote inside the name", "A\"B 1 2", false},
    {"a name after a minus", "-A 1 2", false},
    {"a name after a plus", "+A 1 2", false},
    {"a name that starts with a digit", "1A 1 2", false},
    {"a name beyond ASCII", "\xc3\x85land 1 2", false},
    {"a no-break space in the name",
     "A\xc2\xa0"
     "B 1 2",
     false},
    {"a fourth field", "A 1 2 3", false},
    {"two words", "A 1", false},
    {"a name longer than an excerpt", std::string(50, 'N') + " 1 2", false},
};

TEST(FindMistake, TellsAPlainRecordAtOnceAndNoOtherLine) {
  for (const PlainCase& c : plainCases) {
    const LineWords line = lineOf(c.line);
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.line);
    EXPECT_EQ(isPlainRecord(line), c.plain) << row;
    if (c.plain) {
      EXPECT_EQ(static_cast<int>(findMistake(line, true).mistake), static_cast<int>(Mistake::none))
          << row;
    }
  }
}

}  // namespace
}  // namespace density_report
