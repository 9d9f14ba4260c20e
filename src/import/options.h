// SPDX-License-Identifier: MIT
// The converter's command line: what to read, and how its fields and columns are laid out.
#ifndef DENSITY_REPORT_IMPORT_OPTIONS_H_
#define DENSITY_REPORT_IMPORT_OPTIONS_H_

#include <optional>
#include <string>

#include "columns.h"
#include "failure.h"
#include "layout.h"
#include "table_choice.h"
#include "table_reader.h"

namespace density_report::importer {

// The most columns --columns may name: a row's fields beyond them are not kept.
constexpr std::size_t MAX_COLUMN_NUMBER = MAX_FIELDS - 2;

// What the command line asks for.
struct Options {
  bool help = false;
  bool version = false;
  bool inPlace = false;             // the file is replaced by its conversion
  std::optional<std::string> file;  // none for standard input ("-" too)
  std::optional<Layout> layout;     // found from the file when none
  std::optional<Columns> columns;   // found from the header or the first row when none
  TableWanted table;                // --sheet NAME, --table N: chosen by the columns when none
};

// Returns the columns that a --columns `value` "N,P,A" names (spaces may stand around each
// number), or none when it is not three different numbers from 1 to MAX_COLUMN_NUMBER, without
// signs.
std::optional<Columns> columnsFromOption(const std::string& value);

// Returns the table number that a --table `value` names, from 1, or none when it is no such
// number.
std::optional<std::size_t> tableFromOption(const std::string& value);

// Reads the arguments of `argv` after the first into `options`. Returns why they are wrong, or
// none when they are right.
std::optional<Failure> parseOptions(int argc, const char* const argv[], Options& options);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_OPTIONS_H_
