// SPDX-License-Identifier: MIT
// Tests of splitting a table's text into rows: fields, lines, widths, and quotes that never
// close.
#include "table_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace density_report::importer {
namespace {

// Writes each row as "LINE:WIDTH:field|field", and each unclosed quote as "quote LINE".
class RowLog : public RowHandler {
 public:
  // The width is logged apart from the fields because a wide row keeps fewer than it had. It also
  // settles what a '|' means: "1:2:a | b|1" has two fields, the first with a pipe of its own.
  void take(const Row& row) override {
    std::string text = std::to_string(row.line) + ":" + std::to_string(row.width) + ":";
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      text += (i > 0 ? "|" : "") + row.fields[i];
    }
    log.push_back(text);
  }
  // Shares the log with the rows, so the tests also check the order: the report of a quote comes
  // before the rows of the lines it stood on.
  void quoteNeverClosed(std::int64_t line, std::string_view /*text*/) override {
    log.push_back("quote " + std::to_string(line));
  }
  // Makes a missing, repeated or early end visible, as the expected logs have one "end" in last
  // place.
  void end() override { log.emplace_back("end"); }
  std::vector<std::string> log;
};

struct ReaderCase {
  const char* label;
  Layout layout;
  std::string text;
  // The handler calls in order, in the form RowLog writes them.
  std::vector<std::string> log;
};

constexpr Layout COMMAS = {LayoutKind::separated, ','};
constexpr Layout SPACES = {LayoutKind::whitespace, ' '};
constexpr Layout PIPES = {LayoutKind::markdown, '|'};

// Returns the numbers 1 to `count` with `separator` between them.
std::string numbered(int count, char separator) {
  std::string row;
  for (int i = 1; i <= count; ++i) {
    // The last number gets no separator, which would add an empty field: numbered(3, ',') is
    // "1,2,3".
    row += std::to_string(i) + (i < count ? std::string(1, separator) : "");
  }
  return row;
}

// Returns the control bytes from 1 to 31 but the tab and the line ends.
std::string controls() {
  std::string bytes;
  // Starts at 1, so the zero byte is left out; of the 31 controls, 28 remain.
  for (char c = 1; c < ' '; ++c) {
    bytes += c == '\t' || c == '\n' || c == '\r' ? "" : std::string(1, c);
  }
  return bytes;
}

const ReaderCase readerCases[] = {
    // Fields and lines, in each layout.
    {"commas, spaces trimmed", COMMAS, "a , b,c\n\nd,e\n", {"1:3:a|b|c", "3:2:d|e", "end"}},
    {"runs of spaces and tabs", SPACES, "  New Zealand\t 1  2\n", {"1:4:New|Zealand|1|2", "end"}},
    {"pipes", PIPES, "| a | b |\n|---|---|\n", {"1:2:a|b", "2:2:---|---", "end"}},
    {"an escaped pipe in a cell", PIPES, "| a \\| b | 1 |\n", {"1:2:a | b|1", "end"}},
    {"no line end at the end", COMMAS, "a,b", {"1:2:a|b", "end"}},
    {"CR LF", COMMAS, "a,b\r\nc,d\r\n", {"1:2:a|b", "2:2:c|d", "end"}},
    {"carriage returns alone end rows", COMMAS, "a,b\rc,d\r", {"1:2:a|b", "1:2:c|d", "end"}},
    {"a carriage return inside a field", COMMAS, "a,b\nc\rd,e\n", {"1:2:a|b", "2:2:c d|e", "end"}},
    // Quotes.
    {"a line end inside quotes", COMMAS, "\"a\nb\",c\nd,e\n", {"1:2:a\nb|c", "3:2:d|e", "end"}},
    {"a quote inside a field", COMMAS, "a\"b,c\n", {"1:2:a\"b|c", "end"}},
    {"a quote that never closes",
     COMMAS,
     "a,1\n\"b,2\nc,3\n",
     {"1:2:a|1", "quote 2", "2:2:\"b|2", "3:2:c|3", "end"}},
    {"two quotes that never close",
     COMMAS,
     "\"a,1\n\"b,2\nc,3\n",
     {"quote 1", "1:2:\"a|1", "quote 2", "2:2:\"b|2", "3:2:c|3", "end"}},
    {"a quote that never closes on a line of every control byte",
     COMMAS,
     "\"" + controls() + ",1\nc,3\n",
     {"quote 1", "1:2:'" + controls() + "|1", "2:2:c|3", "end"}},
    // Wide rows: the first fields and the last two are kept.
    {"a row as wide as is kept",
     COMMAS,
     numbered(16386, ',') + "\n",
     {"1:16386:" + numbered(16386, '|'), "end"}},
};

TEST(TableReader, SplitsRowsAndSaysQuotesThatNeverClose) {
  for (const ReaderCase& c : readerCases) {
    RowLog log;
    // The reader writes to the log while it works, so the log is declared first and outlives it.
    TableReader reader(c.layout, log);
    const bool read = reader.feed(c.text) && reader.finish();
    EXPECT_TRUE(read) << c.label;
    // Cut to 80 bytes, or the row of 16386 fields would flood the message.
    const std::string where =
        std::string(c.label) + ": " + ::testing::PrintToString(c.text.substr(0, 80));
    EXPECT_EQ(log.log, c.log) << where;
  }
}

TEST(TableReader, KeepsTheLastTwoFieldsOfAWiderRow) {
  RowLog log;
  TableReader reader(COMMAS, log);
  ASSERT_TRUE(reader.feed(numbered(20000, ',') + "\n") && reader.finish());
  // One row and the "end"; the row is indexed below, so a wrong count has to stop the test.
  ASSERT_EQ(log.log.size(), 2U);
  const std::string& row = log.log[0];
  EXPECT_EQ(row.substr(0, 12), "1:20000:1|2|");
  // The last 23 characters are four numbers of five digits and three bars. Fields 16385 to 19998
  // are gone, and 19999 follows 16384 directly.
  EXPECT_EQ(row.substr(row.size() - 23), "16383|16384|19999|20000");
}

// What a reader made of a text: every handler call, whether the text could be read, and the
// line it ended on.
struct Reading {
  std::vector<std::string> log;
  bool read = false;
  // Where the reader stands after finish, or after the feed that failed.
  std::int64_t line = 0;
  // Shows which way the lines took. It differs between the two ways of splitting by design, so it
  // is no part of what must agree.
  std::int64_t directLines = 0;
};

// Reads `text` in two feeds, split at `split` (the whole text in the first when past its end).
Reading readInTwo(Layout layout, LineSplit way, const std::string& text, std::size_t split) {
  RowLog log;
  TableReader reader(layout, log, way);
  // Without the limit, substr would throw for a split past the end. At the end itself the second
  // feed is empty.
  const std::size_t first = std::min(split, text.size());
  Reading reading;
  // Stops at the first call that fails; the log and line then show how far the reader came.
  reading.read = reader.feed(std::string_view(text).substr(0, first)) &&
                 reader.feed(std::string_view(text).substr(first)) && reader.finish();
  reading.log = log.log;
  reading.line = reader.line();
  reading.directLines = reader.directLines();
  return reading;
}

// Returns `count` copies of `text`.
std::string repeated(std::string_view text, std::size_t count) {
  std::string copies;
  for (std::size_t i = 0; i < count; ++i) {
    copies += text;
  }
  return copies;
}

struct SplitCase {
  const char* label;
  Layout layout;
  std::string text;
  std::int64_t directLines;  // the lines split without libcsv, read in one feed
};

constexpr Layout SEMICOLONS = {LayoutKind::separated, ';'};
constexpr Layout TABS = {LayoutKind::separated, '\t'};

// The numbers tell which lines are plain enough to be split directly. The length limit includes
// the line end: MAX_FIELD_BYTES - 3 bytes, a comma, a letter and the line feed just fit, and one
// byte more goes to libcsv. Field lengths of 15, 16, 17 and 31 lie around multiples of 16. Libcsv
// takes over for single lines, so after a quote inside a field "d,e" is direct again. A last line
// without a line feed is not direct, nor are "a,b" and "c,d" where they follow a line without
// fields.
const SplitCase splitCases[] = {
    // Lines split directly.
    {"unquoted fields", COMMAS, "a,b,c\nd,e,f\n", 2},
    {"quoted fields, CR LF", COMMAS, "\"a\",\"b, c\",\"\"\r\n\"d\",\"e\",\"f\"\r\n", 2},
    {"spaces around fields and quotes", COMMAS, " a , \"b\" ,  c  \n  \"d\"\n", 2},
    {"spaces inside quotes", COMMAS, "\" a \",\"  \",b\n", 1},
    {"empty fields", COMMAS, ",,\na,,\n, ,\"\"\n", 3},
    {"tabs inside unquoted fields", COMMAS, "\ta\tb\t,c\n", 1},
    {"tabs", TABS, "a\t\"b\"\t c \t\n\t\n", 2},
    {"semicolons, commas inside", SEMICOLONS, "\"1,5\";2,5;x\n", 1},
    {"bytes beyond ASCII and control bytes", COMMAS, "\"C\xc3\xb4te\",\x01\x7f,\xff\n", 1},
    {"a row wider than is kept", COMMAS, repeated("x,", MAX_FIELDS + 1) + "y,z\n", 1},
    {"a line of MAX_FIELD_BYTES bytes", COMMAS, std::string(MAX_FIELD_BYTES - 3, 'x') + ",a\n", 1},
    {"fields longer than a block of bytes", COMMAS,
     "\"" + std::string(15, 'x') + ", " + std::string(15, 'x') + "\"," + std::string(17, 'y') +
         "," + std::string(16, 'z') + "\n" + std::string(15, 'a') + "," + std::string(31, 'b') +
         "\n",
     2},
    // Lines given to libcsv.
    {"a line of one byte more", COMMAS, std::string(MAX_FIELD_BYTES - 2, 'x') + ",a\n", 0},
    {"a field longer than is read", COMMAS, "a,b\n" + std::string(MAX_FIELD_BYTES + 1, 'x') + "\n",
     1},
    {"a quoted field past libcsv's buffer", COMMAS,
     "a,b\n\"" + std::string(MAX_FIELD_BYTES + 2048, 'x') + "\",c\n", 1},
    {"a quote inside an unquoted field", COMMAS, "a\"b,c\nd,e\n", 1},
    {"a quote past a block of an unquoted field", COMMAS, std::string(17, 'x') + "\"y,z\n", 0},
    {"a carriage return past a block inside quotes", COMMAS,
     "\"" + std::string(18, 'x') + "\r\",a\n", 0},
    {"a doubled quote", COMMAS, "\"a\"\"b\",c\n\"\"\"\",d\n", 0},
    {"text after a closing quote", COMMAS, "\"a\"b,c\n\"a\" b,c\n", 0},
    {"a quote after spaces after a closing quote", COMMAS, "\"a\" \"b\",c\n", 0},
    {"a tab after a closing quote", COMMAS, "\"a\"\t,b\n", 0},
    {"a line end inside quotes", COMMAS, "\"a\nb\",c\nd,e\n", 1},
    {"a line end inside quotes, CR LF", COMMAS, "\"a\r\nb\",c\r\nd,e\r\n", 1},
    {"a carriage return without a line feed", COMMAS, "a,b\rc,d\ne\rf,g\n", 0},
    {"a carriage return inside a field", COMMAS, "a,b\nc\rd,e\n\"f\r\",g\n", 1},
    {"two carriage returns", COMMAS, "a,b\r\r\nc,d\n", 1},
    {"blank lines, and spaces alone", COMMAS, "\n\r\n   \na,b\n \r\nc,d\n", 0},
    {"no line end at the end", COMMAS, "a,b\nc,d", 1},
    {"a quote that never closes", COMMAS, "a,1\n\"b,2\nc,3\n", 1},
    {"a quote that never closes, at the end", COMMAS, "a,1\n\"b,2\n", 1},
    {"whitespace runs", SPACES, "New Zealand 1 2\n\"a b\" 1 2\n", 0},
    {"Markdown", PIPES, "| a | b |\n|---|---|\n", 0},
};

// Libcsv is the measure: the table gives no expected rows, and each text is read both ways and the
// two results compared. A change to the direct way must therefore keep the rows, the quote
// reports, the success and the final line the same, wherever the feeds are cut.
TEST(TableReader, SplitsPlainLinesAsLibcsvDoes) {
  for (const SplitCase& c : splitCases) {
    const std::string where =
        std::string(c.label) + ": " + ::testing::PrintToString(c.text.substr(0, 80));
    // Counted in one feed, since a line cut between two feeds may go the other way; the loop below
    // does not compare the count.
    EXPECT_EQ(readInTwo(c.layout, LineSplit::direct, c.text, c.text.size()).directLines,
              c.directLines)
        << where;
    // In one feed, and split across two at every byte of a short text, or in the middle of a
    // long one.
    const std::size_t step = c.text.size() < 200 ? 1 : c.text.size() / 2;
    // Split 0 makes the first feed empty. A short text of n bytes is tried at n + 1 places, a long
    // one at three: 300 bytes at 0, 150 and 300. The step is at least 1, so the loop ends for an
    // empty text too.
    for (std::size_t split = 0; split <= c.text.size(); split += step) {
      const Reading expected = readInTwo(c.layout, LineSplit::libcsvOnly, c.text, split);
      const Reading reading = readInTwo(c.layout, LineSplit::direct, c.text, split);
      const std::string at = where + " split at " + std::to_string(split);
      // Proves that the measure did not use the direct way itself; otherwise the comparison would
      // hold the code against itself.
      EXPECT_EQ(expected.directLines, 0) << at;
      EXPECT_EQ(reading.log, expected.log) << at;
      EXPECT_EQ(reading.read, expected.read) << at;
      EXPECT_EQ(reading.line, expected.line) << at;
    }
  }
}

// Keeps the last row.
class LastRow : public RowHandler {
 public:
  // Copies the row, so that it can be examined after the reader has finished with its own.
  void take(const Row& taken) override { row = taken; }
  Row row;
};

TEST(TableReader, KeepsFieldsPastTheRowsBytesEmpty) {
  LastRow last;
  TableReader reader(COMMAS, last);
  const std::string field(MAX_FIELD_BYTES, 'x');
  std::string text;
  // Adds one field more than fits whole in MAX_ROW_BYTES. With limits of 4 and 10 it would run for
  // i = 0, 1 and 2, giving three fields where two fit.
  for (std::size_t i = 0; i * MAX_FIELD_BYTES < MAX_ROW_BYTES + 1; ++i) {
    text += field + ",";
  }
  ASSERT_TRUE(reader.feed(text + "a\n") && reader.finish());
  const std::size_t full = MAX_ROW_BYTES / MAX_FIELD_BYTES;
  // The long fields that fit, one that does not, and the "a". Fields without room keep their
  // place, so later columns do not shift.
  ASSERT_EQ(last.row.fields.size(), full + 2);
  EXPECT_EQ(last.row.fields[full - 1], field);
  EXPECT_EQ(last.row.fields[full], "");
  // The "a" stays empty as well, although it is a single byte: after a field that did not fit, the
  // next is not kept either.
  EXPECT_EQ(last.row.fields[full + 1], "");
}

}  // namespace
}  // namespace density_report::importer
