// SPDX-License-Identifier: MIT
// The mends that the warnings suggest, run as a user runs them: each command of one run's
// warnings, through /bin/sh in the data file's directory, mends the whole file, so that the next
// run reports it in full, as it reports the file written right.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tool_run.h"
#include "utf8_check.h"

namespace density_report::test {
namespace {

struct FixCase {
  const char* label;
  std::string data;   // the data file with its mistake
  std::string setup;  // a shell command run on it first, such as one that compresses it
  std::string right;  // the same records written right
};

const std::string rightFour =
    "Albania 2866376 28748\nAlgeria 42228429 2381741\nAndorra 77006 468\nAngola 30809762 "
    "1246700\n";

const FixCase fixCases[] = {
    // Comments.
    {"comments",
     "# source: 2018 estimates\nAlbania 2866376 28748  # est.\n# more\nAlgeria 42228429 2381741\n"
     "Andorra 77006 468 #\nAngola 30809762 1246700\n",
     "", rightFour},
    // Names with spaces, on every line, one of them longer than a name's 31 bytes.
    {"names with spaces",
     "American Samoa 55465 199\nAntigua and Barbuda 96286 442\nBosnia and Herzegovina 3323929 "
     "51197\nAlbania 2866376 28748\nSaint Vincent and the Grenadines 110210 389\n",
     "",
     "American_Samoa 55465 199\nAntigua_and_Barbuda 96286 442\nBosnia_and_Herzegovina 3323929 "
     "51197\nAlbania 2866376 28748\nSaint_Vincent_and_the_Grenadines 110210 389\n"},
    // A field too many.
    {"ranks",
     "1 Albania 2866376 28748\n2 Algeria 42228429 2381741\n3 Andorra 77006 468\n4 Angola "
     "30809762 1246700\n",
     "", rightFour},
    {"codes",
     "ALB Albania 2866376 28748\nDZA Algeria 42228429 2381741\nAND Andorra 77006 468\nAGO Angola "
     "30809762 1246700\n",
     "", rightFour},
    {"units", "Albania 2866376 28748 km2\nAlgeria 42228429 2381741 km2\nAndorra 77006 468 km2\n",
     "", "Albania 2866376 28748\nAlgeria 42228429 2381741\nAndorra 77006 468\n"},
    {"quotes", "\"Albania\" 2866376 28748\n\"Algeria\" 42228429 2381741\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\n"},
    // Characters of other kinds.
    {"fullwidth digits",
     "Albania \uff12\uff18\uff16\uff16\uff13\uff17\uff16 \uff12\uff18\uff17\uff14\uff18\n"
     "Andorra \uff17\uff17\uff10\uff10\uff16 \uff14\uff16\uff18\n",
     "", "Albania 2866376 28748\nAndorra 77006 468\n"},
    {"arabic-indic digits", "Andorra \u0667\u0667\u0660\u0660\u0666 \u0664\u0666\u0668\n", "",
     "Andorra 77006 468\n"},
    {"minus signs", "Andorra \u221277006 468\nAlbania 2866376 \u221228748\n", "",
     "Andorra -77006 468\nAlbania 2866376 -28748\n"},
    {"no-break spaces between fields",
     "Albania\u00a02866376\u00a028748\nAndorra\u00a077006\u00a0468\n", "",
     "Albania 2866376 28748\nAndorra 77006 468\n"},
    // The file compressed, or under a near name.
    {"compressed", rightFour, "gzip lab1data1.txt && mv lab1data1.txt.gz lab1data1.txt", rightFour},
    {"compressed copy", rightFour, "gzip lab1data1.txt", rightFour},
    {"compressed with bzip2", rightFour,
     "bzip2 lab1data1.txt && mv lab1data1.txt.bz2 lab1data1.txt", rightFour},
    {"compressed with xz", rightFour, "xz lab1data1.txt && mv lab1data1.txt.xz lab1data1.txt",
     rightFour},
    {"compressed with zstd", rightFour,
     "zstd -q --rm lab1data1.txt && mv lab1data1.txt.zst lab1data1.txt", rightFour},
    {"another case", rightFour, "mv lab1data1.txt Lab1data1.txt", rightFour},
    {"a further extension", rightFour, "mv lab1data1.txt lab1data1.txt.txt", rightFour},
};

#ifdef IMPORT_DIR
// Returns `text`, of characters of the Basic Multilingual Plane, as UTF-16LE with its byte-order
// mark: a spreadsheet's "Unicode text".
std::string unicodeText(const std::u16string& text) {
  std::string bytes = "\xff\xfe";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xff);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The files that are not in the data format, whose one mend is the converter in place.
const FixCase converterCases[] = {
    // Spreadsheets' files.
    {"csv", "Albania,2866376,28748\nAlgeria,42228429,2381741\nAndorra,77006,468\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\nAndorra 77006 468\n"},
    {"csv with a header",
     "Country;Population;Area\nAlbania;2866376;28748\nAlgeria;42228429;2381741\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\n"},
    {"csv with spaces after its commas", "Albania, 2866376, 28748\nAlgeria, 42228429, 2381741\n",
     "", "Albania 2866376 28748\nAlgeria 42228429 2381741\n"},
    {"tsv with a header", "Country\tPopulation\tArea\nAlbania\t2866376\t28748\n", "",
     "Albania 2866376 28748\n"},
    // Headers, which the converter reads before it drops them.
    {"header", "Country Population Area\n" + rightFour, "", rightFour},
    {"title and header",
     "Countries of the world, 2018\n\nCountry Population Area (km2)\n" + rightFour, "", rightFour},
    {"header in another order",
     "Country Area Population\nAlbania 28748 2866376\nAlgeria 2381741 42228429\n"
     "Andorra 468 77006\nAngola 1246700 30809762\n",
     "", rightFour},
    {"header that states a unit", "Country,Population,Area (sq mi)\nAlbania,2866376,11100\n", "",
     "Albania 2866376 28749\n"},
    {"header in thousands", "Country,Population (thousands),Area\nAlbania,2866,28748\n", "",
     "Albania 2866000 28748\n"},
    {"header and names with spaces",
     "Country Population Area\nCosta Rica 4999441 51100\nAlbania 2866376 28748\n", "",
     "Costa_Rica 4999441 51100\nAlbania 2866376 28748\n"},
    // Digits grouped by separators, kept as records or not.
    {"an area grouped by a comma", "Germany 84480000 357,588\nFrance 68000000 551,695\n", "",
     "Germany 84480000 357588\nFrance 68000000 551695\n"},
    {"digits grouped by a thin space",
     "Albania 2\u202f866\u202f376 28\u202f748\nAndorra 77\u202f006 468\n", "",
     "Albania 2866376 28748\nAndorra 77006 468\n"},
    // Numbers that are not whole, on every line, said in one run.
    {"decimals", "Albania 2866376 28748.4\nAlgeria 42228429 2381741.2\nAndorra 77006 468.0\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\nAndorra 77006 468\n"},
    {"decimal commas", "Albania 2866376 28748,4\nAlgeria 42228429 2381741,2\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\n"},
    {"exponents", "Albania 2.866376e6 28748\nAlgeria 4.2E7 2381741\n", "",
     "Albania 2866376 28748\nAlgeria 42000000 2381741\n"},
    {"footnote marks", "Albania 2866376[5] 28748\nAlgeria 42228429 2381741[a]\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\n"},
    {"csv with quoted names and a header",
     "Country,Population,Area\n\"Bahamas, The\",385340,13880\n\"Korea, South\",51709098,100210\n"
     "Albania,2866376,28748\n",
     "", "Bahamas,_The 385340 13880\nKorea,_South 51709098 100210\nAlbania 2866376 28748\n"},
    {"unicode text",
     unicodeText(u"Country\tPopulation\tArea\r\nC\u00f4te d'Ivoire\t26378274\t322463\r\n"
                 u"Albania\t2866376\t28748\r\n"),
     "", "C\xc3\xb4te_d'Ivoire 26378274 322463\nAlbania 2866376 28748\n"},
    {"windows-1252", "C\xf4te_d'Ivoire 26378274 322463\nS\xe3o_Tom\xe9 211028 964\n", "",
     "C\xc3\xb4te_d'Ivoire 26378274 322463\nS\xc3\xa3o_Tom\xc3\xa9 211028 964\n"},
    {"thousands separators", "Albania 2,866,376 28,748\nAlgeria 42,228,429 2,381,741\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\n"},
    {"units glued to the area", "Albania 2866376 28748km2\nAlgeria 42228429 2381741km2\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\n"},
    {"digits split by spaces", "Albania 2 866 376 28 748\nAlgeria 42 228 429 2 381 741\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\n"},
    {"markdown",
     "| Country | Population | Area |\n|---|---|---|\n| Albania | 2866376 | 28748 |\n"
     "| New Zealand | 5100000 | 268021 |\n",
     "", "Albania 2866376 28748\nNew_Zealand 5100000 268021\n"},
};

// Columns read in the wrong order, which the converter reads in the right one.
const FixCase columnCases[] = {
    {"columns swapped", "Albania 28748 2866376\nAlgeria 2381741 42228429\nAndorra 468 77006\n", "",
     "Albania 2866376 28748\nAlgeria 42228429 2381741\nAndorra 77006 468\n"},
};
#endif

#include "character_table.inc"

// Returns the digits 0-9 of `number` in the script whose zero is `zero`.
std::string inScript(std::string_view number, char32_t zero) {
  std::string digits;
  for (const char digit : number) {
    digits += utf8Of(zero + static_cast<char32_t>(digit - '0'));
  }
  return digits;
}

// Every decimal digit script of the shared table, and every space between fields: each mended
// by the perl command that names it.
std::vector<FixCase> characterCases() {
  std::vector<FixCase> cases;
  const std::string right = "Albania 2866376 28748\nAndorra 77006 468\n";
  for (const char32_t zero : DIGIT_ZEROS) {
    cases.push_back({"a digit script",
                     "Albania " + inScript("2866376", zero) + " " + inScript("28748", zero) +
                         "\nAndorra " + inScript("77006", zero) + " 468\n",
                     "", right});
  }
  for (const char32_t space : OTHER_SPACES) {
    const std::string s = utf8Of(space);
    cases.push_back({"a space between fields",
                     "Albania" + s + "2866376" + s + "28748\nAndorra 77006" + s + "468\n", "",
                     right});
  }
  return cases;
}

// The one fix of a file that is not in the data format.
const char* const CONVERTER_FIX = "density-report-import --in-place lab1data1.txt";

// Returns the commands that the warnings in `err` suggest, in their order: what follows
// "; fix: " on each line, when it is a command.
std::vector<std::string> fixesOf(const std::string& err) {
  std::vector<std::string> commands;
  std::istringstream lines(err);
  const std::string mark = "; fix: ";
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(mark);
    if (at == std::string::npos) {
      continue;
    }
    const std::string fix = line.substr(at + mark.size());
    for (const char* command : {"sed ", "awk ", "perl ", "mv ", "gzip ", "bzip2 ", "xz ", "zstd ",
                                "density-report-import "}) {
      if (fix.rfind(command, 0) == 0) {
        commands.push_back(fix);
      }
    }
  }
  return commands;
}

// A mend's exit status: 0, or 2 from the converter, which says that it left out rows that are no
// record, such as a title of several words in whitespace text.
bool mendSucceeded(const std::string& fix, int status) {
  return status == 0 || (status == 2 && fix.rfind("density-report-import ", 0) == 0);
}

// The tool's directory, where the mends of its warnings are run.
class Mend : public Tool {
 protected:
  // Writes each case's mistake, runs the commands of one run's warnings on it with `options`,
  // and expects the next run to report as the file written right does; with `firstFix`, expects
  // the first warning's fix to be that command.
  template <typename Cases>
  void expectMends(const Cases& cases, const Options& options = {},
                   const char* firstFix = nullptr) const;
};

template <typename Cases>
void Mend::expectMends(const Cases& cases, const Options& options, const char* firstFix) const {
  for (const FixCase& c : cases) {
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.data);
    writeData(c.right);
    const Outcome right = run();
    writeData(c.data);
    if (!c.setup.empty()) {
      ASSERT_EQ(runIn(dir_, "/bin/sh", {"sh", "-c", c.setup}).status, 0) << row;
    }
    const Outcome wrong = run();
    const std::vector<std::string> fixes = fixesOf(wrong.err);
    ASSERT_FALSE(fixes.empty()) << row << ": " << wrong.err;
    if (firstFix != nullptr) {
      EXPECT_EQ(fixes[0], firstFix) << row << ": " << wrong.err;
    }
    for (const std::string& fix : fixes) {
      const Outcome mended = runIn(dir_, "/bin/sh", {"sh", "-c", fix}, options);
      EXPECT_TRUE(mendSucceeded(fix, mended.status)) << row << ": " << fix << ": " << mended.err;
    }
    const Outcome fixed = run();
    EXPECT_EQ(fixed.out, right.out) << row;
    EXPECT_EQ(fixed.err, right.err) << row << ": " << wrong.err;
    EXPECT_EQ(fixed.status, right.status) << row;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      std::filesystem::remove_all(entry.path());
    }
  }
}

TEST_F(Mend, EachMistakeWithTheCommandsOfOneRun) { expectMends(fixCases); }

TEST_F(Mend, EveryDigitScriptAndSpaceWithThePerlCommandThatNamesIt) {
  expectMends(characterCases());
}

#ifdef IMPORT_DIR
TEST_F(Mend, WithTheConverterWhereNoOneLineCommandCan) {
  Options converterOnPath;
  converterOnPath.env = {
      {"PATH", directoryForPath(std::string(IMPORT_DIR) + "/density-report-import") + ":" +
                   std::getenv("PATH")}};
  expectMends(converterCases, converterOnPath, CONVERTER_FIX);
  expectMends(columnCases, converterOnPath);
}
#endif

// A converter's fix that cannot run, the converter not installed, leaves the file as it was.
TEST_F(Mend, WithoutTheConverterLeavesTheFileAsItWas) {
  const std::string csv = "Country,Population,Area\nAlbania,2866376,28748\n";
  writeData(csv);
  const std::vector<std::string> fixes = fixesOf(run().err);
  ASSERT_EQ(fixes, std::vector<std::string>{CONVERTER_FIX});
  Options noConverter;
  noConverter.env = {{"PATH", "/nonexistent"}};
  EXPECT_NE(runIn(dir_, "/bin/sh", {"sh", "-c", fixes[0]}, noConverter).status, 0);
  EXPECT_EQ(readFile(dir_ / "lab1data1.txt"), csv);
}

}  // namespace
}  // namespace density_report::test
