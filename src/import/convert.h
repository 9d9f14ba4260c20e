// SPDX-License-Identifier: MIT
// The whole conversion: a table's bytes in, density-report's data file out, every change said.
#ifndef DENSITY_REPORT_IMPORT_CONVERT_H_
#define DENSITY_REPORT_IMPORT_CONVERT_H_

#include <optional>
#include <ostream>
#include <string_view>

#include "columns.h"
#include "layout.h"
#include "source.h"
#include "table_choice.h"

namespace density_report::importer {

// How the table is laid out, where given; found from the text otherwise.
struct Settings {
  std::optional<Layout> layout;
  std::optional<Columns> columns;
  TableWanted table;  // the sheet or web table to read, when the file has several
};

// The outcome of a conversion.
enum class Converted {
  clean,    // every record written as the file has it
  changed,  // records written, with changes said
  failed,   // nothing written, or the conversion stopped before the end (said)
};

// Reads the table from `source`, named `file` in messages, and writes its records to `out`,
// one "Name Population Area" line each; says every change, every row skipped and why it failed
// on `err`. Memory does not grow with the input's size.
Converted convert(Source& source, std::string_view file, const Settings& settings,
                  std::ostream& out, std::ostream& err);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_CONVERT_H_
