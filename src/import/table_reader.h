// SPDX-License-Identifier: MIT
// The rows of a table in UTF-8 text, split into fields by libcsv (RFC 4180 quoting: quotes
// doubled inside a field, line ends inside quotes), or by a plain split where libcsv would read
// a line the same way, with the line each row begins on.
#ifndef DENSITY_REPORT_IMPORT_TABLE_READER_H_
#define DENSITY_REPORT_IMPORT_TABLE_READER_H_

#include <csv.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout.h"

namespace density_report::importer {

// The most fields a row keeps: of a longer row, the first ones and the last two are kept. As
// many columns as the widest sheet a spreadsheet program makes, and the last two.
constexpr std::size_t MAX_FIELDS = 16384 + 2;

// The longest field that can be read, in bytes.
constexpr std::size_t MAX_FIELD_BYTES = std::size_t{64} * 1024;

// The most bytes of a row's fields that are kept: a field beyond them is kept empty, so that a
// row of many long fields cannot take all memory.
constexpr std::size_t MAX_ROW_BYTES = std::size_t{4} * 1024 * 1024;

// One row of the table.
struct Row {
  std::int64_t line = 0;  // the line the row begins on, from 1
  std::vector<std::string> fields;
  std::size_t width = 0;  // how many fields the row had, kept or not
};

// Takes the rows, in the order of the text.
class RowHandler {
 public:
  virtual ~RowHandler() = default;
  virtual void take(const Row& row) = 0;
  // Told that the quote that opens a field on `line`, whose text starts with `text`, is never
  // closed: the line is then read with its quotes as plain characters, and the lines after it
  // as rows of their own.
  virtual void quoteNeverClosed(std::int64_t line, std::string_view text) {
    static_cast<void>(line);
    static_cast<void>(text);
  }
  // Told that the text has ended, after its last row. A reader calls it once.
  virtual void end() {}
};

// How a reader splits the complete lines of separated text that libcsv would read as a plain
// split: `direct` splits them itself, with block scans, and gives every other line to libcsv;
// `libcsvOnly` gives libcsv every line, as the tests that compare both do.
enum class LineSplit { direct, libcsvOnly };

// Splits text into rows as the layout's record says (see ReaderSettings): separated fields with
// the surrounding spaces trimmed; whitespace-separated fields (tabs and spaces, a quoted field
// may hold them); Markdown rows with the empty fields before the first and after the last pipe
// dropped, and \| in a cell a pipe of the cell. Blank lines give no row. Once a line feed was read,
// a carriage return that is not before one is part of its field, as a space. A quote that opens a
// field and is never closed (by the text's end, or before its field grows past MAX_FIELD_BYTES) is
// said to the handler, and the lines it held read again, each a row of its own, the quote a
// plain character.
class TableReader {
 public:
  TableReader(Layout layout, RowHandler& handler, LineSplit split = LineSplit::direct);
  ~TableReader();
  TableReader(const TableReader&) = delete;
  TableReader& operator=(const TableReader&) = delete;

  // Reads the next bytes of the text. Returns false when a field is longer than
  // MAX_FIELD_BYTES; line() then names its row's line, and nothing more can be read.
  bool feed(std::string_view text);
  // Ends the text: the last row, if the text does not end with a line end, and the handler's
  // end. Returns false as feed does.
  bool finish();
  std::int64_t line() const { return row_.line; }
  // Returns how many lines were split without libcsv (see LineSplit).
  std::int64_t directLines() const { return directLines_; }

  // libcsv's callbacks, for the reader's own use.
  void addField(const char* text, std::size_t length);
  void endRow();

 private:
  bool splitDirectly(std::string_view line, const char* readable);
  void takeSpans();
  void openRow();
  bool parse(std::string_view piece);
  bool parseLine(std::string_view piece);
  void keepPending(std::string_view piece);
  bool readAgain(bool ended);
  bool readLineAlone(std::string_view line, bool ended);
  void restart();
  void startParser();

  Layout layout_;
  ReaderSettings settings_;
  bool direct_;  // complete lines of plain fields split without libcsv
  RowHandler& handler_;
  csv_parser parser_{};
  Row row_;
  std::size_t fieldCount_ = 0;  // the open row's fields so far; row_.fields may hold more, kept
                                // from an earlier row so that their strings are reused
  std::vector<std::string_view> spans_;  // the fields of a line split directly
  std::int64_t directLines_ = 0;
  std::int64_t nextLine_ = 1;  // the line of the text's next byte
  std::size_t rowBytes_ = 0;   // the bytes of the open row's fields
  std::string spaced_;         // a piece with its tabs or bare carriage returns made spaces
  std::string pending_;        // the text of the open row, while it may be an unclosed quote's
  bool rowOpen_ = false;
  bool tooLong_ = false;  // a field longer than MAX_FIELD_BYTES was read
  bool sawLineFeed_ = false;
  bool escapedPipes_ = false;  // the piece being split had each \| made one byte
  bool pendingLost_ = false;   // the open row's text grew too long to be kept
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_TABLE_READER_H_
