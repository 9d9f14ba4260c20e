// SPDX-License-Identifier: MIT
// Everything the converter says on standard error, and its help and version texts. Each kind of
// message is one function that writes one whole line from the facts it is given:
// "density-report-import: FILE:LINE: message" (without LINE for the file as a whole, without
// FILE for the command line). File text is quoted so that a terminal shows it as it is.
#ifndef DENSITY_REPORT_IMPORT_MESSAGES_H_
#define DENSITY_REPORT_IMPORT_MESSAGES_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "changes.h"
#include "columns.h"
#include "encoding.h"
#include "failure.h"

namespace density_report::importer {

// The name that messages give standard input.
constexpr const char* STANDARD_INPUT = "(standard input)";

// Writes the usage text of --help.
void writeHelp(std::ostream& out);

// Writes the version line of --version, `version` being the project's.
void writeVersion(std::ostream& out, std::string_view version);

// Says `failure`, of the file named `file` (unless it is of the command line), in one line.
void sayFailure(std::ostream& err, std::string_view file, const Failure& failure);

// Of the columns that could have a role, the one taken, `choice.choice.taken`, was taken over the
// other for the choice's reason; or a rank or code column was left out.
void sayColumnChoice(std::ostream& err, std::string_view file, const ColumnChoice& choice);

// The table converted, `number` (from 1) and named `name` where tables have names, is not the
// file's first: its columns chose it over those before it.
void sayTableTaken(std::ostream& err, std::string_view file, std::size_t number,
                   std::string_view name);

// The file is not UTF-8 and was read as `encoding`.
void sayEncodingGuessed(std::ostream& err, std::string_view file, Encoding encoding);

// `count` byte sequences, the first on `line`, are no text in `encoding`: each became U+FFFD.
void sayBytesReplaced(std::ostream& err, std::string_view file, Encoding encoding,
                      std::int64_t count, std::int64_t line);

// `count` rows were left out, each said above by its kind: what a row needs to be kept.
// Requires: count > 0.
void sayRowsLeftOut(std::ostream& err, std::string_view file, std::int64_t count);

// The changes of `kind`: how many, and the first one as an example.
// Requires: tally.count > 0.
void sayChange(std::ostream& err, std::string_view file, Change kind, const Tally& tally);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_MESSAGES_H_
