// SPDX-License-Identifier: MIT
// The data file's records made from a table's rows: the columns decided at the first row, each
// row's name and numbers cleaned, every change counted, the records written.
#ifndef DENSITY_REPORT_IMPORT_RECORD_WRITER_H_
#define DENSITY_REPORT_IMPORT_RECORD_WRITER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "changes.h"
#include "columns.h"
#include "failure.h"
#include "layout.h"
#include "name.h"
#include "number.h"
#include "table_reader.h"

namespace density_report::importer {

// The most rows above a table that are tried as its header.
constexpr std::int64_t MAX_ROWS_ABOVE_TABLE = 100;

// The longest number written: "-2147483648".
constexpr std::size_t NUMBER_TEXT_BYTES = 11;

// A record's line as it is made: a name, two numbers, the spaces between and the line feed.
using RecordLine = std::array<char, MAX_NAME_BYTES + 2 * NUMBER_TEXT_BYTES + 3>;

// Takes a table's rows and writes a record "Name Population Area" for each, to `out`.
class RecordWriter : public RowHandler {
 public:
  // `columns` are the columns given, if any.
  RecordWriter(Layout layout, std::optional<Columns> columns, std::ostream& out);

  // Leaves out the rows the layout's record says hold no data; decides the columns at the first
  // row that is not blank and, unless the name is every field but the last two, has more than
  // one field (see decideColumns), keeping any choice made (see choices()); writes the record of
  // every other row, or counts it as skipped (a row of totals too). A header that names no
  // column of a role may be text above the table (a document that holds one): the rows after it
  // that are headers too, up to MAX_ROWS_ABOVE_TABLE, are tried, and the first that names the
  // columns decides. A name column taken as the one of an unknown heading is refused when the
  // first record holds a number there. When the columns cannot be decided, keeps why (see
  // failure()), and takes no more rows. A row of one text, the rest empty, is text around the
  // table when it holds no number (above the table, fewer than two) and no row of the table
  // follows it; else a row with too few fields.
  void take(const Row& row) override;
  void quoteNeverClosed(std::int64_t line, std::string_view text) override;
  // Keeps why the columns could not be decided, if the text ended while rows above a table
  // were being tried, and the choices made for a name still to be shown by a record.
  void end() override;

  // Returns true when the columns could not be decided, and why.
  bool stopped() const { return stopped_; }
  const Failure& failure() const { return failure_; }
  std::int64_t records() const { return records_; }
  const Changes& changes() const { return changes_; }
  // Returns the choices made where columns were decided, once they stand, in the order made.
  const std::vector<ColumnChoice>& choices() const { return choices_; }

 private:
  bool decide(const Row& row);
  bool refuse(const Row& row, const Decision& decision);
  bool refuseMissing(const Row& row, Role role, bool header);
  void keepChoices();
  bool nameIsNumber(const Row& row);
  bool usable(const Row& row, const std::string& name, const Number& population,
              const Number& area);
  void write(const Row& row);
  void settleTexts(Change kind);

  const LayoutRecord& layout_;
  std::optional<Columns> given_;
  std::ostream& out_;
  Decision decision_;
  Row headerRow_;  // the row the columns were decided at
  bool decided_ = false;
  bool nameToCheck_ = false;  // a name taken by its unknown heading, until a record shows it
  // While rows above a table are tried: the last that named no column of a role, the first of
  // them, and how many there were.
  std::optional<Decision> missing_;
  Row missingRow_;
  Row firstAbove_;
  std::int64_t rowsAbove_ = 0;
  // Rows of one text without a number under the header, held until a row of the table follows
  // (they were rows with too few fields) or the table ends (they were notes below it): how
  // many, and the first.
  std::int64_t textsHeld_ = 0;
  std::int64_t firstTextLine_ = 0;
  std::string firstText_;
  bool stopped_ = false;
  Failure failure_;
  std::int64_t records_ = 0;
  Changes changes_;
  std::vector<ColumnChoice> choices_;
  Picked picked_;  // the fields of the row being written
  Name name_;      // its name
  RecordLine line_{};
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_RECORD_WRITER_H_
