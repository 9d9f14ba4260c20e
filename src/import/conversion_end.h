// SPDX-License-Identifier: MIT
// The end of a conversion, of a table in text or in a workbook, a web page or JSON: the changes
// that the record writer counted said, the rows left out summed up, the outcome decided.
#ifndef DENSITY_REPORT_IMPORT_CONVERSION_END_H_
#define DENSITY_REPORT_IMPORT_CONVERSION_END_H_

#include <optional>
#include <ostream>
#include <string_view>

#include "convert.h"
#include "failure.h"
#include "record_writer.h"

namespace density_report::importer {

// Says on `err` the choices of columns that `writer` made, every kind of change that it counted
// and, when the conversion did not fail, how many rows that could have been records were left
// out. Returns the outcome: failed with `failure` when there is
// one, or with noRecords when no record was written; skipped when rows were left out; changed
// when `changedBefore` (a change said already) or the writer changed something; clean otherwise.
Conversion endConversion(const RecordWriter& writer, std::optional<Failure> failure,
                         bool changedBefore, std::string_view file, std::ostream& err);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_CONVERSION_END_H_
