// SPDX-License-Identifier: MIT
// What can keep a workbook, a web page or a JSON file from being read: one value, which the
// messages turn into words.
#ifndef DENSITY_REPORT_IMPORT_DOCUMENT_PROBLEM_H_
#define DENSITY_REPORT_IMPORT_DOCUMENT_PROBLEM_H_

#include <cstdint>
#include <string>

namespace density_report::importer {

enum class DocumentProblem {
  none,
  zipNotWorkbook,       // a zip archive that holds no workbook
  compoundNotWorkbook,  // a compound document that holds no workbook
  damaged,              // the file is cut short or not well formed (detail: where or why)
  encrypted,            // the workbook is protected by a password
  stringsTooLarge,      // a workbook's shared strings exceed their limit
  noSheetNamed,         // no sheet has the name asked for (detail: the name)
  noTableNumbered,      // fewer tables than the number asked for (detail: the number)
  noTable,              // the file holds no table, or no rows
  tooDeep,              // JSON nested beyond the depth that is read
  readFailed,           // reading the input failed (error)
  spoolFailed,          // the temporary copy of the input could not be made or written (error)
};

// A problem and its detail, with the line it was found on (0 for the whole file).
struct DocumentOutcome {
  DocumentProblem problem = DocumentProblem::none;
  std::string detail;
  std::int64_t line = 0;
  int error = 0;  // an errno value
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_DOCUMENT_PROBLEM_H_
