// SPDX-License-Identifier: MIT
// Reading an OpenDocument spreadsheet.
#include "ods_reader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "cells.h"

namespace density_report::importer {

namespace {

// More rows than a sheet can have: a larger repeat count is taken as this.
constexpr std::size_t MAX_SHEET_ROWS = std::size_t{1} << 24;
constexpr std::string_view MIMETYPE = "application/vnd.oasis.opendocument.spreadsheet";
constexpr const char* CONTENT = "content.xml";
// The most spaces one <text:s> stands for.
constexpr std::size_t MAX_SPACES = 64;

// Returns the count that a repeat attribute's value `text` holds (null when the element has
// none), at least 1 and at most `limit`.
std::size_t repeats(const char* text, std::size_t limit) {
  const long count = text == nullptr || *text == '\0' ? 1 : std::atol(text);
  return std::clamp<std::size_t>(count < 1 ? 1 : static_cast<std::size_t>(count), 1, limit);
}

// Returns the value of the attribute `name`, or null when the element has none.
const char* valueOf(const char** attributes, std::string_view name) {
  return findAttributes(attributes, std::array<std::string_view, 1>{name})[0];
}

std::string_view textOf(const char* value) {
  return value == nullptr ? std::string_view() : std::string_view(value);
}

class ContentHandler : public XmlHandler {
 public:
  explicit ContentHandler(TableChooser& chooser) : chooser_(chooser) {}

  void open(std::string_view name, const char** attributes) override {
    if (note_ > 0 || name == "annotation") {
      note_ += name == "annotation" ? 1 : 0;
    } else if (name == "table") {
      chooser_.begin(attribute(attributes, "name"));
      line_ = 0;
    } else if (name == "table-row") {
      rowRepeats_ = repeats(valueOf(attributes, "number-rows-repeated"), MAX_SHEET_ROWS);
      row_.start(line_ + 1);
      column_ = 0;
    } else if (name == "table-cell" || name == "covered-table-cell") {
      openCell(attributes);
    } else if (inCell_ && name == "s") {
      addSpaces(repeats(valueOf(attributes, "c"), MAX_SPACES));
    } else if (inCell_ &&
               ((name == "p" && paragraphs_++ > 0) || name == "tab" || name == "line-break")) {
      addText(" ");
    }
  }

  void close(std::string_view name) override {
    if (note_ > 0) {
      note_ -= name == "annotation" ? 1 : 0;
    } else if (name == "table-cell" || name == "covered-table-cell") {
      closeCell();
    } else if (name == "table-row") {
      closeRow();
    } else if (name == "table") {
      chooser_.end();
      stopWhenDone();
    }
  }

  void text(std::string_view text) override {
    if (inCell_ && note_ == 0) {
      addText(text);
    }
  }

 private:
  static constexpr std::array<std::string_view, 4> CELL_ATTRIBUTES{
      "number-columns-repeated", "value-type", "value", "boolean-value"};

  void stopWhenDone() {
    if (chooser_.done()) {
      stopReading();
    }
  }

  void openCell(const char** attributes) {
    inCell_ = true;
    paragraphs_ = 0;
    const auto [repeated, typeValue, number, boolean] = findAttributes(attributes, CELL_ATTRIBUTES);
    cellRepeats_ = repeats(repeated, MAX_CELL_COLUMNS);
    const std::string_view type = textOf(typeValue);
    text_.clear();
    value_.clear();
    if (type == "float" || type == "percentage" || type == "currency") {
      value_.assign(plainDecimal(textOf(number), decimal_));
    } else if (type == "boolean") {
      value_.assign(textOf(boolean) == "true" ? "TRUE" : "FALSE");
    }
  }

  // The text is shown only when the cell has no value.
  void addText(std::string_view text) {
    if (value_.empty() && text_.size() + text.size() <= MAX_FIELD_BYTES) {
      text_.append(text);
    }
  }

  void addSpaces(std::size_t count) {
    if (value_.empty() && text_.size() + count <= MAX_FIELD_BYTES) {
      text_.append(count, ' ');
    }
  }

  void closeCell() {
    inCell_ = false;
    const std::string& shown = value_.empty() ? text_ : value_;
    if (!shown.empty() && !chooser_.skipping()) {
      const std::size_t count =
          std::min(cellRepeats_, MAX_CELL_COLUMNS - std::min(column_, MAX_CELL_COLUMNS));
      for (std::size_t i = 0; i < count; ++i) {
        row_.place(column_ + i, shown);
      }
    }
    column_ += cellRepeats_;
  }

  // A row that holds text is given as often as it repeats, within MAX_ROW_REPEATS.
  void closeRow() {
    Row* row = row_.built();
    const std::size_t given = row != nullptr ? std::min(rowRepeats_, MAX_ROW_REPEATS) : 0;
    for (std::size_t i = 0; i < given && !chooser_.done(); ++i) {
      row->line = line_ + 1 + static_cast<std::int64_t>(i);
      chooser_.take(*row);
    }
    row_.clear();
    line_ += static_cast<std::int64_t>(rowRepeats_);
    stopWhenDone();
  }

  TableChooser& chooser_;
  RowBuilder row_;
  std::int64_t line_ = 0;  // rows of the sheet before this one
  std::size_t rowRepeats_ = 1;
  std::size_t cellRepeats_ = 1;
  std::size_t column_ = 0;
  std::size_t paragraphs_ = 0;
  int note_ = 0;  // depth inside a cell's note
  bool inCell_ = false;
  std::string text_;
  std::string value_;
  std::string decimal_;  // the value in plain decimal, when it was not already
};

}  // namespace

bool isOds(const ZipArchive& archive) {
  return archive.head("mimetype", MIMETYPE.size() + 1) == MIMETYPE;
}

DocumentOutcome readOds(const ZipArchive& archive, TableChooser& chooser) {
  ContentHandler content(chooser);
  std::string why;
  const EntryRead read = parseEntry(archive.get(), CONTENT, content, why);
  if (read == EntryRead::done) {
    return chooser.finish();
  }
  return {DocumentProblem::damaged, read == EntryRead::missing ? std::string(CONTENT) : why, 0};
}

}  // namespace density_report::importer
