// SPDX-License-Identifier: MIT
// Fuzz target: the table reader's direct split of plain lines against libcsv's reading of every
// line. The first byte picks the layout, the second how many bytes each feed takes (0: all);
// the rest is the text, read both ways. Aborts where the rows, the unclosed quotes, the outcome
// or the line reached differ.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "table_reader.h"

namespace {

using density_report::importer::Layout;
using density_report::importer::LayoutKind;
using density_report::importer::LineSplit;
using density_report::importer::Row;
using density_report::importer::RowHandler;
using density_report::importer::TableReader;

constexpr std::array<Layout, 5> LAYOUTS = {{
    {LayoutKind::separated, ','},
    {LayoutKind::separated, ';'},
    {LayoutKind::separated, '\t'},
    {LayoutKind::whitespace, ' '},
    {LayoutKind::markdown, '|'},
}};

// Keeps every call, as text: a row as its line, width and fields, an unclosed quote as its
// line and text.
class CallLog : public RowHandler {
 public:
  void take(const Row& row) override {
    calls.push_back("row " + std::to_string(row.line) + " " + std::to_string(row.width));
    for (const std::string& field : row.fields) {
      calls.push_back(field);
    }
  }
  void quoteNeverClosed(std::int64_t line, std::string_view text) override {
    calls.push_back("quote " + std::to_string(line) + " " + std::string(text));
  }
  void end() override { calls.emplace_back("end"); }
  std::vector<std::string> calls;
};

struct Reading {
  std::vector<std::string> calls;
  bool read;
  std::int64_t line;
};

Reading readTable(Layout layout, LineSplit split, std::string_view text, std::size_t feedBytes) {
  CallLog log;
  TableReader reader(layout, log, split);
  bool read = true;
  while (read && !text.empty()) {
    const std::size_t length = feedBytes == 0 ? text.size() : std::min(feedBytes, text.size());
    read = reader.feed(text.substr(0, length));
    text.remove_prefix(length);
  }
  read = read && reader.finish();
  return {log.calls, read, reader.line()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const Layout layout = LAYOUTS[data[0] % LAYOUTS.size()];
  const std::size_t feedBytes = data[1];
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  const Reading direct = readTable(layout, LineSplit::direct, text, feedBytes);
  const Reading libcsv = readTable(layout, LineSplit::libcsvOnly, text, feedBytes);
  if (direct.calls != libcsv.calls || direct.read != libcsv.read || direct.line != libcsv.line) {
    std::abort();
  }
  return 0;
}
