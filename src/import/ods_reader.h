// SPDX-License-Identifier: MIT
// The sheets of an OpenDocument spreadsheet (.ods), read from its content as it is inflated.
#ifndef DENSITY_REPORT_IMPORT_ODS_READER_H_
#define DENSITY_REPORT_IMPORT_ODS_READER_H_

#include <cstddef>

#include "document_problem.h"
#include "table_choice.h"
#include "zip_xml.h"

namespace density_report::importer {

// The most times a row that holds text is repeated; further repeats are dropped.
constexpr std::size_t MAX_ROW_REPEATS = 1000;

// Returns true when `archive` holds an OpenDocument spreadsheet, as its "mimetype" says.
bool isOds(const ZipArchive& archive);

// Gives each sheet of the spreadsheet `archive` to `chooser`, a row for each row that holds a
// cell: a number's, a percentage's or a currency's value in plain decimal, a boolean as TRUE or
// FALSE, any other cell's text (its paragraphs joined by a space, notes left out); repeated
// cells and rows repeated, within MAX_CELL_COLUMNS and MAX_ROW_REPEATS. A row's line is its
// number in the sheet. Returns the problem when the file is damaged.
DocumentOutcome readOds(const ZipArchive& archive, TableChooser& chooser);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_ODS_READER_H_
