// SPDX-License-Identifier: MIT
// A table's rows put together cell by cell, as workbooks and web pages give them, and a cell's
// number written in plain decimal.
#ifndef DENSITY_REPORT_IMPORT_CELLS_H_
#define DENSITY_REPORT_IMPORT_CELLS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "table_reader.h"

namespace density_report::importer {

// The most columns a sheet or a web table is read to: cells further right are dropped.
constexpr std::size_t MAX_CELL_COLUMNS = 16384;

// Returns `value`, a number as a file stores it ("385207", "1234.50", "5.4E6", "-1e-2"), in
// plain decimal with no exponent and no trailing zeros after the point ("385207", "1234.5",
// "5400000", "-0.01"); any other text, or an exponent beyond 400, unchanged.
std::string plainDecimal(std::string_view value);
// Returns the same as plainDecimal: `value` itself when it is plain already (digits without a
// leading zero, the common cell), else the text written into `buffer`, which it then views.
std::string_view plainDecimal(std::string_view value, std::string& buffer);

// Returns the column, from 0, that a cell reference such as "C12" names, or none when it does
// not start with one to three letters.
std::size_t columnOfReference(std::string_view reference);
constexpr std::size_t NO_COLUMN = static_cast<std::size_t>(-1);

// A row being read: its cells placed by column, the columns between them empty fields, kept as
// the table reader keeps a long row's fields (the first ones and the last two).
class RowBuilder {
 public:
  // Starts a row that begins on `line`.
  void start(std::int64_t line);
  // Places `text` in `column` (from 0); a column left of the last one placed, or at or beyond
  // MAX_CELL_COLUMNS, is ignored, and so is empty text.
  void place(std::size_t column, std::string_view text);
  // Returns the row, or null when no cell of it held text; it stays the builder's, until the
  // next start or clear.
  Row* built();
  // Drops the row: nothing is given until the next start.
  void clear();
  // Gives the row to `handler`, unless no cell of it held text, and drops it.
  void end(RowHandler& handler);

 private:
  void push(std::string_view field);

  Row row_;
  // The fields of row_ that are this row's; those after them are kept from earlier rows for
  // their storage, and dropped when the row is given.
  std::size_t kept_ = 0;
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_CELLS_H_
