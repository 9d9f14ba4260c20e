// SPDX-License-Identifier: MIT
// Reading the tables of an HTML page.
#include "html_reader.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cells.h"

namespace density_report::importer {

namespace {

constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;
// The longest text of a <sup> that is looked at: a footnote mark, or a power.
constexpr std::size_t MAX_MARK_BYTES = 16;

std::string_view nameOf(const xmlChar* name) { return reinterpret_cast<const char*>(name); }

// Returns the number that the attribute `name` holds, from 1 to `limit`; 1 when it has none.
std::size_t spanOf(const xmlChar** attributes, std::string_view name, std::size_t limit) {
  for (const xmlChar** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
    if (nameOf(pair[0]) == name && pair[1] != nullptr) {
      const long span = std::atol(reinterpret_cast<const char*>(pair[1]));
      return std::clamp<std::size_t>(span < 1 ? 1 : static_cast<std::size_t>(span), 1, limit);
    }
  }
  return 1;
}

// Returns the length of the space at `at` in `text`: 1 for a space, a tab, a line end or a form
// feed, 2 for a no-break space, 0 for any other byte.
std::size_t spaceAt(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
    return 1;
  }
  return c == '\xC2' && at + 1 < text.size() && text[at + 1] == '\xA0' ? 2 : 0;
}

// Writes `text` into `into` with each run of spaces (a no-break space among them) made one
// space, and none at its ends; a run of other bytes is copied at once.
void collapse(std::string_view text, std::string& into) {
  into.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    if (const std::size_t space = spaceAt(text, at); space > 0) {
      at += space;
      continue;
    }
    std::size_t end = at + 1;
    while (end < text.size() &&
           ((static_cast<unsigned char>(text[end]) > ' ' && text[end] != '\xC2') ||
            spaceAt(text, end) == 0)) {
      ++end;
    }
    if (!into.empty()) {
      into += ' ';
    }
    into.append(text, at, end - at);
    at = end;
  }
}

// A cell spanning rows below the one it is in.
struct Span {
  std::size_t column;
  std::size_t rowsLeft;
  std::string text;
  bool fresh;  // made in the current row
};

class HtmlTables {
 public:
  explicit HtmlTables(TableChooser& chooser) : chooser_(chooser) {}
  void setParser(htmlParserCtxtPtr parser) { parser_ = parser; }

  void open(std::string_view name, const xmlChar** attributes) {
    if (name == "table") {
      openTable();
    } else if (name == "script" || name == "style" || name == "template") {
      ++hidden_;
    } else if (depth_ != active_ || active_ == 0) {
      return;
    } else if (name == "tr") {
      openRow();
    } else if (name == "td" || name == "th") {
      openCell(attributes);
    } else if (name == "sup" && inCell_) {
      ++sup_;
      supText_.clear();
    } else if (inCell_ && (name == "br" || name == "p" || name == "div" || name == "li")) {
      addText(" ");
    }
  }

  void close(std::string_view name) {
    if (name == "table") {
      closeTable();
    } else if (name == "script" || name == "style" || name == "template") {
      hidden_ -= hidden_ > 0 ? 1 : 0;
    } else if (depth_ != active_ || active_ == 0) {
      return;
    } else if (name == "tr") {
      closeRow();
    } else if (name == "td" || name == "th") {
      closeCell();
    } else if (name == "sup" && sup_ > 0) {
      --sup_;
      collapse(supText_, shown_);
      addText(shown_ == "2" ? "\xC2\xB2" : shown_ == "3" ? "\xC2\xB3" : "");
    }
  }

  void text(std::string_view text) {
    if (hidden_ > 0 || !inCell_) {
      return;
    }
    if (sup_ > 0) {
      supText_.append(text.substr(0, MAX_MARK_BYTES));
    } else {
      addText(text);
    }
  }

 private:
  void openTable() {
    ++depth_;
    if (active_ != 0 && chooser_.chosen()) {
      return;  // inside the chosen table: its cell's text
    }
    if (active_ != 0) {
      chooser_.end();
    }
    active_ = depth_;
    spans_.clear();
    inRow_ = false;
    inCell_ = false;
    chooser_.begin("");
  }

  void closeTable() {
    if (depth_ == active_ && active_ != 0) {
      closeRow();
      chooser_.end();
      active_ = 0;
    }
    depth_ -= depth_ > 0 ? 1 : 0;
  }

  void openRow() {
    closeRow();
    inRow_ = true;
    column_ = 0;
    row_.start(xmlSAX2GetLineNumber(parser_));
  }

  void openCell(const xmlChar** attributes) {
    if (!inRow_) {
      openRow();
    }
    closeCell();
    inCell_ = true;
    sup_ = 0;
    cellText_.clear();
    columnSpan_ = spanOf(attributes, "colspan", MAX_COLUMN_SPAN);
    rowSpan_ = spanOf(attributes, "rowspan", MAX_ROW_SPAN);
  }

  void addText(std::string_view text) {
    if (cellText_.size() + text.size() <= MAX_FIELD_BYTES) {
      cellText_.append(text);
    }
  }

  // Places the cells of the rows above that span down into this row, from the current column to
  // `last` (included).
  void placeSpans(std::size_t last) {
    for (const Span& span : spans_) {
      if (!span.fresh && span.column == column_ && column_ <= last) {
        row_.place(column_++, span.text);
      }
    }
  }

  void closeCell() {
    if (!inCell_) {
      return;
    }
    inCell_ = false;
    placeSpans(column_);
    collapse(cellText_, shown_);
    if (rowSpan_ > 1 && spans_.size() < MAX_FIELDS) {
      spans_.push_back({column_, rowSpan_ - 1, shown_, true});
    }
    row_.place(column_, shown_);
    column_ += columnSpan_;
  }

  void closeRow() {
    if (!inRow_) {
      return;
    }
    closeCell();
    std::sort(spans_.begin(), spans_.end(),
              [](const Span& a, const Span& b) { return a.column < b.column; });
    for (const Span& span : spans_) {
      if (!span.fresh && span.column >= column_) {
        column_ = span.column;
        row_.place(column_++, span.text);
      }
    }
    for (Span& span : spans_) {
      span.rowsLeft -= span.fresh ? 0 : 1;
      span.fresh = false;
    }
    spans_.erase(std::remove_if(spans_.begin(), spans_.end(),
                                [](const Span& span) { return span.rowsLeft == 0; }),
                 spans_.end());
    inRow_ = false;
    row_.end(chooser_);
  }

  TableChooser& chooser_;
  htmlParserCtxtPtr parser_ = nullptr;
  std::size_t depth_ = 0;   // tables open
  std::size_t active_ = 0;  // the depth of the table the chooser is given, 0 for none
  int hidden_ = 0;          // depth inside a script or a style
  int sup_ = 0;             // depth inside a <sup>
  bool inRow_ = false;
  bool inCell_ = false;
  std::size_t column_ = 0;
  std::size_t columnSpan_ = 1;
  std::size_t rowSpan_ = 1;
  std::string cellText_;
  std::string supText_;
  std::string shown_;  // a cell's or a mark's text with its spaces collapsed
  std::vector<Span> spans_;
  RowBuilder row_;
};

void onOpen(void* data, const xmlChar* name, const xmlChar** attributes) {
  static_cast<HtmlTables*>(data)->open(nameOf(name), attributes);
}

void onClose(void* data, const xmlChar* name) {
  static_cast<HtmlTables*>(data)->close(nameOf(name));
}

void onText(void* data, const xmlChar* text, int length) {
  static_cast<HtmlTables*>(data)->text(
      std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
}

void onMessage(void* /*data*/, const char* /*format*/, ...) {}

// A page that declares no encoding is taken for UTF-8, not the parser's Latin-1.
xmlCharEncoding encodingOf(std::string_view start) {
  std::string lower(start);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower.find("charset") == std::string::npos && lower.find("encoding=") == std::string::npos
             ? XML_CHAR_ENCODING_UTF8
             : XML_CHAR_ENCODING_NONE;
}

struct ParserFree {
  void operator()(htmlParserCtxt* parser) const { htmlFreeParserCtxt(parser); }
};

}  // namespace

DocumentOutcome readHtml(PeekedSource& source, TableChooser& chooser) {
  htmlSAXHandler sax{};
  sax.startElement = onOpen;
  sax.endElement = onClose;
  sax.characters = onText;
  sax.cdataBlock = onText;
  sax.warning = onMessage;
  sax.error = onMessage;
  sax.fatalError = onMessage;
  HtmlTables tables(chooser);
  const std::unique_ptr<htmlParserCtxt, ParserFree> parser(
      htmlCreatePushParserCtxt(&sax, &tables, nullptr, 0, nullptr, encodingOf(source.start())));
  if (!parser) {
    throw std::bad_alloc();
  }
  static_cast<void>(htmlCtxtUseOptions(
      parser.get(), HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
  tables.setParser(parser.get());
  std::array<char, BLOCK_BYTES> block{};
  for (;;) {
    const std::ptrdiff_t got = source.read(block.data(), block.size());
    if (got < 0) {
      return {DocumentProblem::readFailed, "", 0, source.error()};
    }
    static_cast<void>(
        htmlParseChunk(parser.get(), block.data(), static_cast<int>(got), got == 0 ? 1 : 0));
    if (got == 0 || chooser.done()) {
      break;
    }
  }
  return chooser.finish();
}

}  // namespace density_report::importer
