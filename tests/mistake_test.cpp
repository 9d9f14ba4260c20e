// SPDX-License-Identifier: MIT
// Tests of the mistake that one line shows, each kind on its smallest line, and of the tables of
// characters the kinds are told by.
#include "mistake.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "utf8_check.h"

namespace density_report {
namespace {

// Returns the words of `text`, split at ASCII spaces, as a line numbered 1.
LineWords lineOf(std::string_view text) {
  // Runs of spaces give no empty words. In "A  1" the second space is found at `at` itself, so
  // `end > at` fails and the loop moves on. A no-break space does not split, so it stays inside
  // its word, where `findMistake` has to see it.
  LineWords line{};
  line.number = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    // After the last word `find` returns npos, which the minimum turns into the end of the text.
    // `at` then becomes one more than the size, and the loop ends.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) {
      TextStart word{};
      addText(word, text.substr(at, end - at), false);
      addWord(line, word);
    }
    at = end + 1;
  }
  return line;
}

// `word` is the index, from 0, of the word the finding points at, and it is 0 as well where there
// is no mistake. `code` is the character behind the mistake, or 0 when the kind has none; for a
// digit it is the zero of its script, so U+FF11 is expected as 0xff10.
struct MistakeCase {
  const char* label;
  std::string line;
  bool beforeRecords;
  Mistake mistake;
  int word;
  char32_t code;
};

// Several rows fit more than one kind and fix which one wins. "A 1 2 #" has a fourth field but is
// a comment, and "\"A\" 1 2,5" is quoted fields where the same line without quotes is a glued
// number. Others mark limits: three capitals, as in "AFG", make a code while four make a spaced
// name, and a spaced name is told in up to 16 words, beyond which the line is `other`.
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
    {"one number", "A 1", false, Mistake::numberMissing, 0, 0},
    {"name missing", "1 2", false, Mistake::nameMissing, 0, 0},
    {"population out of range", "A 2147483648 2", false, Mistake::outOfRange, 1, 0},
    {"area out of range", "A 1 -2147483649", false, Mistake::outOfRange, 2, 0},
    {"edge of the range", "A 2147483647 -2147483648", false, Mistake::none, 0, 0},
    {"a decimal area", "A 1 2.5", false, Mistake::gluedNumber, 2, 0},
    {"a unit after the population", "A 1km2 2", false, Mistake::gluedNumber, 1, 0},
    {"a decimal comma, no CSV", "A 1 2,5", false, Mistake::gluedNumber, 2, 0},
    {"a decimal comma and quotes", "\"A\" 1 2,5", false, Mistake::quotedFields, 0, 0},
    {"one long word", "South_Georgia_and_the_South_Sandwich_Islands,30,3903", false,
     Mistake::longWord, 0, 0},
    {"one long word at the top", "South_Georgia_and_the_South_Sandwich_Islands,30,3903", true,
     Mistake::longWord, 0, 0},
    // The edges of the kinds told by shape.
    {"a title with a year", "Countries of 2018", true, Mistake::header, 0, 0},
    {"a number second is no title", "Chad 2018 x", true, Mistake::other, 0, 0},
    {"a header in order", "Country Population Area", true, Mistake::header, 0, 0},
    {"a header with its units", "Country Area (km2) Population", true, Mistake::headerReordered, 0,
     0},
    {"a header of two columns", "Country Area", true, Mistake::header, 0, 0},
    {"a code of four letters", "AFGH A 2 3", false, Mistake::spacedName, 0, 0},
    {"a code in lower case", "afg A 2 3", false, Mistake::spacedName, 0, 0},
    {"a rank before a number", "1 2 3 4", false, Mistake::other, 0, 0},
    {"sixteen words", "A B C D E F G H I J K L M N 1 2", false, Mistake::spacedName, 0, 0},
    {"seventeen words", "A B C D E F G H I J K L M N O 1 2", false, Mistake::other, 0, 0},
    {"a sign alone", "A - 2", false, Mistake::other, 0, 0},
    {"other", "A", false, Mistake::other, 0, 0},
};

TEST(FindMistake, TellsEachKindOnItsSmallestLine) {
  for (const MistakeCase& c : mistakeCases) {
    const Finding finding = findMistake(lineOf(c.line), c.beforeRecords);
    // The printed form quotes the line and escapes unprintable bytes, so that a no-break space can
    // be told from a plain one in a failure.
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.line);
    // The kinds are compared as integers, so that a failure shows them as numbers that can be
    // looked up in the enumeration.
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

// A false here does not mean a mistake. "A -1 2" and "A 1234567890 2" are sound records that
// merely fail the quick check. Nine digits can be taken without a range check, since 999999999 is
// below 2147483647, while ten digits may or may not fit.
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

// Where `isPlainRecord` says yes, `findMistake` must find nothing, or the quick answer and the
// full one would disagree. The reverse is not required, so rows that are not plain are not passed
// on to `findMistake`.
TEST(FindMistake, TellsAPlainRecordAtOnceAndNoOtherLine) {
  for (const PlainCase& c : plainCases) {
    const LineWords line = lineOf(c.line);
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.line);
    EXPECT_EQ(isPlainRecord(line), c.plain) << row;
    if (c.plain) {
      // Passing true asks the question as for a line before the first record, where header lines
      // are told. The row that begins with "Country" must still count as a record there.
      EXPECT_EQ(static_cast<int>(findMistake(line, true).mistake), static_cast<int>(Mistake::none))
          << row;
    }
  }
}

#include "character_table.inc"

// Every character of the shared table, each digit of a script and each space and minus sign,
// is told as its kind and named by its code: a digit by its script's zero.
TEST(FindMistake, NamesEveryCharacterOfTheSharedTable) {
  struct Shown {
    std::string line;
    Mistake mistake;
    int word;
    char32_t code;
  };
  std::vector<Shown> rows;
  // The ten digits of a script are taken as consecutive code points from its zero. U+0660 plus 5
  // gives U+0665, and the expected code stays U+0660.
  for (const char32_t zero : DIGIT_ZEROS) {
    for (char32_t digit = 0; digit <= 9; ++digit) {
      rows.push_back({"A 1 " + utf8Of(zero + digit), Mistake::otherDigits, 2, zero});
    }
  }
  // Each space is tried in two places. Between a name and its number it glues both into word 0, as
  // `lineOf` splits at ASCII spaces alone; within a number it stands in word 1. Both rows expect
  // the same kind and code.
  for (const char32_t space : OTHER_SPACES) {
    rows.push_back({"A" + utf8Of(space) + "1 2", Mistake::otherSpace, 0, space});
    rows.push_back({"A 1" + utf8Of(space) + "000 2", Mistake::otherSpace, 1, space});
  }
  for (const char32_t minus : MINUS_SIGNS) {
    rows.push_back({"A " + utf8Of(minus) + "1 2", Mistake::otherMinus, 1, minus});
  }
  for (const Shown& c : rows) {
    const Finding finding = findMistake(lineOf(c.line), false);
    const std::string row = ::testing::PrintToString(c.line);
    EXPECT_EQ(static_cast<int>(finding.mistake), static_cast<int>(c.mistake)) << row;
    EXPECT_EQ(finding.word, c.word) << row;
    EXPECT_EQ(static_cast<std::uint32_t>(finding.code), static_cast<std::uint32_t>(c.code)) << row;
  }
}

struct GlueCase {
  const char* label;
  const char* word;
  Glue glue;
};

// Where a word holds several things after its digits, the rows fix which one is told: "1.5[a]" is
// a footnote and "2.87e6" an exponent, although both have a decimal point. A form that is begun
// but not completed, such as "5e", "5." or "5[a", is `other`.
const GlueCase glueCases[] = {
    // What the converter reads after a number's digits.
    {"decimal point", "28748.5", Glue::decimal},
    {"decimal comma", "28748,5", Glue::decimal},
    {"groups, then a decimal", "1,246,700.5", Glue::decimal},
    {"exponent", "2.87e6", Glue::exponent},
    {"exponent with a sign", "42E+7", Glue::exponent},
    {"bracketed footnote", "2866376[5]", Glue::footnote},
    {"decimal, then a footnote", "1.5[a]", Glue::footnote},
    {"star", "468*", Glue::footnote},
    {"dagger", "468\u2020", Glue::footnote},
    {"unit", "28748km2", Glue::unit},
    {"unit in capitals", "28748KM2", Glue::unit},
    {"unit with a superscript", "28748km\u00b2", Glue::unit},
    {"hectares", "5ha", Glue::unit},
    // Anything else.
    {"letters", "5abc", Glue::other},
    {"an exponent without digits", "5e", Glue::other},
    {"an unclosed bracket", "5[a", Glue::other},
    {"a second bracket", "5[a][b]", Glue::other},
    {"a point alone", "5.", Glue::other},
    {"no digits", "x5", Glue::other},
    {"a range", "1-2", Glue::other},
};

TEST(GlueOf, TellsWhatFollowsTheDigits) {
  for (const GlueCase& c : glueCases) {
    // `c.word` is the whole word, digits included, so `glueOf` has to pass the number itself
    // before it can tell what follows.
    EXPECT_EQ(static_cast<int>(glueOf(c.word)), static_cast<int>(c.glue))
        << c.label << ": " << ::testing::PrintToString(std::string(c.word));
  }
}

struct MillionsCase {
  const char* label;
  const char* word;
  bool millions;
};

// The bound lies at 2000, as 1999.9 is taken and 2000.5 is not. A comma followed by two digits, as
// in "42,23", is read as a decimal comma, but in "1,000" it parts a group of three. A number
// without a decimal part, such as "3", is not taken however small it is.
const MillionsCase millionsCases[] = {
    {"a small decimal", "2.87", true},        {"a decimal comma", "42,23", true},
    {"just below the bound", "1999.9", true}, {"at the bound", "2000.5", false},
    {"digits in groups", "1,000", false},     {"a whole number", "3", false},
    {"an exponent", "2.87e6", false},
};

TEST(SeemsMillions, TakesSmallDecimalsAlone) {
  for (const MillionsCase& c : millionsCases) {
    EXPECT_EQ(seemsMillions(c.word), c.millions)
        << c.label << ": " << ::testing::PrintToString(std::string(c.word));
  }
}

}  // namespace
}  // namespace density_report
