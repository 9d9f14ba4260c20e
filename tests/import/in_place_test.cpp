// SPDX-License-Identifier: MIT
// The converter replacing a file by its conversion: only when the conversion succeeded, keeping
// the file as FILE.bak, leaving no temporary file; and refusing an output that is its input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tool_run.h"

namespace density_report::test {
namespace {

namespace fs = std::filesystem;

// Runs the converter in `dir` with `args`, behind TOOL_WRAPPER if one is set and, in a cross
// build, behind the emulator.
Outcome runImport(const fs::path& dir, const std::vector<std::string>& args,
                  const Options& options = {}) {
  return runProgram(dir, IMPORT_PATH, args, options);
}

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> entriesOf(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

const std::string semicolons = "Country;Population;Area\nNew Zealand;5124100;268021\n";
const std::string converted = "New_Zealand 5124100 268021\n";
const std::string joined =
    "density-report-import: lab1data1.txt:2: 1 name held spaces, joined with _ (\"New Zealand\" "
    "-> \"New_Zealand\")\n";

const std::string jsonRecords =
    "[{\"name\": \"Norway\", \"population\": 5488984, \"area\": 385207}]\n";
const std::string refusedDocument =
    "density-report-import: lab1data1.txt: --in-place replaces only a table in text, and this is a "
    "workbook, a web page or JSON; convert it into a new file, as in > lab1data1.txt; the file is "
    "as it was\n";

struct InPlaceCase {
  const char* label;
  std::string data;   // lab1data1.txt before
  std::string after;  // lab1data1.txt after
  std::string err;    // what the converter says
  int status;         // the converter's
  bool replaced;      // lab1data1.txt.bak holds `data`
};

const InPlaceCase inPlaceCases[] = {
    // Every row converted, with changes said: replaced, the file kept as FILE.bak.
    {"converted", semicolons, converted, joined, 0, true},
    {"already the data file", converted, converted, "", 0, true},
    // Rows left out are said; the rest replaces the file.
    {"a row left out", semicolons + "Total;n/a;\n", converted,
     joined +
         "density-report-import: lab1data1.txt:3: 1 row had a population or area that is no "
         "number, skipped (\"n/a\")\n"
         "density-report-import: lab1data1.txt: 1 row was left out, as said above: a row is kept "
         "when it has a name, a population and an area, numbers within the 32-bit range of "
         "-2147483648 to 2147483647; mend it in the file and convert it again to keep it\n",
     2, true},
    // Nothing converted: the file is left as it was, with no FILE.bak and no temporary file.
    {"columns undecided", "Country,Population,Land area,Total area\nNorway,1,2,3\n",
     "Country,Population,Land area,Total area\nNorway,1,2,3\n",
     "density-report-import: lab1data1.txt:1: two columns could be the area, 3 \"Land area\" "
     "and 4 \"Total area\"; say which with --columns NAME,POPULATION,AREA (column numbers, from "
     "1); nothing was written\n",
     1, false},
    {"no records", "\n\n", "\n\n",
     "density-report-import: lab1data1.txt: no records: nothing was written\n", 1, false},
    // A workbook, a web page or JSON would become text of another kind: refused, left as it was.
    {"JSON", jsonRecords, jsonRecords, refusedDocument, 1, false},
    {"a web page", "<table><tr><td>Norway</td><td>5488984</td><td>385207</td></tr></table>\n",
     "<table><tr><td>Norway</td><td>5488984</td><td>385207</td></tr></table>\n", refusedDocument, 1,
     false},
};

class InPlace : public Tool {};

TEST_F(InPlace, ReplacesTheFileOnlyWhenTheConversionSucceeded) {
  for (const InPlaceCase& c : inPlaceCases) {
    fs::remove(dir_ / "lab1data1.txt.bak");
    writeData(c.data);
    fs::permissions(dir_ / "lab1data1.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const Outcome outcome = runImport(dir_, {"--in-place", "lab1data1.txt"});
    EXPECT_EQ(outcome.out, "") << c.label;
    EXPECT_EQ(outcome.err, c.err) << c.label;
    EXPECT_EQ(outcome.status, c.status) << c.label;
    EXPECT_EQ(contentOf(dir_ / "lab1data1.txt"), c.after) << c.label;
    const std::set<std::string> expected =
        c.replaced ? std::set<std::string>{"lab1data1.txt", "lab1data1.txt.bak"}
                   : std::set<std::string>{"lab1data1.txt"};
    EXPECT_EQ(entriesOf(dir_), expected) << c.label;
    if (c.replaced) {
      EXPECT_EQ(contentOf(dir_ / "lab1data1.txt.bak"), c.data) << c.label;
      EXPECT_EQ(fs::status(dir_ / "lab1data1.txt").permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
          << c.label;
    }
  }
}

TEST_F(InPlace, TheReportFollowsAConversionInPlace) {
  writeData(semicolons);
  fs::remove(dir_ / "lab1data1.txt.bak");
  ASSERT_EQ(runImport(dir_, {"--in-place", "lab1data1.txt"}).status, 0);
  const Outcome report = run();
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("New_Zealand"), std::string::npos);
  // A second conversion keeps the newer file as FILE.bak.
  ASSERT_EQ(runImport(dir_, {"--in-place", "lab1data1.txt"}).status, 0);
  EXPECT_EQ(contentOf(dir_ / "lab1data1.txt.bak"), converted);
}

TEST_F(InPlace, ASymbolicLinkStaysOne) {
  writeData(semicolons);
  fs::rename(dir_ / "lab1data1.txt", dir_ / "countries.csv");
  fs::create_symlink("countries.csv", dir_ / "lab1data1.txt");
  ASSERT_EQ(runImport(dir_, {"--in-place", "lab1data1.txt"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "lab1data1.txt"));
  EXPECT_EQ(contentOf(dir_ / "countries.csv"), converted);
  EXPECT_EQ(contentOf(dir_ / "countries.csv.bak"), semicolons);
}

TEST_F(InPlace, SaysWhichStepFailed) {
  // No file can be made in /proc: the step and its reason are said, and nothing is replaced.
  const Outcome outcome = runImport(dir_, {"--in-place", "/proc/version"});
  const std::string start =
      "density-report-import: /proc/version: cannot make a temporary file beside it: ";
  EXPECT_EQ(outcome.err.substr(0, start.size()), start);
  EXPECT_EQ(outcome.err.substr(outcome.err.find("; ")), "; the file is as it was\n");
  EXPECT_EQ(outcome.status, 1);
}

TEST_F(InPlace, RefusesAnOutputThatIsTheInput) {
  // The shell has emptied the file before the converter runs: said plainly.
  writeData(semicolons);
  Options redirected;
  redirected.output = (dir_ / "lab1data1.txt").string();
  const Outcome emptied = runImport(dir_, {"lab1data1.txt"}, redirected);
  EXPECT_EQ(emptied.err,
            "density-report-import: lab1data1.txt: standard output is this file itself, which "
            "the shell emptied before the converter ran: its records are lost unless a copy, "
            "such as a .bak file, holds them; nothing was written; convert a file into itself "
            "with --in-place FILE\n");
  EXPECT_EQ(emptied.status, 1);
  // --in-place names a file, never standard input.
  for (const auto& args :
       {std::vector<std::string>{"--in-place"}, std::vector<std::string>{"--in-place", "-"}}) {
    const Outcome refused = runImport(dir_, args);
    EXPECT_EQ(refused.err,
              "density-report-import: --in-place needs a FILE to convert into itself; see "
              "--help\n");
    EXPECT_EQ(refused.status, 1);
  }
}

}  // namespace
}  // namespace density_report::test
