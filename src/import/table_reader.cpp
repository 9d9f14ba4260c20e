// SPDX-License-Identifier: MIT
// Rows and fields of a table, read with libcsv.
#include "table_reader.h"

#include <algorithm>
#include <cstdlib>

namespace density_report::importer {

namespace {

// libcsv's field buffer may grow up to the longest field allowed and no further, so that a huge
// field cannot take all memory: the parser then stops with CSV_ENOMEM.
void* boundedRealloc(void* block, std::size_t size) {
  return size > MAX_FIELD_BYTES + 1 ? nullptr : std::realloc(block, size);
}

int isSpace(unsigned char c) { return c == ' ' ? 1 : 0; }
int isNoSpace(unsigned char /*c*/) { return 0; }

void onField(void* text, std::size_t length, void* reader) {
  static_cast<TableReader*>(reader)->addField(static_cast<const char*>(text), length);
}

void onRowEnd(int /*terminator*/, void* reader) { static_cast<TableReader*>(reader)->endRow(); }

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

TableReader::TableReader(Layout layout, RowHandler& handler) : layout_(layout), handler_(handler) {
  // Empty fields come as null pointers, so that whitespace runs can be told from "".
  const unsigned char options = layout.kind == LayoutKind::whitespace ? CSV_EMPTY_IS_NULL : 0;
  csv_init(&parser_, options);
  csv_set_realloc_func(&parser_, boundedRealloc);
  csv_set_delim(&parser_, static_cast<unsigned char>(
                              layout.kind == LayoutKind::whitespace ? ' ' : layout.separator));
  csv_set_space_func(&parser_, layout.kind == LayoutKind::whitespace ? isNoSpace : isSpace);
  row_.fields.reserve(MAX_FIELDS);
}

TableReader::~TableReader() { csv_free(&parser_); }

void TableReader::addField(const char* text, std::size_t length) {
  if (text == nullptr && layout_.kind == LayoutKind::whitespace) {
    return;  // between two spaces, or before the first
  }
  const std::string_view field(text == nullptr ? "" : text, text == nullptr ? 0 : length);
  ++row_.width;
  if (row_.fields.size() < MAX_FIELDS) {
    row_.fields.emplace_back(field);
    return;
  }
  // Full: the last two slots hold the last two fields.
  std::swap(row_.fields[MAX_FIELDS - 2], row_.fields[MAX_FIELDS - 1]);
  row_.fields[MAX_FIELDS - 1].assign(field);
}

void TableReader::endRow() {
  std::vector<std::string>& fields = row_.fields;
  if (layout_.kind == LayoutKind::markdown) {
    if (!fields.empty() && fields.back().empty()) {
      fields.pop_back();
      --row_.width;
    }
    if (!fields.empty() && fields.front().empty()) {
      fields.erase(fields.begin());
      --row_.width;
    }
  }
  const bool blank = std::all_of(fields.begin(), fields.end(),
                                 [](const std::string& field) { return field.empty(); });
  if (!blank) {
    handler_.take(row_);
  }
  fields.clear();
  row_.width = 0;
  rowOpen_ = false;
}

bool TableReader::parse(std::string_view piece) {
  if (!rowOpen_ && !std::all_of(piece.begin(), piece.end(), isLineEnd)) {
    row_.line = nextLine_;
    rowOpen_ = true;
  }
  if (layout_.kind == LayoutKind::whitespace) {
    spaced_.assign(piece);
    std::replace(spaced_.begin(), spaced_.end(), '\t', ' ');
    piece = spaced_;
  }
  const std::size_t parsed =
      csv_parse(&parser_, piece.data(), piece.size(), onField, onRowEnd, this);
  return parsed == piece.size();
}

bool TableReader::feed(std::string_view text) {
  // Line by line, so that a row's first line is known when its first byte is parsed.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    if (!parse(text.substr(0, length))) {
      return false;
    }
    nextLine_ += end == std::string_view::npos ? 0 : 1;
    text.remove_prefix(length);
  }
  return true;
}

bool TableReader::finish() { return csv_fini(&parser_, onField, onRowEnd, this) == 0; }

}  // namespace density_report::importer
