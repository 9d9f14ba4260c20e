// SPDX-License-Identifier: MIT
// The sheets of an Office Open XML workbook (.xlsx), read in the workbook's order, each sheet
// parsed as it is inflated.
#ifndef DENSITY_REPORT_IMPORT_XLSX_READER_H_
#define DENSITY_REPORT_IMPORT_XLSX_READER_H_

#include <cstddef>

#include "document_problem.h"
#include "table_choice.h"
#include "zip_xml.h"

namespace density_report::importer {

// The most bytes of shared strings a workbook may hold (each string counting 32 bytes more):
// they are held while the sheets are read.
constexpr std::size_t MAX_SHARED_STRING_BYTES = std::size_t{64} * 1024 * 1024;

// Returns true when `archive` holds an Office Open XML workbook.
bool isXlsx(const ZipArchive& archive);

// Gives each sheet of the workbook `archive` to `chooser`, a row for each row that holds a
// cell: shared and inline strings, numbers in plain decimal, booleans as TRUE and FALSE, each
// in the column of its reference; a row's line is its number. Stops when the chooser is done.
// Returns the problem when the workbook is damaged or its strings are too many.
DocumentOutcome readXlsx(const ZipArchive& archive, TableChooser& chooser);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_XLSX_READER_H_
