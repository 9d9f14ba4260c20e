// SPDX-License-Identifier: MIT
// Tests of the converter's command line: every option form, what it sets, and the failure value
// of each wrong one, its kind and facts.
#include "options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace density_report::importer {
namespace {

// Builds an argument vector from each table row, has parseOptions fill a fresh Options from it,
// and compares the two. A row describes either a success, checked field by field, or a failure,
// checked by its kind and text alone. Columns are written as the user types them, so the parsed
// ones are turned back into that form before they are compared.
struct OptionsCase {
  const char* label;
  std::vector<std::string> args;  // after the program's name
  // What is set, when the arguments are right.
  std::string file;  // "" for none
  bool help;
  bool inPlace;
  // Tells an option not given from one given, since no row expects a zero byte as separator.
  char separator;       // 0 for none
  std::string columns;  // "N,P,A", counted from 1; "" for none
  // Else the failure.
  std::optional<FailureKind> failure;
  // What the user has to look at: the option when it is unknown or lacks its value, the value when
  // that is wrong, and "" when --in-place has no file to work on.
  std::string text;  // the failure's text
};

// In failing rows the fields before the failure are filling: "in place, no file" says false for
// inPlace, and nobody compares it. Columns are accepted up to 16384 and refused from 16385. Option
// names must match in full, so neither "--sep" nor "--separatorx" passes for --separator.
// --in-place without a file is a failure, but not beside --help.
const OptionsCase optionsCases[] = {
    // Files, standard input, and "--" before a file that starts with '-'.
    {"none", {}, "", false, false, 0, "", std::nullopt, ""},
    {"a file", {"t.csv"}, "t.csv", false, false, 0, "", std::nullopt, ""},
    {"standard input", {"-"}, "-", false, false, 0, "", std::nullopt, ""},
    {"after --", {"--", "--help"}, "--help", false, false, 0, "", std::nullopt, ""},
    {"two files", {"a.csv", "b.csv"}, "", false, false, 0, "", FailureKind::extraArgument, "b.csv"},
    // Each option, its value after a space or after '='.
    {"help", {"--help"}, "", true, false, 0, "", std::nullopt, ""},
    {"separator", {"--separator", ";", "t.csv"}, "t.csv", false, false, ';', "", std::nullopt, ""},
    {"separator=", {"--separator=tab"}, "", false, false, '\t', "", std::nullopt, ""},
    {"separator, spaces", {"--separator", "space"}, "", false, false, ' ', "", std::nullopt, ""},
    {"separator, pipes", {"--separator", "|"}, "", false, false, '|', "", std::nullopt, ""},
    {"separator, a tab", {"--separator", "\t"}, "", false, false, '\t', "", std::nullopt, ""},
    {"columns", {"--columns", "2,4,3"}, "", false, false, 0, "2,4,3", std::nullopt, ""},
    {"columns=", {"--columns=1,2,16384"}, "", false, false, 0, "1,2,16384", std::nullopt, ""},
    {"columns with spaces",
     {"--columns", " 2, 4 ,3 "},
     "",
     false,
     false,
     0,
     "2,4,3",
     std::nullopt,
     ""},
    {"in place", {"--in-place", "t.csv"}, "t.csv", false, true, 0, "", std::nullopt, ""},
    {"in place, help", {"--in-place", "--help"}, "", true, true, 0, "", std::nullopt, ""},
    // Wrong options, each with what it names.
    {"unknown", {"--sep", ";"}, "", false, false, 0, "", FailureKind::unknownOption, "--sep"},
    {"a prefix",
     {"--separatorx"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::unknownOption,
     "--separatorx"},
    {"no separator",
     {"t.csv", "--separator"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::missingValue,
     "--separator"},
    {"no columns", {"--columns"}, "", false, false, 0, "", FailureKind::missingValue, "--columns"},
    {"bad separator",
     {"--separator", "x"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::badSeparator,
     "x"},
    {"a column twice",
     {"--columns", "2,2,4"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::badColumns,
     "2,2,4"},
    {"column 0", {"--columns", "0,1,2"}, "", false, false, 0, "", FailureKind::badColumns, "0,1,2"},
    {"past the last column",
     {"--columns", "1,2,16385"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::badColumns,
     "1,2,16385"},
    {"two columns", {"--columns", "1,2"}, "", false, false, 0, "", FailureKind::badColumns, "1,2"},
    // A sheet's name, a table's number counted from 1.
    {"no sheet", {"--sheet"}, "", false, false, 0, "", FailureKind::missingValue, "--sheet"},
    {"no table", {"--table"}, "", false, false, 0, "", FailureKind::missingValue, "--table"},
    {"table 0", {"--table", "0"}, "", false, false, 0, "", FailureKind::badTable, "0"},
    {"table, no number", {"--table=2x"}, "", false, false, 0, "", FailureKind::badTable, "2x"},
    {"four columns",
     {"--columns", "1,2,3,4"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::badColumns,
     "1,2,3,4"},
    {"a sign",
     {"--columns", "1, +2,3"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::badColumns,
     "1, +2,3"},
    {"a minus",
     {"--columns", "-1,2,3"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::badColumns,
     "-1,2,3"},
    {"more after",
     {"--columns", "1,2,3x"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::badColumns,
     "1,2,3x"},
    {"in place, no file",
     {"--in-place"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::inPlaceWithoutFile,
     ""},
    {"in place, standard input",
     {"--in-place", "-"},
     "",
     false,
     false,
     0,
     "",
     FailureKind::inPlaceWithoutFile,
     ""},
};

// Columns counts from 0 and the command line from 1, hence the added ones: name 1, population 3
// and area 2 give "2,4,3". The order is that of the option: name, population, area.
std::string columnsText(const Columns& columns) {
  return std::to_string(columns.name + 1) + "," + std::to_string(columns.population + 1) + "," +
         std::to_string(columns.area + 1);
}

TEST(Options, ReadsEveryFormAndNamesWhatIsWrong) {
  for (const OptionsCase& c : optionsCases) {
    // The first place holds the program's name, as in main, so the options start at index 1.
    std::vector<const char*> argv = {"density-report-import"};
    for (const std::string& arg : c.args) {
      // Keeps pointers into the table's own strings. The case and the argument are taken by
      // reference for that reason; pointers into a copy made by the loop would dangle by the time
      // of the call.
      argv.push_back(arg.c_str());
    }
    // Made anew for each case, so that an option set by one row cannot pass for one set by the
    // next.
    Options options;
    // No null pointer follows the last argument here, so the count is the one bound on what may be
    // read.
    const std::optional<Failure> failure =
        parseOptions(static_cast<int>(argv.size()), argv.data(), options);
    const std::string where = std::string(c.label) + ": " + ::testing::PrintToString(c.args);
    // An ASSERT, since the branch below dereferences c.failure, which must hold a value whenever
    // failure does. A mismatch ends the whole test, so later rows are then not tried.
    ASSERT_EQ(failure.has_value(), c.failure.has_value()) << where;
    if (failure) {
      EXPECT_EQ(failure->kind, *c.failure) << where;
      EXPECT_EQ(failure->text, c.text) << where;
      continue;
    }
    EXPECT_EQ(options.file.value_or(""), c.file) << where;
    EXPECT_EQ(options.help, c.help) << where;
    EXPECT_EQ(options.inPlace, c.inPlace) << where;
    // The layout is set when a separator was given; without one, 0 stands in and matches the
    // table's "none".
    EXPECT_EQ(options.layout ? options.layout->separator : 0, c.separator) << where;
    EXPECT_EQ(options.columns ? columnsText(*options.columns) : "", c.columns) << where;
  }
}

}  // namespace
}  // namespace density_report::importer
