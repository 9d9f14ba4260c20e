// SPDX-License-Identifier: MIT
// Tests of making a name one word for the data file.
#include "name.h"

#include <gtest/gtest.h>

#include <string>

#include "header_words.h"

namespace density_report::importer {
namespace {

using namespace name_change;

// Runs raw fields through cleanName and compares the text and the change flags with those written
// in a table. Each table row is checked twice, once on the Name that is returned and once on a
// Name that is filled again from case to case. A second test puts every ASCII byte between two
// letters and works out the expected result from the byte's code. The last table gives isTotalName
// names as cleanName leaves them, with '_' for spaces.
struct NameCase {
  const char* label;
  std::string field;
  std::string name;
  unsigned changes;
};

// The flags are compared exactly, so a row lists each change and no other. A space before a cut
// footnote adds no flag: "Curaçao *" expects footnoteCut alone. The limit counts bytes:
// "Curaçao_Bonaire_Sint_Eustatiu" takes 30, and the next "ç" needs two, so it is dropped whole.
// "Congo,_The_Democratic_Republic" also takes 30, and the '_' that would be the 31st goes.
const NameCase nameCases[] = {
    {"one word", "Norway", "Norway", 0},
    {"accents and commas kept", "Korea,_Côte", "Korea,_Côte", 0},
    {"spaces", "  Bosnia and   Herzegovina ", "Bosnia_and_Herzegovina",
     spacesJoined | spacesTrimmed},
    {"tab, line end, no-break space", "New\r\nZealand\tIsland\u00a0X", "New_Zealand_Island_X",
     spacesJoined},
    {"quotes", "\"Norway\"", "Norway", quotesRemoved},
    {"typographic quotes", "\u201cNorway\u201d", "Norway", quotesRemoved},
    {"apostrophe kept", "Côte d'Ivoire", "Côte_d'Ivoire", spacesJoined},
    {"control bytes", "Nor\x01way\x7f", "Norway", hiddenRemoved},
    {"invisible characters", "\ufeffNor\u200bway\u202e", "Norway", hiddenRemoved},
    {"bad bytes", "Nor\xffway", "Norway", hiddenRemoved},
    {"footnote", "China[b]", "China", footnoteCut},
    {"footnote after a space", "Curaçao *", "Curaçao", footnoteCut},
    {"brackets inside kept", "Congo [DRC] East", "Congo_[DRC]_East", spacesJoined},
    // 31 bytes at most, never a character split, no '_' left at the end.
    {"31 bytes", "Saint Vincent and Grenadines ab", "Saint_Vincent_and_Grenadines_ab",
     spacesJoined},
    {"shortened", "Saint Vincent and the Grenadines", "Saint_Vincent_and_the_Grenadine",
     spacesJoined | nameShortened},
    {"shortened before a space", "Congo, The Democratic Republic of the",
     "Congo,_The_Democratic_Republic", spacesJoined | nameShortened},
    {"shortened before a character", "Curaçao Bonaire Sint Eustatiuçç",
     "Curaçao_Bonaire_Sint_Eustatiu", spacesJoined | nameShortened},
    {"nothing left", " \"\" ", "", quotesRemoved},
    // Plain ASCII but for its end.
    {"a space at the end", "Chad ", "Chad", spacesTrimmed},
    {"an asterisk at the end", "Chad*", "Chad", footnoteCut},
    {"a bracket at the end", "Congo [DRC]", "Congo", footnoteCut},
    {"shortened after a footnote", "Saint Vincent and the Grenadines*",
     "Saint_Vincent_and_the_Grenadine", spacesJoined | footnoteCut | nameShortened},
    {"shortened with a tab in it", "Saint Vincent and the\tGrenadines",
     "Saint_Vincent_and_the_Grenadine", spacesJoined | nameShortened},
    // ASCII beside what is decoded: each taken the way of its kind.
    {"no-break space after a tab", "Cabo\t\u00a0Verde", "Cabo_Verde", spacesJoined},
    {"quote after a letter", "C\u00f4te\"", "C\u00f4te", quotesRemoved},
    {"control after an invisible character", "No\u200b\x1fr", "Nor", hiddenRemoved},
    {"bad byte between quotes", "\"\xc3\"way", "way", quotesRemoved | hiddenRemoved},
};

TEST(CleanName, MakesOneWordOfAtMost31Bytes) {
  // Starts with a text and a flag so that anything the overload fails to reset shows: the first
  // case expects 0 changes, which a leftover nameShortened would break.
  Name reused{"Saint Vincent and the Grenadines", nameShortened};  // made anew by each case
  for (const NameCase& c : nameCases) {
    const Name name = cleanName(c.field);
    const std::string where = std::string(c.label) + ": " + ::testing::PrintToString(c.field);
    EXPECT_EQ(name.text, c.name) << where;
    EXPECT_EQ(name.changes, c.changes) << where;
    EXPECT_LE(name.text.size(), MAX_NAME_BYTES) << where;
    cleanName(c.field, reused);
    EXPECT_EQ(reused.text, c.name) << where;
    EXPECT_EQ(reused.changes, c.changes) << where;
  }
}

// Each ASCII byte between two letters, told from its kind: line-end and other whitespace
// controls are spaces, the other controls hidden, '"' a quote, anything else kept.
TEST(CleanName, TakesEachAsciiByteByItsKind) {
  for (int code = 0; code < 0x80; ++code) {
    const char byte = static_cast<char>(code);
    // The byte is appended as a char, so code 0 stays between the letters; as a C string it would
    // end the field there.
    const std::string field = std::string("A") + byte + "B";
    // The view's length leaves out the literal's closing zero, so byte 0 is not found here and
    // counts as hidden.
    const bool space = std::string_view("\t\n\v\f\r ").find(byte) != std::string_view::npos;
    // The space test must come first, since tab and the line ends are below 0x20 too.
    const bool hidden = !space && (code < 0x20 || code == 0x7f);
    // Footnote marks fall in the last branch because they are not at the end: '*' gives "A*B" with
    // no change.
    const Name expected = space         ? Name{"A_B", spacesJoined}
                          : hidden      ? Name{"AB", hiddenRemoved}
                          : byte == '"' ? Name{"AB", quotesRemoved}
                                        : Name{field, 0};
    const Name name = cleanName(field);
    EXPECT_EQ(name.text, expected.text) << ::testing::PrintToString(field);
    EXPECT_EQ(name.changes, expected.changes) << ::testing::PrintToString(field);
  }
}

struct TotalCase {
  const char* label;
  const char* name;
  bool total;
};

// "Al" and "World_Totals" lie one byte outside the lengths of "Sum" and "World_Total", 3 and 11.
// Byte 0xcc is 'L' with the top bit set, so a comparison that drops that bit would wrongly match.
// The 'd' after it is written \x64 because a plain d would be read as part of the escape.
const TotalCase totalCases[] = {
    // Names of totals, in any case.
    {"lower case", "world", true},
    {"capitals", "WORLD", true},
    {"mixed case", "Grand_Total", true},
    {"the shortest", "Sum", true},
    {"the longest", "World_Total", true},
    {"another language", "Insgesamt", true},
    // Other names.
    {"shorter than any", "Al", false},
    {"longer than any", "World_Totals", false},
    {"a total with more", "Worlds", false},
    {"empty", "", false},
    {"an accent", "W\xc3\xb6rld", false},
    {"a byte beyond ASCII in its place", "Wor\xcc\x64", false},
    {"a letter beside the capitals", "WORLD@", false},
};

TEST(IsTotalName, TellsTheNamesOfTotalsInAnyCase) {
  for (const TotalCase& c : totalCases) {
    EXPECT_EQ(isTotalName(c.name), c.total)
        << c.label << ": " << ::testing::PrintToString(std::string(c.name));
  }
}

}  // namespace
}  // namespace density_report::importer
