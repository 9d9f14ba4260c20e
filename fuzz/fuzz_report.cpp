// SPDX-License-Identifier: MIT
// Fuzz target: any bytes as the data file, through reading, ordering and every report, with the
// list's invariants checked on the way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

#include "country.h"
#include "report.h"
#include "utf8.h"
#include "utf8_check.h"

namespace density_report {
namespace {

// Stops the run with `what` when `holds` is false.
void check(bool holds, const char* what) {
  if (!holds) {
    std::cerr << "invariant broken: " << what << std::endl;
    std::abort();
  }
}

std::size_t countLines(const std::string& text) {
  std::size_t lines = 0;
  for (const char c : text) {
    lines += c == '\n' ? 1U : 0U;
  }
  return lines;
}

// Returns what `write` wrote to std::cout, which starts and ends in its default format.
template <typename Write>
std::string capture(Write write) {
  static const std::ios initial(nullptr);
  std::ostringstream out;
  std::streambuf* const original = std::cout.rdbuf(out.rdbuf());
  write();
  std::cout.rdbuf(original);
  std::cout.copyfmt(initial);
  return out.str();
}

// Every warning is one line that names the file, with no control byte and nothing but
// well-formed UTF-8.
void checkWarnings(const std::string& text) {
  static const std::string start = "density-report: lab1data1.txt:";
  check(text.empty() || text.back() == '\n', "warnings end with a line end");
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    check(text.compare(at, start.size(), start) == 0, "a warning names the file");
  }
  check(isTerminalText(text), "warnings are UTF-8 with no control byte");
}

// The table's field widths and decimals.
constexpr int NAME_WIDTH = 30;
constexpr int NUMBER_WIDTH = 10;
constexpr int DECIMALS = 2;

// The table row of `country` as the stream's own formatting writes it.
std::string streamRow(const Country& country) {
  std::ostringstream row;
  row << std::fixed << std::setprecision(DECIMALS) << std::left << std::setw(NAME_WIDTH)
      << country.name << ' ' << std::setw(NUMBER_WIDTH) << country.population << ' '
      << std::setw(NUMBER_WIDTH) << country.area << ' ' << std::setw(NUMBER_WIDTH)
      << country.density << '\n';
  return row.str();
}

// A name is terminated, its length covers it and no more than zeros follow; masked for a
// terminal, it is what a terminal shows as it is.
void checkName(const Country& country) {
  const auto length = static_cast<std::size_t>(country.nameLength);
  check(length < NAME_SIZE && std::strlen(country.name) <= length, "a name's length covers it");
  check(std::string(country.name + length, NAME_SIZE - length) ==
            std::string(NAME_SIZE - length, '\0'),
        "zeros follow a name's length");
  std::string masked(country.name, length);
  masked.resize(maskHidden(masked.data(), masked.size()));
  check(isTerminalText(masked) && !holdsHidden(masked), "a masked name is safe on a terminal");
}

// Checks one input; returns 0, as libFuzzer asks.
int checkReport(const std::uint8_t* data, std::size_t size) {
  std::istringstream infile(std::string(reinterpret_cast<const char*>(data), size));
  Country countries[MAX_COUNTRIES] = {};
  int count = -1;
  std::ostringstream warnings;
  check(readCountries(infile, countries, count, warnings), "a readable stream is read");
  check(count >= 0 && count <= MAX_COUNTRIES, "0 <= count <= MAX_COUNTRIES");
  checkWarnings(warnings.str());
  for (int i = 0; i < count; ++i) {
    checkName(countries[i]);
  }
  for (int i = 0; i + 1 < count; ++i) {
    check(!mustFollow(countries[i], countries[i + 1]), "neighbours are in order");
  }
  const std::string table = capture([&] { printCountries(countries, count); });
  check(countLines(table) == static_cast<std::size_t>(count) + 3, "one table row per record");
  std::string rows;
  for (int i = 0; i < count; ++i) {
    rows += streamRow(countries[i]);
  }
  const std::string ending = rows + "\n";
  check(table.size() > ending.size() &&
            table.compare(table.size() - ending.size(), ending.size(), ending) == 0,
        "rows formatted as by the stream");
  capture([&] {
    printDiagnostic(countries, count);
    printExtremes(countries, count);
    printMedian(countries, count);
    printAverage(countries, count);
    printTotalDensity(countries, count);
  });
  return 0;
}

}  // namespace
}  // namespace density_report

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return density_report::checkReport(data, size);
}
