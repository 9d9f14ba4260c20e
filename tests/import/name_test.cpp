// SPDX-License-Identifier: MIT
// Tests of making a name one word for the data file.
#include "name.h"

#include <gtest/gtest.h>

#include <string>

namespace density_report::importer {
namespace {

using namespace name_change;

struct NameCase {
  const char* label;
  std::string field;
  std::string name;
  unsigned changes;
};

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
};

TEST(CleanName, MakesOneWordOfAtMost31Bytes) {
  for (const NameCase& c : nameCases) {
    const Name name = cleanName(c.field);
    const std::string where = std::string(c.label) + ": " + ::testing::PrintToString(c.field);
    EXPECT_EQ(name.text, c.name) << where;
    EXPECT_EQ(name.changes, c.changes) << where;
    EXPECT_LE(name.text.size(), MAX_NAME_BYTES) << where;
  }
}

}  // namespace
}  // namespace density_report::importer
