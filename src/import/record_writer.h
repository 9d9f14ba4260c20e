// SPDX-License-Identifier: MIT
// The data file's records made from a table's rows: the columns decided at the first row, each
// row's name and numbers cleaned, every change counted, the records written.
#ifndef DENSITY_REPORT_IMPORT_RECORD_WRITER_H_
#define DENSITY_REPORT_IMPORT_RECORD_WRITER_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "changes.h"
#include "columns.h"
#include "failure.h"
#include "layout.h"
#include "table_reader.h"

namespace density_report::importer {

// Takes a table's rows and writes a record "Name Population Area" for each, to `out`.
class RecordWriter : public RowHandler {
 public:
  // `columns` are the columns given, if any.
  RecordWriter(Layout layout, std::optional<Columns> columns, std::ostream& out);

  // Decides the columns at the first row that is not blank and, unless the fields are separated
  // by whitespace, has more than one field (a header's, or by what the row holds); writes the
  // record of every other row, or counts it as skipped. When the columns cannot be decided,
  // keeps why (see failure()), and takes no more rows.
  void take(const Row& row) override;

  // Returns true when the columns could not be decided, and why.
  bool stopped() const { return stopped_; }
  const Failure& failure() const { return failure_; }
  std::int64_t records() const { return records_; }
  const Changes& changes() const { return changes_; }

 private:
  bool takeHeader(const Row& row);
  bool findColumns(const Row& row);
  bool split(const Row& row, std::string_view& name, std::string_view& population,
             std::string_view& area);
  void write(const Row& row);

  Layout layout_;
  std::optional<Columns> given_;
  std::ostream& out_;
  Columns columns_;
  bool decided_ = false;
  bool stopped_ = false;
  Failure failure_;
  bool areaFirst_ = false;  // whitespace-separated text: the area before the population
  std::int64_t records_ = 0;
  Changes changes_;
  std::string joined_;  // a whitespace-separated name's words
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_RECORD_WRITER_H_
