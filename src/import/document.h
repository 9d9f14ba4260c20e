// SPDX-License-Identifier: MIT
// The conversion of a workbook, a web page or a JSON file: its format found from its bytes, its
// table chosen and read, its rows given to the record writer.
#ifndef DENSITY_REPORT_IMPORT_DOCUMENT_H_
#define DENSITY_REPORT_IMPORT_DOCUMENT_H_

#include <optional>
#include <ostream>
#include <string_view>

#include "convert.h"
#include "format.h"

namespace density_report::importer {

// When the bytes of `source` are a workbook (.xlsx, .ods, .xls), HTML or JSON, reads them, writes
// the records of the chosen table to `out`, says every change on `err` and returns the outcome,
// with why it failed for the caller to say, as convert() does; refuses them (inPlaceDocument)
// when `settings` are for text only. Returns none, having read nothing but the start, when they
// are text.
std::optional<Conversion> convertDocument(PeekedSource& source, std::string_view file,
                                          const Settings& settings, std::ostream& out,
                                          std::ostream& err);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_DOCUMENT_H_
