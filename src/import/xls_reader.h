// SPDX-License-Identifier: MIT
// The sheets of a workbook of the older binary format (.xls), read with FreeXL, which takes the
// whole file into memory (such a workbook is at most 65536 rows of 256 columns), in a child
// process: FreeXL reads out of bounds on some damaged files.
#ifndef DENSITY_REPORT_IMPORT_XLS_READER_H_
#define DENSITY_REPORT_IMPORT_XLS_READER_H_

#include <string>

#include "document_problem.h"
#include "table_choice.h"

namespace density_report::importer {

// Gives each sheet of the workbook at `path` to `chooser`, a row for each row that holds a
// cell: text as it is, a whole number in decimal, any other number in plain decimal to 15
// significant digits, as a spreadsheet shows it, a date or a time as YYYY-MM-DD and HH:MM:SS; a
// row's line is its number. Returns the problem when the file is no workbook, is protected by a
// password or is damaged (FreeXL failing on it among the ways).
DocumentOutcome readXls(const std::string& path, TableChooser& chooser);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_XLS_READER_H_
