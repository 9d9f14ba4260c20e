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

namespace density_report::importer {

// The program's name, as it introduces its messages.
constexpr const char* IMPORT_PROGRAM = "density-report-import";

// The name that messages give standard input.
constexpr const char* STANDARD_INPUT = "(standard input)";

// Writes the usage text of --help.
void writeHelp(std::ostream& out);

// Writes the version line of --version, `version` being the project's.
void writeVersion(std::ostream& out, std::string_view version);

// An option that the program does not know.
void sayUnknownOption(std::ostream& err, std::string_view option);

// An option given without the value it needs.
void sayMissingValue(std::ostream& err, std::string_view option);

// A --separator value that names no separator.
void sayBadSeparator(std::ostream& err, std::string_view value);

// A --columns value that is not three different column numbers from 1 to `largest`.
void sayBadColumns(std::ostream& err, std::string_view value, std::size_t largest);

// A second file named, `argument`: one file is converted at a time.
void sayExtraArgument(std::ostream& err, std::string_view argument);

// The file could not be opened, for `reason`.
void sayCannotOpen(std::ostream& err, std::string_view file, std::string_view reason);

// Reading the file failed, for `reason`, after what was written.
void sayReadError(std::ostream& err, std::string_view file, std::string_view reason);

// Standard output could not be written, for `reason`.
void sayWriteError(std::ostream& err, std::string_view reason);

// A field on `line` is longer than `limit` bytes: the conversion stopped there.
void sayFieldTooLong(std::ostream& err, std::string_view file, std::int64_t line,
                     std::size_t limit);

// Two columns, `first` and `second` (counted from 0), headed or holding `firstText` and
// `secondText`, could have `role`. Nothing was written.
void sayAmbiguousColumns(std::ostream& err, std::string_view file, std::int64_t line, Role role,
                         std::size_t first, std::string_view firstText, std::size_t second,
                         std::string_view secondText);

// Of the columns that could have a role, `choice.taken`, headed `takenText`, was taken over
// `choice.other`, headed `otherText`, for `choice.reason`; or a rank or code column, holding
// `takenText`, was left out.
void sayColumnChoice(std::ostream& err, std::string_view file, std::int64_t line,
                     const Choice& choice, std::string_view takenText, std::string_view otherText);

// No column has `role`, by the header on `line` (`header`) or by what the first row, on `line`,
// holds. Nothing was written. The row's `fields`, when fewer than three, point to --separator.
void sayMissingColumn(std::ostream& err, std::string_view file, std::int64_t line, Role role,
                      bool header, std::size_t fields);

// The file holds no record.
void sayNoRecords(std::ostream& err, std::string_view file);

// The file is not UTF-8 and was read as `encoding`.
void sayEncodingGuessed(std::ostream& err, std::string_view file, Encoding encoding);

// `count` byte sequences, the first on `line`, are no text in `encoding`: each became U+FFFD.
void sayBytesReplaced(std::ostream& err, std::string_view file, Encoding encoding,
                      std::int64_t count, std::int64_t line);

// The changes of `kind`: how many, and the first one as an example.
// Requires: tally.count > 0.
void sayChange(std::ostream& err, std::string_view file, Change kind, const Tally& tally);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_MESSAGES_H_
