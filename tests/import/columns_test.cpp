// SPDX-License-Identifier: MIT
// Tests of finding the name, population and area columns, and of telling the layout.
#include "columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout.h"

namespace density_report::importer {
namespace {

// One entry of headerCases or contentCases: the fields of a single row, and the Finding expected
// of them. Both tables fill it by position, so the order of the members is part of each entry;
// name, population and area share one type, and two of them swapped still compile.
struct HeaderCase {
  const char* label;
  std::vector<std::string> fields;
  // Decides which later members are compared. A found entry checks the columns, an ambiguous one
  // the role and the two columns in doubt, a missing one the role alone; what is left over is
  // filler that the tests don't read.
  FindStatus status;
  // Indices into fields, counted from 0. For an ambiguous entry the tests compare name with
  // Finding::first and population with Finding::second, and do not read area: "two areas" holds 2,
  // 3, 0 because "Land area (km²)" is field 2 and "Total area (km²)" is field 3.
  std::size_t name, population, area;  // when found; else the first two are the columns in
                                       // doubt (ambiguous), and population is unused
  Role role;                           // when not found
  // Entries that stop at role get Unit::one for both units. In headerCases that is itself an
  // expectation: a plain heading must not pick up a factor.
  Unit populationUnit = Unit::one;
  Unit areaUnit = Unit::one;
};

// Aliases for the tables. The test bodies branch on the enumerators, so a status added without a
// branch there would have only its role compared.
constexpr FindStatus FOUND = FindStatus::found;
constexpr FindStatus AMBIGUOUS = FindStatus::ambiguous;
constexpr FindStatus MISSING = FindStatus::missing;

// Rows of headings for findByHeader. In "among others", field 2, "Country code", holds a name word
// and field 6, "Density (/km²)", an area unit, yet 3, 5 and 1 are expected. In "latest year" the
// years 2020, 2022 and 2021 sit in fields 1, 2 and 3, and field 2 wins by its year, not by its
// place. An unknown heading is taken as the name only when no other competes: "Rank", "Lieu" gives
// field 1, while "Lieu", "Ort" leaves the name missing.
const HeaderCase headerCases[] = {
    // The customary headers, in any order, in any case.
    {"plain", {"Country", "Population", "Area"}, FOUND, 0, 1, 2, Role::other},
    {"with units",
     {"Country name", "Population (2023)", "Area (km²)"},
     FOUND,
     0,
     1,
     2,
     Role::other},
    {"other order", {"AREA", "name", "pop."}, FOUND, 1, 2, 0, Role::other},
    // Rank, code, year and density columns are left alone.
    {"among others",
     {"Year", "Area (km2)", "Country code", "Country", "Rank", "Population", "Density (/km²)"},
     FOUND,
     3,
     5,
     1,
     Role::other},
    {"share of the world",
     {"Country/Territory", "Population", "% of world", "Land area"},
     FOUND,
     0,
     1,
     3,
     Role::other},
    // Units are applied.
    {"thousands",
     {"Country", "Population (thousands)", "Area (sq mi)"},
     FOUND,
     0,
     1,
     2,
     Role::other,
     Unit::thousand,
     Unit::squareMile},
    {"millions and hectares",
     {"Nation", "Inhabitants, millions", "Surface (ha)"},
     FOUND,
     0,
     1,
     2,
     Role::other,
     Unit::million,
     Unit::hectare},
    // Other languages, and places of any kind.
    {"German", {"Land", "Einwohner", "Fläche (km²)"}, FOUND, 0, 1, 2, Role::other},
    {"Italian", {"Paese", "Popolazione", "Superficie (km²)"}, FOUND, 0, 1, 2, Role::other},
    {"Portuguese", {"País", "População", "Área (km²)"}, FOUND, 0, 1, 2, Role::other},
    {"Dutch", {"Land", "Inwoners", "Oppervlakte"}, FOUND, 0, 1, 2, Role::other},
    {"capitals of other scripts", {"ÁREA", "PAÍS", "POBLACIÓN"}, FOUND, 1, 2, 0, Role::other},
    {"cities", {"City", "Population", "Area"}, FOUND, 0, 1, 2, Role::other},
    {"states", {"State", "Pop.", "Area"}, FOUND, 0, 1, 2, Role::other},
    {"provinces", {"Provincia", "Abitanti", "Superficie"}, FOUND, 0, 1, 2, Role::other},
    {"municipalities", {"Gemeente", "Inwoners", "Oppervlakte"}, FOUND, 0, 1, 2, Role::other},
    {"a place over its region",
     {"Region", "Country", "Population", "Area"},
     FOUND,
     1,
     2,
     3,
     Role::other},
    {"a region alone", {"Region", "Population", "Area"}, FOUND, 0, 1, 2, Role::other},
    {"row names", {"", "Population", "Area"}, FOUND, 0, 1, 2, Role::other},
    {"the one unknown heading",
     {"Rank", "Lieu", "Population", "Area"},
     FOUND,
     1,
     2,
     3,
     Role::other},
    {"two unknown headings", {"Lieu", "Ort", "Population", "Area"}, MISSING, 0, 0, 0, Role::name},
    // Ratios, densities, shares, ranks, codes, years and changes are never taken.
    {"a world table",
     {"Country", "Region", "Population", "Area (sq. mi.)", "Pop. Density (per sq. mi.)",
      "Coastline (coast/area ratio)", "Net migration", "Birthrate"},
     FOUND,
     0,
     2,
     3,
     Role::other,
     Unit::one,
     Unit::squareMile},
    {"German others",
     {"Rang", "Land", "Einwohner", "Fläche", "Einwohner pro km²", "Veränderung (%)"},
     FOUND,
     1,
     2,
     3,
     Role::other},
    // Among several, the latest year and square kilometres.
    {"latest year",
     {"Country", "Population (2020)", "Population (2022)", "Population 2021", "Area"},
     FOUND,
     0,
     2,
     4,
     Role::other},
    {"square kilometres",
     {"Country", "Area (mi²)", "Population", "Area (km²)"},
     FOUND,
     0,
     2,
     3,
     Role::other},
    // Every common way to write a unit.
    {"(1000s)",
     {"Country", "Population (1000s)", "Area (1000 km2)"},
     FOUND,
     0,
     1,
     2,
     Role::other,
     Unit::thousand,
     Unit::thousand},
    {"('000)",
     {"Country", "Population ('000)", "Area ('000 km²)"},
     FOUND,
     0,
     1,
     2,
     Role::other,
     Unit::thousand,
     Unit::thousand},
    {"(mn) and million km2",
     {"Country", "Population (mn)", "Area (million km2)"},
     FOUND,
     0,
     1,
     2,
     Role::other,
     Unit::million,
     Unit::million},
    {"(m) and thousand sq mi",
     {"Country", "Population (m)", "Area (thousand sq mi)"},
     FOUND,
     0,
     1,
     2,
     Role::other,
     Unit::million,
     Unit::thousandSquareMiles},
    {"(bn) and acres",
     {"Country", "Pop (bn)", "Area (acres)"},
     FOUND,
     0,
     1,
     2,
     Role::other,
     Unit::billion,
     Unit::acre},
    {"Spanish thousands",
     {"País", "Población (miles)", "Superficie (miles de ha)"},
     FOUND,
     0,
     1,
     2,
     Role::other,
     Unit::thousand,
     Unit::hectare},
    {"German thousands",
     {"Land", "Einwohner (Tausend)", "Fläche (Tsd. ha)"},
     FOUND,
     0,
     1,
     2,
     Role::other,
     Unit::thousand,
     Unit::hectare},
    // What cannot be decided.
    {"two areas",
     {"Country", "Population", "Land area (km²)", "Total area (km²)"},
     AMBIGUOUS,
     2,
     3,
     0,
     Role::area},
    {"two names",
     {"Country", "Official name", "Population", "Area"},
     AMBIGUOUS,
     0,
     1,
     0,
     Role::name},
    {"no area", {"Country", "Population", "Year"}, MISSING, 0, 0, 0, Role::area},
    {"an area in a unit not read",
     {"Country", "Population", "Area (million sq mi)"},
     MISSING,
     0,
     0,
     0,
     Role::area},
    {"no name", {"Code", "Population", "Area"}, MISSING, 0, 0, 0, Role::name},
};

TEST(FindByHeader, FindsColumnsByTheirWords) {
  for (const HeaderCase& c : headerCases) {
    const Finding finding = findByHeader(c.fields);
    // Built before the comparisons because each of them streams it. PrintToString quotes the
    // fields one by one, so an empty heading, as in "row names", stays visible.
    const std::string where = std::string(c.label) + ": " + ::testing::PrintToString(c.fields);
    // A wrong status stops here, since the members read below depend on it. ASSERT_EQ returns from
    // the test body, so the entries after the failing one do not run either.
    ASSERT_EQ(finding.status, c.status) << where;
    if (c.status == FindStatus::found) {
      EXPECT_EQ(finding.columns.name, c.name) << where;
      EXPECT_EQ(finding.columns.population, c.population) << where;
      EXPECT_EQ(finding.columns.area, c.area) << where;
      // Units are compared even where the heading states none, so "Population (2023)" fails here
      // if its number is read as a multiplier.
      EXPECT_EQ(finding.columns.populationUnit, c.populationUnit) << where;
      EXPECT_EQ(finding.columns.areaUnit, c.areaUnit) << where;
      continue;
    }
    // Reached for ambiguous and missing alike: the role is the column that could not be settled,
    // so "no area" and "two areas" both expect Role::area.
    EXPECT_EQ(finding.role, c.role) << where;
    if (c.status == FindStatus::ambiguous) {
      // The pair is compared in order, the column further left first: "two names" expects 0 for
      // "Country" and 1 for "Official name".
      EXPECT_EQ(finding.first, c.name) << where;
      EXPECT_EQ(finding.second, c.population) << where;
    }
  }
}

// Rows of data for findByContent, where only the values can tell columns apart. The first of two
// numbers is the population and the second the area, wherever the name stands: "name last" expects
// 2, 0, 1. A number before the name is passed over, one after it is not: "1", "Norway", "5488984",
// "385207" gives 1, 2, 3, while "Norway", "1", "5488984", "385207" leaves fields 2 and 3 in doubt.
// Likewise "NO" beside "Norway" is left out, but "Kingdom of Norway" makes the name ambiguous.
const HeaderCase contentCases[] = {
    {"the data file's order", {"Norway", "5488984", "385207"}, FOUND, 0, 1, 2, Role::other},
    {"name last", {"5488984", "385207", "Norway"}, FOUND, 2, 0, 1, Role::other},
    {"numbers with separators",
     {"Korea, Republic of", "51,700,000", "100 363"},
     FOUND,
     0,
     1,
     2,
     Role::other},
    // A code or a rank beside the name is left out.
    {"a code besides the name", {"NO", "Norway", "5488984", "385207"}, FOUND, 1, 2, 3, Role::other},
    {"a rank before the name", {"1", "Norway", "5488984", "385207"}, FOUND, 1, 2, 3, Role::other},
    {"two names",
     {"Norway", "Kingdom of Norway", "5488984", "385207"},
     AMBIGUOUS,
     0,
     1,
     0,
     Role::name},
    {"a number too many", {"Norway", "1", "5488984", "385207"}, AMBIGUOUS, 2, 3, 0, Role::area},
    {"one number", {"Norway", "5488984"}, MISSING, 0, 0, 0, Role::area},
    {"no name", {"1", "5488984", "385207"}, MISSING, 0, 0, 0, Role::name},
};

TEST(FindByContent, FindsColumnsByWhatTheFirstRowHolds) {
  for (const HeaderCase& c : contentCases) {
    const Finding finding = findByContent(c.fields);
    const std::string where = std::string(c.label) + ": " + ::testing::PrintToString(c.fields);
    ASSERT_EQ(finding.status, c.status) << where;
    // Unlike the header test, no unit is compared: a row of data has no heading to state one.
    if (c.status == FindStatus::found) {
      EXPECT_EQ(finding.columns.name, c.name) << where;
      EXPECT_EQ(finding.columns.population, c.population) << where;
      EXPECT_EQ(finding.columns.area, c.area) << where;
    } else {
      EXPECT_EQ(finding.role, c.role) << where;
    }
    // Stands outside the branch above because it adds to the role check: an ambiguous entry has
    // role, first and second compared, a missing one role only.
    if (c.status == FindStatus::ambiguous) {
      EXPECT_EQ(finding.first, c.name) << where;
      EXPECT_EQ(finding.second, c.population) << where;
    }
  }
}

struct LayoutCase {
  const char* label;
  std::string sample;
  // Tells detectLayout whether the sample reaches the end of the input. It is false in "cut last
  // record", where "Chile,19" may be the start of a longer line, and its two fields must not count
  // against the three of the line above.
  bool complete;
  LayoutKind kind;
  // Compared only when kind is LayoutKind::separated; the ' ' and '|' of the other entries are not
  // read.
  char separator;
};

// Samples that set one candidate separator against another. In "semicolons in names" a split at
// commas gives 3 fields on each line, a split at semicolons 1, 2 and 2. "semicolons with decimal
// commas" is the reverse: semicolons give 3 and 3, commas 2 and 1. "commas between thousands" has
// no comma in its header but three in "Norway 5,488,984 385,207", and expects whitespace. An empty
// sample must still give a layout, which is whitespace too.
const LayoutCase layoutCases[] = {
    {"commas", "Country,Population,Area\nNorway,5488984,385207\n", true, LayoutKind::separated,
     ','},
    {"commas inside quotes", "\"Korea, Republic of\",51700000,100363\nNorway,5488984,385207\n",
     true, LayoutKind::separated, ','},
    {"semicolons with decimal commas", "Norway;5488984;385207,5\nChile;19000000;756102\n", true,
     LayoutKind::separated, ';'},
    {"tabs with commas in names", "Korea, Republic of\t51700000\t100363\nNorway\t1\t2\n", true,
     LayoutKind::separated, '\t'},
    {"a title and a note", "Table 1\nNorway,5488984,385207\nChile,1,2\nPeru,3,4\nSource: census\n",
     true, LayoutKind::separated, ','},
    {"a line end inside quotes", "\"New\nZealand\",5124100,268021\nNorway,5488984,385207\n", true,
     LayoutKind::separated, ','},
    {"the data file", "Norway 5488984 385207\nKorea,_Republic_of 51700000 100363\n", true,
     LayoutKind::whitespace, ' '},
    {"spaced names", "New Zealand 5124100 268021\n", true, LayoutKind::whitespace, ' '},
    {"a quote in one name of many",
     "Norway 5,488,984 385,207\nC\u00f4te d\"Ivoire 26,378,274 322,463\nChile 19,116,201 "
     "756,102\nPeru 32,971,854 1,285,216\nNew Zealand 5,124,100 268,021\nMali 20,250,833 "
     "1,240,192\n",
     true, LayoutKind::whitespace, ' '},
    {"CSV with a few lines of words and numbers",
     "Norway,5488984,385207\nChile,19116201,756102\nNew Zealand 5124100 268021\n", true,
     LayoutKind::separated, ','},
    {"commas between thousands",
     "Country Population Area\nNorway 5,488,984 385,207\nNew Zealand 5,124,100 268,021\n", true,
     LayoutKind::whitespace, ' '},
    {"commas between fields and spaces in names", "New Zealand,5124100,268021\nNorway,1,2\n", true,
     LayoutKind::separated, ','},
    {"a comma and a space between fields", "Norway, 5488984, 385207\nChile, 1, 2\n", true,
     LayoutKind::separated, ','},
    {"Markdown", "\n| Country | Population |\n|---|---|\n", true, LayoutKind::markdown, '|'},
    {"a document holding a Markdown table",
     "# Countries\n\nWords, and more; words.\n\n| Country | Population |\n|---|---|\n", true,
     LayoutKind::markdown, '|'},
    // A separator inside names, or a stray quote, does not mislead.
    {"semicolons in names", "Country,Population,Area\nA;B,1,2\nC;D,3,4\n", true,
     LayoutKind::separated, ','},
    {"a comma in names, semicolons between", "A,B;1;2\nC,D;3;4\n", true, LayoutKind::separated,
     ';'},
    {"a stray quote", "Country,Population,Area\n\"Bad,1,2\nC,3,4\n", true, LayoutKind::separated,
     ','},
    {"a quote inside a field", "Country;Population;Area\nC\"te;1;2\nD;3;4\n", true,
     LayoutKind::separated, ';'},
    // A last record cut by the sample's end does not count.
    {"cut last record", "Norway,5488984,385207\nChile,19", false, LayoutKind::separated, ','},
    {"empty", "", true, LayoutKind::whitespace, ' '},
};

TEST(DetectLayout, FindsTheSeparator) {
  for (const LayoutCase& c : layoutCases) {
    const Layout layout = detectLayout(c.sample, c.complete);
    const std::string where = std::string(c.label) + ": " + ::testing::PrintToString(c.sample);
    EXPECT_EQ(layout.kind, c.kind) << where;
    // Tests the expected kind and not the returned one, so a wrong kind is reported together with
    // the separator that came with it.
    if (c.kind == LayoutKind::separated) {
      EXPECT_EQ(layout.separator, c.separator) << where;
    }
  }
}

}  // namespace
}  // namespace density_report::importer
