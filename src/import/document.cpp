// SPDX-License-Identifier: MIT
// Workbooks, web pages and JSON, converted.
#include "document.h"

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
  std::string why;
  if ((format == Format::zip || format == Format::compound) && !copy.make(source, why)) {
    return {DocumentProblem::spoolFailed, why, 0};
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

Converted finish(const DocumentOutcome& outcome, const RecordWriter& writer, std::string_view file,
                 std::ostream& err) {
  if (outcome.problem != DocumentProblem::none) {
    sayDocumentProblem(err, file, outcome, writer.records() > 0);
  }
  for (std::size_t kind = 0; kind < CHANGE_KINDS; ++kind) {
    const Tally& tally = writer.changes().of(static_cast<Change>(kind));
    if (tally.count > 0) {
      sayChange(err, file, static_cast<Change>(kind), tally);
    }
  }
  if (outcome.problem != DocumentProblem::none || writer.stopped()) {
    return Converted::failed;
  }
  if (writer.records() == 0) {
    sayNoRecords(err, file);
    return Converted::failed;
  }
  return writer.changes().any() ? Converted::changed : Converted::clean;
}

}  // namespace

std::optional<Converted> convertDocument(PeekedSource& source, std::string_view file,
                                         const Settings& settings, std::ostream& out,
                                         std::ostream& err) {
  const Format format = detectFormat(source.start());
  if (format == Format::text) {
    return std::nullopt;
  }
  RecordWriter writer(Layout{LayoutKind::separated, ','}, settings.columns, file, out, err);
  TableChooser chooser(writer, settings.table);
  const DocumentOutcome outcome = readDocument(format, source, chooser);
  return finish(outcome, writer, file, err);
}

}  // namespace density_report::importer
