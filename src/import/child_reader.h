// SPDX-License-Identifier: MIT
// A reader run in a child process, its tables sent back through a pipe, so that a fault of the
// library it calls on a hostile file (a read out of bounds, a crash) cannot reach the converter:
// it ends the child, and the file is said to be damaged.
#ifndef DENSITY_REPORT_IMPORT_CHILD_READER_H_
#define DENSITY_REPORT_IMPORT_CHILD_READER_H_

#include <functional>

#include "document_problem.h"
#include "table_choice.h"

namespace density_report::importer {

// Gives a file's tables to a sink, and returns the problem it met, if any.
using TableReading = std::function<DocumentOutcome(TableSink& sink)>;

// Runs `read` in a child process and gives the tables it reads to `chooser`, as if read here;
// stops the child once the chooser is done. Returns read's outcome, or damaged when the child
// ended before it had one; throws std::system_error when no child or pipe can be made.
DocumentOutcome readInChild(const TableReading& read, TableChooser& chooser);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_CHILD_READER_H_
