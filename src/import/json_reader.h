// SPDX-License-Identifier: MIT
// The records of a JSON file, read with nlohmann-json's SAX parser as the bytes come, so that
// memory does not grow with the number of records.
#ifndef DENSITY_REPORT_IMPORT_JSON_READER_H_
#define DENSITY_REPORT_IMPORT_JSON_READER_H_

#include <cstddef>

#include "document_problem.h"
#include "source.h"
#include "table_choice.h"

namespace density_report::importer {

// The deepest nesting of arrays and objects that is read.
constexpr std::size_t MAX_JSON_DEPTH = 64;

// Gives each array of objects in the JSON read from `source` (the file itself, or one held by a
// key) to `chooser` as a table: a header row of the first object's keys, a nested object's keys
// as dotted paths ("name.common"), an array's items numbered ("capitals.0"); then a row for each
// object with its values in the header's columns (keys that the first object lacks left out):
// strings as they are, numbers as written (in plain decimal), true, false, and null as an empty
// field. An array of arrays is a table too, each inner array a row of its values. A row's line is
// the line its object or array begins on. Returns the problem when the JSON is not well formed or
// is nested too deep, or reading failed.
DocumentOutcome readJson(Source& source, TableChooser& chooser);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_JSON_READER_H_
