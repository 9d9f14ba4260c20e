// SPDX-License-Identifier: MIT
// The tables of an HTML page, read with libxml2's HTML parser as the bytes come, so that memory
// does not grow with the page.
#ifndef DENSITY_REPORT_IMPORT_HTML_READER_H_
#define DENSITY_REPORT_IMPORT_HTML_READER_H_

#include <cstddef>

#include "document_problem.h"
#include "format.h"
#include "table_choice.h"

namespace density_report::importer {

// The most rows a cell spans down, and the most columns it spans across.
constexpr std::size_t MAX_ROW_SPAN = 1000;
constexpr std::size_t MAX_COLUMN_SPAN = 1000;

// Gives each <table> of the page read from `source` to `chooser` (a table inside another one
// that is not chosen takes its place), a row for each <tr> that holds a cell: the text of each
// <th> and <td>, tags left out, spaces collapsed, footnote marks in <sup> dropped (but a ² or
// ³); a cell spanning several columns fills the first, one spanning several rows each row's.
// A row's line is the line of its <tr>. The page is in the encoding that it declares, else in
// UTF-8 (Latin-1 where it is not UTF-8). Returns the problem when reading failed.
DocumentOutcome readHtml(PeekedSource& source, TableChooser& chooser);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_HTML_READER_H_
