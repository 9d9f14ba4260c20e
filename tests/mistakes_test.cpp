// SPDX-License-Identifier: MIT
// The mistakes people make with the data file and the command line, run through the executable:
// each gives a warning that names its cause, and exit status 2 (1 with no data file).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_run.h"

namespace density_report::test {
namespace {

const std::string albania = "Albania 2866376 28748\n";

struct MistakeCase {
  const char* label;
  std::string data;  // the data file; none when empty and `missing`
  std::vector<std::string> args;
  std::string warnings;
  int status;
  bool missing = false;
};

const std::string at1 = "density-report: lab1data1.txt:1: ";
const std::string at2 = "density-report: lab1data1.txt:2: ";
const std::string separators =
    "\" holds a comma or a semicolon: the fields of a record are separated by whitespace, not by "
    "commas or semicolons; reading stopped after 0 records\n";
const std::string ignored =
    "\" ignored: the data file is always lab1data1.txt in the current directory\n";
const std::string hidden =
    "\" holds control or invisible characters; a terminal is shown \"?\" in their place\n";

const MistakeCase mistakeCases[] = {
    // A spreadsheet's CSV, with a header or without, with commas or semicolons.
    {"csv",
     "Country,Population,Area (km2)\nAlbania,2866376,28748\n",
     {},
     at1 + "name \"Country,Population,Area" + separators,
     2},
    {"csv without header",
     "Albania,2866376,28748\nAlgeria,42228429,2381741\n",
     {},
     at1 + "name \"Albania,2866376,28748" + separators,
     2},
    {"semicolons",
     "Albania;2866376;28748\n",
     {},
     at1 + "name \"Albania;2866376;28748" + separators,
     2},
    // A header line, a comment line.
    {"header",
     "Country Population Area\n" + albania,
     {},
     at1 + "name \"Country\" begins a line without numbers, but the file has no header line; "
           "remove the line; reading stopped after 0 records\n",
     2},
    {"comment",
     "# countries of 2018\n" + albania,
     {},
     at1 + "name \"#\" begins with \"#\", but the file has no comment lines; remove the line; "
           "reading stopped after 0 records\n",
     2},
    // A name with spaces; a fourth field on every line.
    {"name with spaces",
     albania + "American Samoa 55465 199\n",
     {},
     at2 + "the name seems to hold spaces, which separate fields; write it \"American_Samoa\"; "
           "reading stopped after 1 record\n",
     2},
    {"unit on every line",
     "Albania 2866376 28748 km2\nAlgeria 42228429 2381741 km2\n",
     {},
     at1 + "the line has a fourth field, \"km2\": a record is a name, a population and an area; "
           "reading stopped after 1 record\n",
     2},
    // Another encoding.
    {"UTF-16 with a mark",
     std::string("\xFF\xFE"
                 "A\0l\0 \0"
                 "5\0 \0"
                 "2\0\r\0\n\0",
                 18),
     {},
     "density-report: lab1data1.txt: the file is in UTF-16LE, not UTF-8, so no record was read; "
     "save it as UTF-8, e.g. with iconv -f UTF-16LE -t UTF-8\n",
     2},
    {"UTF-16 without a mark",
     std::string("A\0l\0 \0"
                 "5\0 \0"
                 "2\0\r\0\n\0",
                 16),
     {},
     "density-report: lab1data1.txt: the file is in UTF-16LE, not UTF-8, so no record was read; "
     "save it as UTF-8, e.g. with iconv -f UTF-16LE -t UTF-8\n",
     2},
    {"latin-1",
     albania + "C\xf4te_d'Ivoire 25069230 322463\n",
     {},
     at2 + "name \"C\\xf4te_d'Ivoire\" is not UTF-8: the file may be in Latin-1 or Windows-1252; "
           "names are written as read; save it as UTF-8, e.g. with iconv -f WINDOWS-1252 -t "
           "UTF-8\n",
     2},
    // Values that make the figures wrong, and no values at all.
    {"negative values",
     "American_Samoa -55465 199\nAustralia 24982688 -7741220\n",
     {},
     at1 +
         "population -55465 is negative; it is used as it is, in this record's density and in "
         "the total density\n" +
         at2 +
         "area -7741220 is negative; this record's density is shown as 0.00, and the area is "
         "subtracted from the total density's sum of areas\n",
     2},
    {"zero area",
     "Algeria 42228429 0\n",
     {},
     at1 + "area 0 with a population of 42228429; this record's density is shown as 0.00, and its "
           "population counts in the total density without an area\n",
     2},
    {"empty file",
     "",
     {},
     "density-report: lab1data1.txt: no records, so the median, the average and the total density "
     "are not a number\n",
     2},
    // Arguments, which are ignored, with and without a data file.
    {"an argument", albania, {"mydata.txt"}, "density-report: argument \"mydata.txt" + ignored, 2},
    {"an argument, no data file",
     "",
     {"mydata.txt"},
     "density-report: argument \"mydata.txt" + ignored + "File could not be opened.\n",
     1,
     true},
    // Text that would steer a terminal, and characters that would hide.
    {"escapes in a name",
     "x\x1b[1A\x1b[2K 5 2\ny\x1b]0;title\x07 5 2\n",
     {},
     at1 + "name \"x\\x1b[1A\\x1b[2K" + hidden + at2 + "name \"y\\x1b]0;title\\x07" + hidden,
     2},
    {"letter mark in a word",
     albania + "Bravo x\xd8\x9cy 2\n",
     {},
     at2 + "population \"x\\xd8\\x9cy\" is not a number; reading stopped after 1 record\n",
     2},
    {"line separator in a word",
     albania + "Bravo x\xe2\x80\xa8y 2\n",
     {},
     at2 + "population \"x\\xe2\\x80\\xa8y\" is not a number; reading stopped after 1 record\n",
     2},
};

TEST_F(Tool, NamesTheCauseOfEachCommonMistake) {
  for (const MistakeCase& c : mistakeCases) {
    if (c.missing) {
      std::filesystem::remove(dir_ / "lab1data1.txt");
    } else {
      writeData(c.data);
    }
    const Outcome result = run(c.args);
    const std::string row = std::string(c.label) + ": " + ::testing::PrintToString(c.data);
    EXPECT_EQ(result.err, c.warnings) << row;
    EXPECT_EQ(result.status, c.status) << row;
  }
}

TEST_F(TerminalTool, ShowsATerminalQuestionMarksForWhatWouldSteerIt) {
  const std::string name =
      "x\x1b[1A\xe2\x80\x8b"
      "y";
  const std::string shownName = "x?[1A?y";
  writeData(name + " 5 2\n");
  // The name field is 30 bytes wide, and a space follows it.
  const std::string rest = "5          2          2.50      \n";
  const Outcome piped = run({"DEBUG"});
  EXPECT_EQ(piped.out.rfind("in main, country: " + name + ",", 0), 0) << piped.out;
  EXPECT_NE(piped.out.find("\n" + name + std::string(31 - name.size(), ' ') + rest),
            std::string::npos)
      << piped.out;
  Options terminal;
  terminal.terminal = true;
  const Outcome shown = run({"DEBUG"}, terminal);
  ASSERT_EQ(shown.status, 2) << shown.err;
  EXPECT_EQ(shown.out.rfind("in main, country: " + shownName + ",", 0), 0) << shown.out;
  EXPECT_NE(shown.out.find("\n" + shownName + std::string(31 - shownName.size(), ' ') + rest),
            std::string::npos)
      << shown.out;
  EXPECT_NE(shown.out.find("Name: " + shownName + "\n"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find('\x1b'), std::string::npos) << shown.out;
}

}  // namespace
}  // namespace density_report::test
