// SPDX-License-Identifier: MIT
// Why the converter wrote nothing, or not all of it: one value, made where the failure is found
// and handed up to main, which has the message catalogue say it (sayFailure).
#ifndef DENSITY_REPORT_IMPORT_FAILURE_H_
#define DENSITY_REPORT_IMPORT_FAILURE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "columns.h"
#include "document_problem.h"

namespace density_report::importer {

// The kinds of failure, each with the facts of Failure it uses.
enum class FailureKind {
  // The command line: `text` is the argument, option or value.
  unknownOption,       // text
  missingValue,        // text: the option
  badSeparator,        // text: the value
  badColumns,          // text: the value; number: the largest column number
  badTable,            // text: the --table value
  extraArgument,       // text: the second file
  inPlaceWithoutFile,  // --in-place with no file, or standard input
  inPlaceDocument,     // --in-place of a workbook, a web page or JSON, which text would replace
  // The file.
  cannotOpen,          // error
  readError,           // error
  noConverter,         // no converter from the file's encoding is installed
  fieldTooLong,        // line; number: the limit in bytes
  unreadableDocument,  // a workbook, a web page or JSON: problem, text (its detail), line, written
  // The table.
  columnsAmbiguous,  // line, role; number, text and otherNumber, otherText: the two columns
  columnMissing,     // line, role, header; number: the fields of the row on line
  noRecords,
  // Where the records go.
  outputIsInput,  // emptied: standard output is the file, which the shell has emptied
  notReplaced,    // step, error
};

// The steps of replacing a file by its conversion (--in-place).
enum class ReplaceStep {
  makeTemporary,  // the temporary file beside the file
  write,          // the converted records into it, and on disk
  permissions,    // the file's permissions given to it
  keepBackup,     // the file kept as FILE.bak
  rename,         // the temporary file renamed over the file
};

// A failure: its kind and the facts that its message needs.
struct Failure {
  FailureKind kind = FailureKind::noRecords;
  std::string text;
  std::string otherText;
  std::size_t number = 0;
  std::size_t otherNumber = 0;
  std::int64_t line = 0;
  int error = 0;  // an errno value
  Role role = Role::other;
  bool header = false;   // columnMissing: the columns were looked for in a header
  bool emptied = false;  // outputIsInput: the file is empty
  DocumentProblem problem = DocumentProblem::none;  // unreadableDocument: what it is
  bool written = false;  // unreadableDocument: records were written before it was found
  bool cells = false;    // columnMissing: the fields are a document's cells, no separator's
  ReplaceStep step = ReplaceStep::makeTemporary;
};

// Returns a failure of `kind` whose only fact is `text`, if any; the others are set after.
inline Failure failureOf(FailureKind kind, std::string text = {}) {
  Failure failure;
  failure.kind = kind;
  failure.text = std::move(text);
  return failure;
}

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_FAILURE_H_
