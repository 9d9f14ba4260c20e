// SPDX-License-Identifier: MIT
// The converter run as a user runs it, on an export of each kind, its output then reported by
// density-report: the report must be the clean data file's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tool_run.h"

namespace density_report::test {
namespace {

const std::string fixtures = FIXTURE_DIR;

// Runs the converter in `dir` with `args`, behind TOOL_WRAPPER if one is set and behind the
// emulator of a cross build.
Outcome runImport(const std::filesystem::path& dir, const std::vector<std::string>& args,
                  const Options& options = {}) {
  return runProgram(dir, IMPORT_PATH, args, options);
}

struct ExportCase {
  const char* label;
  const char* fixture;   // in tests/import/fixtures
  const char* firstErr;  // the first line on standard error, after the file's name
};

// Each holds the records of clean.txt, as a program or a person would have written them.
const ExportCase exportCases[] = {
    {"spreadsheet CSV: commas, quotes, CRLF", "spreadsheet.csv",
     ":2: 4 names held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")"},
    {"European CSV: semicolons, byte-order mark, dots between thousands", "semicolon-bom.csv",
     ":2: 4 names held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")"},
    {"Unicode text: UTF-16LE with a mark, tabs, a line end in quotes", "unicode-text.txt",
     ":2: 4 names held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")"},
    {"UTF-16BE with a mark", "unicode-text-be.txt",
     ":2: 4 names held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")"},
    {"UTF-16LE without a mark", "utf16le-no-mark.csv",
     ":2: 4 names held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")"},
    {"UTF-16BE without a mark", "utf16be-no-mark.csv",
     ":2: 4 names held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")"},
    {"Windows-1252", "windows-1252.csv",
     ": the file is not UTF-8: read as WINDOWS-1252 (Latin-1's letters are the same)"},
    {"whitespace text with spaced names", "spaced-names.txt",
     ":2: 4 names held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")"},
    {"Markdown table", "web-table.md",
     ":3: 4 names held spaces, joined with _ (\"Korea, Republic of\" -> \"Korea,_Republic_of\")"},
    {"statistics table: other columns, footnotes, every number form", "statistics.csv",
     ":2: 4 names held spaces, joined with _ (\"Korea, Republic of[a]\" -> "
     "\"Korea,_Republic_of\")"},
};

class Import : public Tool {};

TEST_F(Import, EveryExportReportsAsTheCleanFile) {
  const std::string clean = readFile(fixtures + "/clean.txt");
  writeData(clean);
  const Outcome expected = run();
  ASSERT_EQ(expected.status, 0) << expected.err;
  for (const ExportCase& c : exportCases) {
    const std::string path = fixtures + "/" + c.fixture;
    Options options;
    options.output = (dir_ / "lab1data1.txt").string();
    const Outcome converted = runImport(dir_, {path}, options);
    EXPECT_EQ(converted.status, 0) << c.label;
    EXPECT_EQ(readFile(dir_ / "lab1data1.txt"), clean) << c.label;
    EXPECT_EQ(converted.err.substr(0, converted.err.find('\n')),
              "density-report-import: " + path + c.firstErr)
        << c.label;
    const Outcome report = run();
    EXPECT_EQ(report.out, expected.out) << c.label;
    EXPECT_EQ(report.status, 0) << c.label << ": " << report.err;
  }
}

TEST_F(Import, TheCleanFilePassesUnchanged) {
  const Outcome converted = runImport(dir_, {fixtures + "/clean.txt"});
  EXPECT_EQ(converted.out, readFile(fixtures + "/clean.txt"));
  EXPECT_EQ(converted.err, "");
  EXPECT_EQ(converted.status, 0);
}

struct RefusalCase {
  const char* label;
  std::string data;  // written as the file t.csv, named as the argument
  std::vector<std::string> args;
  std::string err;
};

const RefusalCase refusalCases[] = {
    {"two columns could be the area",
     "Country,Population,Land area,Total area\nNorway,5488984,304282,385207\n",
     {"t.csv"},
     "density-report-import: t.csv:1: two columns could be the area, 3 \"Land area\" and 4 "
     "\"Total area\"; say which with --columns NAME,POPULATION,AREA (column numbers, from 1); "
     "nothing was written\n"},
    {"no records",
     "",
     {"t.csv"},
     "density-report-import: t.csv: no records: nothing was written\n"},
    {"no file",
     "",
     {"missing.csv"},
     "density-report-import: missing.csv: cannot open: No such file or directory\n"},
    {"a directory",
     "",
     {"."},
     "density-report-import: .: read error: Is a directory; the conversion is incomplete\n"},
    {"standard input, empty",
     "",
     {},
     "density-report-import: (standard input): no records: nothing was written\n"},
    {"unknown option",
     "",
     {"--sep", ";"},
     "density-report-import: unknown option \"--sep\"; see --help\n"},
    {"bad separator",
     "",
     {"--separator", "x", "t.csv"},
     "density-report-import: --separator \"x\" is none of , ; tab space |\n"},
    {"bad columns",
     "",
     {"--columns=1,2,2", "t.csv"},
     "density-report-import: --columns \"1,2,2\" is not three different column numbers from 1 to "
     "16384, for the name, the population and the area, as in --columns 2,4,3\n"},
    {"option without value",
     "",
     {"t.csv", "--columns"},
     "density-report-import: --columns needs a value; see --help\n"},
    {"two files",
     "",
     {"t.csv", "u.csv"},
     "density-report-import: one file at a time: \"u.csv\" is a second one\n"},
};

TEST_F(Import, RefusesWithOneLineAndStatus1) {
  for (const RefusalCase& c : refusalCases) {
    writeData(c.data);
    std::filesystem::rename(dir_ / "lab1data1.txt", dir_ / "t.csv");
    const Outcome outcome = runImport(dir_, c.args);
    EXPECT_EQ(outcome.out, "") << c.label;
    EXPECT_EQ(outcome.err, c.err) << c.label;
    EXPECT_EQ(outcome.status, 1) << c.label;
  }
}

struct SavedTableCase {
  const char* label;
  const char* fixture;             // in tests/import/fixtures
  std::vector<std::string> lines;  // standard error's lines, after "FILE"
  int status;
};

// One table (a title row above it, a note below, a spaced name, a decimal area) as a spreadsheet
// program saves it in each format, and as a library writes it (a merged title, a first sheet
// without the columns), and by hand in JSON: each gives the same records, and says the same (the
// JSON has no title or note, which are rows left out).
const std::vector<std::string> workbookLines = {
    ":5: 1 name held spaces, joined with _ (\"New Zealand\" -> \"New_Zealand\")",
    ":6: 1 number had a decimal part, rounded to a whole number (halves away from 0) (\"2586.4\" "
    "-> 2586)",
    ":1: 2 lines outside the table, left out (\"Countries of the north\")"};

const SavedTableCase savedTableCases[] = {
    {"CSV", "saved-table.csv", workbookLines, 0},
    {"xlsx by a spreadsheet program", "saved-table.xlsx", workbookLines, 0},
    {"xlsx by a library, the table on its second sheet",
     "saved-table-openpyxl.xlsx",
     {": sheet 2 \"Countries\" converted, the first with a name, a population and an area; "
      "--sheet NAME converts another",
      workbookLines[0], workbookLines[1], workbookLines[2]},
     0},
    {"ods", "saved-table.ods", workbookLines, 0},
    {"xls", "saved-table.xls", workbookLines, 0},
    {"HTML",
     "saved-table.html",
     {":46: 1 name held spaces, joined with _ (\"New Zealand\" -> \"New_Zealand\")",
      ":51: 1 number had a decimal part, rounded to a whole number (halves away from 0) "
      "(\"2586.4\" -> 2586)",
      ":26: 2 lines outside the table, left out (\"Countries of the north\")"},
     0},
    {"JSON, nested names",
     "saved-table.json",
     {":5: 1 name held spaces, joined with _ (\"New Zealand\" -> \"New_Zealand\")",
      ":6: 1 number had a decimal part, rounded to a whole number (halves away from 0) "
      "(\"2586.4\" -> 2586)"},
     0},
};

TEST_F(Import, EveryFormatConvertsTheSavedTableAlike) {
  const std::string records =
      "Norway 5488984 385207\nIceland 376248 103000\nNew_Zealand 5124100 268021\n"
      "Luxembourg 660809 2586\n";
  for (const SavedTableCase& c : savedTableCases) {
    const std::string path = fixtures + "/" + c.fixture;
    const Outcome outcome = runImport(dir_, {path});
    std::string err;
    for (const std::string& line : c.lines) {
      err += "density-report-import: " + path + line + "\n";
    }
    EXPECT_EQ(outcome.out, records) << c.label;
    EXPECT_EQ(outcome.err, err) << c.label;
    EXPECT_EQ(outcome.status, c.status) << c.label;
  }
}

struct DocumentCase {
  const char* label;
  std::vector<std::string> args;  // FIXTURE stands for the fixtures' directory
  std::string out;
  std::string err;  // FILE stands for the file named last
  int status;
};

const DocumentCase documentCases[] = {
    // Cells placed by reference, strings in runs and inline, booleans, exponents; a sheet's
    // repeated cells and rows, covered cells, notes in a cell, runs of spaces.
    {"xlsx cells",
     {"FIXTURE/cells.xlsx"},
     "Norway 5488984 385207\nNew_Zealand 5124100 268021\nIceland 376248 103000\n",
     "FILE:5: 1 name held spaces, joined with _ (\"New Zealand\" -> \"New_Zealand\")\n",
     0},
    {"ods cells",
     {"FIXTURE/cells.ods"},
     "New_Zealand 5124100 268021\nNorway 5488984 385207\nNorway 5488984 385207\n",
     "FILE: sheet 2 \"Data\" converted, the first with a name, a population and an area; --sheet "
     "NAME converts another\n"
     "FILE:5: 1 name held spaces, joined with _ (\"New   Zealand\" -> \"New_Zealand\")\n"
     "FILE:1: 1 line outside the table, left out (\"Countries\")\n",
     0},
    // A sheet asked for by name.
    {"a sheet named",
     {"--sheet", "Notes", "FIXTURE/saved-table-openpyxl.xlsx"},
     "",
     "FILE:1: 2 lines outside the table, left out (\"About these figures\")\n"
     "FILE: no records: nothing was written\n",
     1},
    {"no such sheet",
     {"--sheet=Data", "FIXTURE/saved-table.ods"},
     "",
     "FILE: no sheet is named \"Data\"; nothing was written\n",
     1},
    {"no such table",
     {"--table", "2", "FIXTURE/saved-table.html"},
     "",
     "FILE: the file has fewer than 2 tables; nothing was written\n",
     1},
    {"bad table number",
     {"--table", "0"},
     "",
     "--table \"0\" is not a table's number, counted from 1\n",
     1},
    // Archives and compound documents that hold no workbook are said to be what they are.
    {"a zip archive",
     {"FIXTURE/archive.zip"},
     "",
     "FILE: the file is a zip archive, not a workbook; nothing was written\n",
     1},
    {"a workbook protected by a password",
     {"FIXTURE/password.xlsx"},
     "",
     "FILE: the workbook is protected by a password; save it without one; nothing was written\n",
     1},
    {"a compound document",
     {"FIXTURE/compound.doc"},
     "",
     "FILE: the file is a compound document (as of an old word processor), not a workbook; "
     "nothing was written\n",
     1},
};

TEST_F(Import, ReadsWorkbooksAsAskedAndSaysWhatAFileIs) {
  for (const DocumentCase& c : documentCases) {
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      if (arg.find("FIXTURE") != std::string::npos) {
        arg.replace(arg.find("FIXTURE"), 7, fixtures);
      }
    }
    std::string err = c.err;
    for (std::size_t at = err.find("FILE"); at != std::string::npos; at = err.find("FILE", at)) {
      err.replace(at, 4, "density-report-import: " + args.back());
    }
    if (err.rfind("--", 0) == 0) {
      err = "density-report-import: " + err;
    }
    const Outcome outcome = runImport(dir_, args);
    EXPECT_EQ(outcome.out, c.out) << c.label;
    EXPECT_EQ(outcome.err, err) << c.label;
    EXPECT_EQ(outcome.status, c.status) << c.label;
  }
}

TEST_F(Import, TheColumnsOptionSettlesWhatTheHeaderCannot) {
  writeData("Country,Population,Land area,Total area\nNorway,5488984,304282,385207\n");
  const Outcome outcome = runImport(dir_, {"--columns", "1,2,4", "lab1data1.txt"});
  EXPECT_EQ(outcome.out, "Norway 5488984 385207\n");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.status, 0);
}

TEST_F(Import, SaysItsVersionAndUsage) {
  const Outcome version = runImport(dir_, {"--version"});
  EXPECT_EQ(version.out, "density-report-import " DENSITY_REPORT_VERSION "\n");
  EXPECT_EQ(version.status, 0);
  const Outcome help = runImport(dir_, {"--help"});
  EXPECT_EQ(help.out.substr(0, help.out.find('\n')),
            "Usage: density-report-import [--separator SEP] [--columns NAME,POPULATION,AREA] "
            "[FILE]");
  EXPECT_EQ(help.status, 0);
}

// The README's examples of the converter, each run on a file of the kind it names.
struct ReadmeExample {
  const char* command;  // as the README writes it
  std::vector<std::string> args;
  const char* fixture;  // copied to the file named last, or null to write `data` there
  std::string data;
  std::string out;
};

const ReadmeExample readmeExamples[] = {
    {"density-report-import --separator ';' --columns 2,4,3 export.csv > lab1data1.txt",
     {"--separator", ";", "--columns", "2,4,3", "export.csv"},
     nullptr,
     "Code;Country;Area;Population\nNO;Norway;385207;5488984\nNZ;New Zealand;268021;5124100\n",
     "Norway 5488984 385207\nNew_Zealand 5124100 268021\n"},
    {"density-report-import --sheet Countries statistics.xlsx > lab1data1.txt",
     {"--sheet", "Countries", "statistics.xlsx"},
     "saved-table-openpyxl.xlsx",
     "",
     "Norway 5488984 385207\nIceland 376248 103000\nNew_Zealand 5124100 268021\n"
     "Luxembourg 660809 2586\n"},
};

TEST_F(Import, TheReadmeExamplesHold) {
  const std::string readme = readFile(README_PATH);
  for (const ReadmeExample& c : readmeExamples) {
    EXPECT_NE(readme.find(c.command), std::string::npos) << c.command;
    const std::filesystem::path file = dir_ / c.args.back();
    if (c.fixture != nullptr) {
      std::filesystem::copy_file(fixtures + "/" + c.fixture, file,
                                 std::filesystem::copy_options::overwrite_existing);
    } else {
      writeData(c.data);
      std::filesystem::rename(dir_ / "lab1data1.txt", file);
    }
    const Outcome outcome = runImport(dir_, c.args);
    EXPECT_EQ(outcome.out, c.out) << c.command;
    EXPECT_EQ(outcome.status, 0) << c.command << ": " << outcome.err;
  }
}

// The manual page's example runs as it says.
TEST_F(Import, TheManualPageExampleHolds) {
  const std::string text = readFile(IMPORT_MAN_PAGE);
  const std::vector<std::string> blocks = exampleBlocks(text);
  ASSERT_GE(blocks.size(), 3u);
  writeData(blocks[0]);
  std::filesystem::rename(dir_ / "lab1data1.txt", dir_ / "countries.csv");
  const Outcome outcome = runImport(dir_, {"countries.csv"});
  EXPECT_EQ(outcome.out, blocks[1]);
  // The page writes a minus as \- and continues a line after \c.
  std::string err = blocks[2];
  for (const std::string escape : {"\\c\n", "\\"}) {
    for (std::size_t found; (found = err.find(escape)) != std::string::npos;) {
      err.erase(found, escape.size());
    }
  }
  EXPECT_EQ(outcome.err, err);
  EXPECT_EQ(outcome.status, 0);
}

}  // namespace
}  // namespace density_report::test
