// SPDX-License-Identifier: MIT
// Rows and fields of a table, read with libcsv, and lines of plain fields split directly.
#include "table_reader.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "byte_blocks.h"

namespace density_report::importer {

namespace {

// libcsv's field buffer grows in blocks; it may grow a little past the longest field allowed
// (whose length is checked as each field ends) and no further, so that a huge field cannot take
// all memory: the parser then stops with CSV_ENOMEM.
constexpr std::size_t MAX_BUFFER_BYTES = MAX_FIELD_BYTES + 1024;

// The most bytes of an open row kept to be read again, should its quote never close.
constexpr std::size_t MAX_PENDING_BYTES = 2 * MAX_FIELD_BYTES;

// What a Markdown cell's \| stands as while its line is split: a byte the line does not hold.
constexpr char ESCAPED_PIPE = '\x1f';

// libcsv's states: between rows (its ROW_NOT_BEGUN), and inside a field (its FIELD_BEGUN):
// with `quoted`, a quote not yet closed.
constexpr int BETWEEN_ROWS = 0;
constexpr int INSIDE_FIELD = 2;

// A row of at most this many fields, of at most this many bytes in all, leaves its strings to
// the next row to be used again; a larger row frees them, so that little memory stays held.
constexpr std::size_t REUSED_FIELDS = 64;
constexpr std::size_t REUSED_ROW_BYTES = 4096;

void* boundedRealloc(void* block, std::size_t size) {
  return size > MAX_BUFFER_BYTES ? nullptr : std::realloc(block, size);
}

int isSpace(unsigned char c) { return c == ' ' ? 1 : 0; }
int isNoSpace(unsigned char /*c*/) { return 0; }

void onField(void* text, std::size_t length, void* reader) {
  static_cast<TableReader*>(reader)->addField(static_cast<const char*>(text), length);
}

void onRowEnd(int /*terminator*/, void* reader) { static_cast<TableReader*>(reader)->endRow(); }

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Returns a control byte that `line` does not hold, to stand for the quote while it is read
// again; '"' when it holds every one.
unsigned char unusedByte(std::string_view line) {
  for (unsigned char c = 1; c < ' '; ++c) {
    if (!isLineEnd(static_cast<char>(c)) && c != '\t' &&
        line.find(static_cast<char>(c)) == std::string_view::npos) {
      return c;
    }
  }
  return '"';
}

// Returns the first position from `at` on, before `end`, that holds no space.
const char* skipSpaces(const char* at, const char* end) {
  while (at < end && *at == ' ') {
    ++at;
  }
  return at;
}

// Returns the first byte from `at` on, before `end`, that is `a`, `b` or `c`, or `end` when
// there is none. The bytes up to `readable` (at least `end`) may be loaded, a block at a time.
const char* findAny(const char* at, const char* end, const char* readable, char a, char b, char c) {
#if DENSITY_REPORT_BLOCKS
  for (; readable - at >= BLOCK_BYTES; at += BLOCK_BYTES) {
    const Block block = loadBlock(at);
    const unsigned found = maskOf(_mm_or_si128(
        _mm_or_si128(bytesEqual(block, a), bytesEqual(block, b)), bytesEqual(block, c)));
    if (found != 0) {
      return std::min(at + __builtin_ctz(found), end);
    }
    if (end - at <= BLOCK_BYTES) {
      return end;
    }
  }
#else
  static_cast<void>(readable);
#endif
  while (at < end && *at != a && *at != b && *at != c) {
    ++at;
  }
  return at;
}

// Splits `text`, a line without its line end, into `fields` as libcsv reads it, when each of
// its fields is plain: unquoted without a quote byte, or quoted with no quote inside, between
// `separator`s, with only spaces around them, which libcsv drops (those inside quotes it
// keeps). Returns false for any other text, for one that holds a carriage return, and for a
// blank one, which is no row. The bytes after the text, up to `readable`, may be loaded.
bool splitPlain(std::string_view text, const char* readable, char separator,
                std::vector<std::string_view>& fields) {
  fields.clear();
  const char* at = text.data();
  const char* const end = at + text.size();
  for (;; ++at) {  // past the separator
    at = skipSpaces(at, end);
    const char* start = at;
    const char* stop = nullptr;
    if (at < end && *at == '"') {
      start = ++at;
      at = findAny(at, end, readable, '"', '\r', '"');
      if (at == end || *at == '\r') {
        return false;
      }
      stop = at;
      at = skipSpaces(at + 1, end);
      if (at < end && *at != separator) {
        return false;  // a doubled quote, or text after the closing one
      }
    } else {
      at = findAny(at, end, readable, separator, '"', '\r');
      if (at < end && *at != separator) {
        return false;
      }
      stop = at;
      while (stop > start && stop[-1] == ' ') {
        --stop;
      }
      if (at == end && fields.empty() && stop == start) {
        return false;  // spaces alone, or nothing
      }
    }
    fields.emplace_back(start, static_cast<std::size_t>(stop - start));
    if (at == end) {
      return true;
    }
  }
}

}  // namespace

TableReader::TableReader(Layout layout, RowHandler& handler, LineSplit split)
    : layout_(layout),
      settings_(layoutRecord(layout.kind).reader),
      direct_(split == LineSplit::direct && !settings_.whitespaceRuns && !settings_.outerPipes &&
              layout.separator != ' ' && layout.separator != '"'),
      handler_(handler) {
  startParser();
}

TableReader::~TableReader() { csv_free(&parser_); }

void TableReader::startParser() {
  // Empty fields come as null pointers, so that whitespace runs can be told from "".
  csv_init(&parser_, settings_.whitespaceRuns ? CSV_EMPTY_IS_NULL : 0);
  csv_set_realloc_func(&parser_, boundedRealloc);
  csv_set_delim(&parser_,
                static_cast<unsigned char>(settings_.whitespaceRuns ? ' ' : layout_.separator));
  csv_set_space_func(&parser_, settings_.whitespaceRuns ? isNoSpace : isSpace);
}

void TableReader::addField(const char* text, std::size_t length) {
  if (text == nullptr && settings_.whitespaceRuns) {
    return;  // between two spaces, or before the first
  }
  tooLong_ = tooLong_ || length > MAX_FIELD_BYTES;
  rowBytes_ += text == nullptr ? 0 : length;
  const bool kept = text != nullptr && rowBytes_ <= MAX_ROW_BYTES;
  const std::string_view field(kept ? text : "", kept ? length : 0);
  ++row_.width;
  std::vector<std::string>& fields = row_.fields;
  if (fieldCount_ < MAX_FIELDS) {
    if (fieldCount_ < fields.size()) {
      fields[fieldCount_].clear();  // its memory kept, the field appended into it
      fields[fieldCount_].append(field);
    } else {
      fields.emplace_back(field);
    }
    std::string& added = fields[fieldCount_++];
    if (escapedPipes_) {
      std::replace(added.begin(), added.end(), ESCAPED_PIPE, '|');
    }
    return;
  }
  // Full: the last two slots hold the last two fields.
  std::swap(row_.fields[MAX_FIELDS - 2], row_.fields[MAX_FIELDS - 1]);
  row_.fields[MAX_FIELDS - 1].assign(field);
}

void TableReader::endRow() {
  std::vector<std::string>& fields = row_.fields;
  fields.resize(fieldCount_);
  if (settings_.outerPipes) {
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
  if (!blank && !tooLong_) {
    handler_.take(row_);
  }
  if (fields.size() > REUSED_FIELDS || rowBytes_ > REUSED_ROW_BYTES) {
    fields.clear();
  }
  fieldCount_ = 0;
  row_.width = 0;
  rowBytes_ = 0;
  rowOpen_ = false;
}

void TableReader::keepPending(std::string_view piece) {
  if (pendingLost_ || pending_.size() + piece.size() > MAX_PENDING_BYTES) {
    pendingLost_ = true;
    pending_.clear();
    return;
  }
  pending_.append(piece);
}

// Forgets the open row and starts the parser afresh.
void TableReader::restart() {
  csv_free(&parser_);
  startParser();
  row_.fields.clear();
  fieldCount_ = 0;
  row_.width = 0;
  rowBytes_ = 0;
  rowOpen_ = false;
  pending_.clear();
  pendingLost_ = false;
}

// Reads the open row's text again, each line a row of its own, so that every byte is read
// again at most once: quotes that open a field and do not close on its line are plain
// characters there. The last line, when the text has not `ended`, may go on in the next piece.
bool TableReader::readAgain(bool ended) {
  const std::string text = std::move(pending_);
  nextLine_ = row_.line;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
    if (!readLineAlone(std::string_view(text).substr(start, end - start), ended)) {
      return false;
    }
    start = end;
  }
  return true;
}

// Reads `line` as a row of its own; see readAgain.
bool TableReader::readLineAlone(std::string_view line, bool ended) {
  restart();
  const std::int64_t at = nextLine_;
  if (!parse(line)) {
    return false;
  }
  const bool complete = ended || (!line.empty() && line.back() == '\n');
  if (!complete || !rowOpen_ || parser_.quoted == 0) {
    return true;
  }
  restart();
  nextLine_ = at;
  handler_.quoteNeverClosed(at, line);
  std::string plain(line);
  const unsigned char quote = unusedByte(plain);
  if (quote == '"') {
    std::replace(plain.begin(), plain.end(), '"', '\'');  // no byte is left to stand for it
  }
  csv_set_quote(&parser_, quote);
  const bool read = parse(plain);
  csv_set_quote(&parser_, '"');
  return read;
}

void TableReader::openRow() {
  row_.line = nextLine_;
  rowOpen_ = true;
}

// Splits `line`, a whole line with its line end, and hands its row on as libcsv would, when
// libcsv is between rows and the line is one that splitPlain splits, of at most MAX_FIELD_BYTES
// (so that libcsv's buffer would hold each of its fields); returns false, having done nothing,
// for any other line. The bytes after the line, up to `readable`, may be loaded.
bool TableReader::splitDirectly(std::string_view line, const char* readable) {
  if (!direct_ || rowOpen_ || parser_.pstate != BETWEEN_ROWS || !pending_.empty() ||
      line.size() > MAX_FIELD_BYTES || line.empty() || line.back() != '\n') {
    return false;
  }
  std::string_view text = line.substr(0, line.size() - 1);
  if (!text.empty() && text.back() == '\r') {
    text.remove_suffix(1);
  }
  if (!splitPlain(text, readable, layout_.separator, spans_)) {
    return false;
  }
  openRow();
  sawLineFeed_ = true;
  if (spans_.size() <= MAX_FIELDS) {
    takeSpans();
  } else {
    for (const std::string_view field : spans_) {
      addField(field.data(), field.size());
    }
  }
  endRow();
  ++nextLine_;
  ++directLines_;
  return true;
}

// Copies the fields of a line split directly into the open row's strings, their memory kept:
// what addField does for each, but for the checks that such a line passes at once (a line of at
// most MAX_FIELD_BYTES, no escaped pipe).
void TableReader::takeSpans() {
  std::vector<std::string>& fields = row_.fields;
  if (fields.size() < spans_.size()) {
    fields.resize(spans_.size());
  }
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    const std::string_view span = spans_[i];
    std::string& field = fields[i];
    if (field.size() < span.size()) {
      field.resize(span.size());  // else kept at its size, so that no byte is filled
    }
    std::copy(span.begin(), span.end(), field.begin());
    field.erase(span.size());
    rowBytes_ += span.size();
  }
  fieldCount_ = spans_.size();
  row_.width = spans_.size();
}

bool TableReader::parse(std::string_view piece) {
  if (!rowOpen_ && !std::all_of(piece.begin(), piece.end(), isLineEnd)) {
    openRow();
  }
  const bool lineFeed = !piece.empty() && piece.back() == '\n';
  sawLineFeed_ = sawLineFeed_ || lineFeed;
  if (!parseLine(piece)) {
    // A quoted field that began on an earlier line grew too long: its quote never closed.
    const bool unclosed = csv_error(&parser_) == CSV_ENOMEM && parser_.quoted != 0 &&
                          pending_.find('\n') != std::string::npos;
    keepPending(piece);
    return unclosed && !pendingLost_ && readAgain(false);
  }
  if (rowOpen_) {
    keepPending(piece);
  } else {
    pending_.clear();
    pendingLost_ = false;
  }
  nextLine_ += lineFeed ? 1 : 0;
  return !tooLong_;
}

namespace {

// Returns true when `piece` holds a carriage return that is not before a line feed, nor its
// last byte (which a line feed may follow in the next piece).
bool hasBareReturn(std::string_view piece) {
  for (std::size_t at = piece.find('\r'); at != std::string_view::npos && at + 1 < piece.size();
       at = piece.find('\r', at + 1)) {
    if (piece[at + 1] != '\n') {
      return true;
    }
  }
  return false;
}

}  // namespace

// Hands `piece` to libcsv, its tabs made spaces for whitespace runs and, once lines end with a
// line feed, its carriage returns that end no line made spaces.
bool TableReader::parseLine(std::string_view piece) {
  const bool returns = sawLineFeed_ && hasBareReturn(piece);
  escapedPipes_ = settings_.outerPipes && piece.find("\\|") != std::string_view::npos &&
                  piece.find(ESCAPED_PIPE) == std::string_view::npos;
  if (settings_.whitespaceRuns || returns || escapedPipes_) {
    spaced_.assign(piece);
    if (settings_.whitespaceRuns) {
      std::replace(spaced_.begin(), spaced_.end(), '\t', ' ');
    }
    for (std::size_t i = 0; returns && i + 1 < spaced_.size(); ++i) {
      spaced_[i] = spaced_[i] == '\r' && spaced_[i + 1] != '\n' ? ' ' : spaced_[i];
    }
    for (std::size_t at = spaced_.find("\\|"); escapedPipes_ && at != std::string::npos;
         at = spaced_.find("\\|", at)) {
      spaced_.replace(at, 2, 1, ESCAPED_PIPE);
    }
    piece = spaced_;
  }
  const bool parsed =
      csv_parse(&parser_, piece.data(), piece.size(), onField, onRowEnd, this) == piece.size();
  escapedPipes_ = false;
  return parsed;
}

bool TableReader::feed(std::string_view text) {
  // Line by line, so that a row's first line is known when its first byte is parsed.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(0, length);
    if (!splitDirectly(line, text.data() + text.size()) && !parse(line)) {
      return false;
    }
    text.remove_prefix(length);
  }
  return true;
}

bool TableReader::finish() {
  if (rowOpen_ && parser_.pstate == INSIDE_FIELD && parser_.quoted != 0 && !pendingLost_ &&
      !pending_.empty() && !readAgain(true)) {
    return false;
  }
  if (csv_fini(&parser_, onField, onRowEnd, this) != 0 || tooLong_) {
    return false;
  }
  handler_.end();
  return true;
}

}  // namespace density_report::importer
