// SPDX-License-Identifier: MIT
// The whole conversion: a table's bytes in, density-report's data file out, every change said.
#ifndef DENSITY_REPORT_IMPORT_CONVERT_H_
#define DENSITY_REPORT_IMPORT_CONVERT_H_

#include <optional>
#include <ostream>
#include <string_view>

#include "columns.h"
#include "failure.h"
#include "layout.h"
#include "source.h"
#include "table_choice.h"

namespace density_report::importer {

// How the table is laid out, where given; found from the text otherwise.
struct Settings {
  std::optional<Layout> layout;
  std::optional<Columns> columns;
  TableWanted table;      // the sheet or web table to read, when the file has several
  bool textOnly = false;  // the file is to be replaced by its text: a workbook, a web page or
                          // JSON is refused
};

// The outcome of a conversion.
enum class Converted {
  clean,    // every record written as the file has it
  changed,  // every row written, with changes said (names joined, numbers rounded...)
  skipped,  // records written, but some rows were left out (said)
  failed,   // nothing written, or the conversion stopped before the end
};

// What a conversion came to, and why it failed: none when writing to the output failed, which
// the output's state tells.
struct Conversion {
  Converted converted = Converted::failed;
  std::optional<Failure> failure;
};

// Reads the table from `source`, named `file` in messages, and writes its records to `out`,
// one "Name Population Area" line each; says every change and every row skipped on `err`, and
// returns why it failed, if it did, for the caller to say (sayFailure). Stops as soon as
// writing to `out` fails, saying nothing more. Throws std::bad_alloc when memory runs out.
// Memory does not grow with the input's size.
Conversion convert(Source& source, std::string_view file, const Settings& settings,
                   std::ostream& out, std::ostream& err);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_CONVERT_H_
