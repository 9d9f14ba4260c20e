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
#include "layout.h"
#include "table_reader.h"

namespace density_report::importer {

// Takes a table's rows and writes a record "Name Population Area" for each, to `out`.
class RecordWriter : public RowHandler {
 public:
  // `columns` are the columns given, if any; `file` names the table in messages on `err`.
  RecordWriter(Layout layout, std::optional<Columns> columns, std::string_view file,
               std::ostream& out, std::ostream& err);

  // Leaves out the rows the layout's record says hold no data; decides the columns at the first
  // row that is not blank and, unless the name is every field but the last two, has more than
  // one field (see decideColumns), saying any choice made; writes the record of every other row,
  // or counts it as skipped (a row of totals too). When the columns cannot be decided, says so,
  // and takes no more rows.
  void take(const Row& row) override;
  void quoteNeverClosed(std::int64_t line, std::string_view text) override;

  // Returns true when the columns could not be decided.
  bool stopped() const { return stopped_; }
  std::int64_t records() const { return records_; }
  const Changes& changes() const { return changes_; }

 private:
  bool decide(const Row& row);
  void write(const Row& row);

  const LayoutRecord& layout_;
  std::optional<Columns> given_;
  std::string file_;
  std::ostream& out_;
  std::ostream& err_;
  Decision decision_;
  bool decided_ = false;
  bool stopped_ = false;
  std::int64_t records_ = 0;
  Changes changes_;
  std::string joined_;  // a whitespace-separated name's words
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_RECORD_WRITER_H_
