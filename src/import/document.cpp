// SPDX-License-Identifier: MIT
// Workbooks, web pages and JSON, converted.
#include "document.h"

#include "conversion_end.h"
#include "html_reader.h"
#include "json_reader.h"
#include "messages.h"
#include "ods_reader.h"
#include "record_writer.h"
#include "table_choice.h"
#include "temporary_copy.h"
#include "xls_reader.h"
#include "xlsx_reader.h"

namespace density_report::importer {

namespace {

// Reads a zip archive: a workbook of either kind, or said not to be one.
DocumentOutcome readZip(const std::string& path, TableChooser& chooser) {
  const ZipArchive archive(path);
  if (archive.get() == nullptr) {
    return {DocumentProblem::damaged, "not a readable zip archive", 0};
  }
  if (isXlsx(archive)) {
    return readXlsx(archive, chooser);
  }
  if (isOds(archive)) {
    return readOds(archive, chooser);
  }
  return {DocumentProblem::zipNotWorkbook, "", 0};
}

DocumentOutcome readDocument(Format format, PeekedSource& source, TableChooser& chooser) {
  TemporaryCopy copy;
  if (format == Format::zip || format == Format::compound) {
    int error = 0;
    const TemporaryCopy::Made made = copy.make(source, error);
    if (made != TemporaryCopy::Made::copied) {
      const bool copying = made == TemporaryCopy::Made::writeFailed;
      return {copying ? DocumentProblem::spoolFailed : DocumentProblem::readFailed, "", 0, error};
    }
  }
  switch (format) {
    case Format::zip:
      return readZip(copy.path(), chooser);
    case Format::compound:
      return readXls(copy.path(), chooser);
    case Format::html:
      return readHtml(source, chooser);
    case Format::json:
      return readJson(source, chooser);
    case Format::text:
      break;
  }
  return {DocumentProblem::noTable, "", 0};
}

// Returns the failure that `outcome` is, after `written` records; none when it is no problem.
std::optional<Failure> failureFrom(const DocumentOutcome& outcome, bool written) {
  if (outcome.problem == DocumentProblem::none) {
    return std::nullopt;
  }
  Failure failure = failureOf(FailureKind::unreadableDocument, outcome.detail);
  if (outcome.problem == DocumentProblem::readFailed) {
    failure.kind = FailureKind::readError;
  }
  failure.problem = outcome.problem;
  failure.line = outcome.line;
  failure.error = outcome.error;
  failure.written = written;
  return failure;
}

}  // namespace

std::optional<Conversion> convertDocument(PeekedSource& source, std::string_view file,
                                          const Settings& settings, std::ostream& out,
                                          std::ostream& err) {
  const Format format = detectFormat(source.start());
  if (format == Format::text) {
    return std::nullopt;
  }
  if (settings.textOnly) {
    return Conversion{Converted::failed, failureOf(FailureKind::inPlaceDocument)};
  }
  RecordWriter writer(Layout{LayoutKind::separated, ','}, settings.columns, out);
  TableChooser chooser(writer, settings.table);
  const DocumentOutcome outcome = readDocument(format, source, chooser);
  if (!out.flush()) {
    return Conversion{};  // the reader has gone, or the output cannot be written
  }
  // A JSON file's arrays are no tables its maker numbered or named: the one taken goes unsaid.
  const std::optional<TableTaken>& taken = chooser.takenOverOthers();
  if (taken && format != Format::json) {
    sayTableTaken(err, file, taken->number, taken->name);
  }
  std::optional<Failure> failure = failureFrom(outcome, writer.records() > 0);
  if (!failure && writer.stopped()) {
    failure = writer.failure();
    failure->cells = true;
  }
  return endConversion(writer, failure, false, file, err);
}

}  // namespace density_report::importer
