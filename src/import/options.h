// SPDX-License-Identifier: MIT
// The converter's command line: what to read, and how its fields and columns are laid out.
#ifndef DENSITY_REPORT_IMPORT_OPTIONS_H_
#define DENSITY_REPORT_IMPORT_OPTIONS_H_

#include <optional>
#include <ostream>
#include <string>

#include "columns.h"
#include "layout.h"
#include "table_reader.h"

namespace density_report::importer {

// The most columns --columns may name: a row's fields beyond them are not kept.
constexpr std::size_t MAX_COLUMN_NUMBER = MAX_FIELDS - 2;

// What the command line asks for.
struct Options {
  bool help = false;
  bool version = false;
  std::optional<std::string> file;  // none for standard input ("-" too)
  std::optional<Layout> layout;     // found from the file when none
  std::optional<Columns> columns;   // found from the header or the first row when none
};

// Returns the columns that a --columns `value` "N,P,A" names, or none when it is not three
// different numbers from 1 to MAX_COLUMN_NUMBER.
std::optional<Columns> columnsFromOption(const std::string& value);

// Reads the arguments of `argv` after the first into `options`. Returns false, having said why
// on `err`, when they are wrong.
bool parseOptions(int argc, const char* const argv[], Options& options, std::ostream& err);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_OPTIONS_H_
