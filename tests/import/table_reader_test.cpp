// SPDX-License-Identifier: MIT
// Tests of splitting a table's text into rows: fields, lines, widths, and quotes that never
// close.
#include "table_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace density_report::importer {
namespace {

// Writes each row as "LINE:WIDTH:field|field", and each unclosed quote as "quote LINE".
class RowLog : public RowHandler {
 public:
  void take(const Row& row) override {
    std::string text = std::to_string(row.line) + ":" + std::to_string(row.width) + ":";
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      text += (i > 0 ? "|" : "") + row.fields[i];
    }
    log.push_back(text);
  }
  void quoteNeverClosed(std::int64_t line, std::string_view /*text*/) override {
    log.push_back("quote " + std::to_string(line));
  }
  void end() override { log.emplace_back("end"); }
  std::vector<std::string> log;
};

struct ReaderCase {
  const char* label;
  Layout layout;
  std::string text;
  std::vector<std::string> log;
};

constexpr Layout COMMAS = {LayoutKind::separated, ','};
constexpr Layout SPACES = {LayoutKind::whitespace, ' '};
constexpr Layout PIPES = {LayoutKind::markdown, '|'};

// Returns the numbers 1 to `count` with `separator` between them.
std::string numbered(int count, char separator) {
  std::string row;
  for (int i = 1; i <= count; ++i) {
    row += std::to_string(i) + (i < count ? std::string(1, separator) : "");
  }
  return row;
}

// Returns the control bytes from 1 to 31 but the tab and the line ends.
std::string controls() {
  std::string bytes;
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
    TableReader reader(c.layout, log);
    const bool read = reader.feed(c.text) && reader.finish();
    EXPECT_TRUE(read) << c.label;
    const std::string where =
        std::string(c.label) + ": " + ::testing::PrintToString(c.text.substr(0, 80));
    EXPECT_EQ(log.log, c.log) << where;
  }
}

TEST(TableReader, KeepsTheLastTwoFieldsOfAWiderRow) {
  RowLog log;
  TableReader reader(COMMAS, log);
  ASSERT_TRUE(reader.feed(numbered(20000, ',') + "\n") && reader.finish());
  ASSERT_EQ(log.log.size(), 2U);
  const std::string& row = log.log[0];
  EXPECT_EQ(row.substr(0, 12), "1:20000:1|2|");
  EXPECT_EQ(row.substr(row.size() - 23), "16383|16384|19999|20000");
}

// Keeps the last row.
class LastRow : public RowHandler {
 public:
  void take(const Row& taken) override { row = taken; }
  Row row;
};

TEST(TableReader, KeepsFieldsPastTheRowsBytesEmpty) {
  LastRow last;
  TableReader reader(COMMAS, last);
  const std::string field(MAX_FIELD_BYTES, 'x');
  std::string text;
  for (std::size_t i = 0; i * MAX_FIELD_BYTES < MAX_ROW_BYTES + 1; ++i) {
    text += field + ",";
  }
  ASSERT_TRUE(reader.feed(text + "a\n") && reader.finish());
  const std::size_t full = MAX_ROW_BYTES / MAX_FIELD_BYTES;
  ASSERT_EQ(last.row.fields.size(), full + 2);
  EXPECT_EQ(last.row.fields[full - 1], field);
  EXPECT_EQ(last.row.fields[full], "");
  EXPECT_EQ(last.row.fields[full + 1], "");
}

}  // namespace
}  // namespace density_report::importer
