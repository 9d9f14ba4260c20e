// SPDX-License-Identifier: MIT
// Fuzz target: the reader against formatted extraction. The same bytes go through readCountries
// and through a plain reader built on operator>> into a std::string and two std::int32_t, with
// the documented rules on top (a leading byte-order mark skipped, a long name cut at 31 bytes but
// not inside a well-formed UTF-8 character, at most 250 records, nothing read from UTF-16 text);
// both must find the same records, with the same name lengths, and agree on whether reading
// stopped at a record it could not read and whether records were left over.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "country.h"
#include "utf8_check.h"

namespace density_report {
namespace {

void check(bool holds, const char* what) {
  if (!holds) {
    std::cerr << "reader and extraction differ: " << what << std::endl;
    std::abort();
  }
}

struct Record {
  std::string field;  // the whole name field, zero-filled
  std::size_t nameLength;
  std::int32_t population;
  std::int32_t area;
  double density;
};

bool operator<(const Record& a, const Record& b) {
  return std::tie(a.field, a.nameLength, a.population, a.area) <
         std::tie(b.field, b.nameLength, b.population, b.area);
}

struct Outcome {
  std::vector<Record> records;
  bool stopped = false;   // a record could not be read
  bool leftOver = false;  // records followed the last slot
};

constexpr std::size_t NAME_BYTES = NAME_SIZE - 1;

// The length of the well-formed character at `at` in `word`: the shortest well-formed run of one
// to four bytes there, since no part of a character is well-formed on its own; 0 when there is
// none.
std::size_t characterAt(const std::string& word, std::size_t at) {
  for (std::size_t length = 1; length <= 4 && at + length <= word.size(); ++length) {
    if (isWellFormedUtf8(std::string_view(word).substr(at, length))) {
      return length;
    }
  }
  return 0;
}

// The bytes a name of more than NAME_BYTES keeps: NAME_BYTES, less a well-formed character that
// the cut would split; any other byte counts as a character of its own.
std::size_t keptBytes(const std::string& word) {
  std::size_t at = 0;
  while (at < NAME_BYTES) {
    const std::size_t length = characterAt(word, at);
    if (at + length > NAME_BYTES) {
      return at;
    }
    at += length == 0 ? 1 : length;
  }
  return NAME_BYTES;
}

Record makeRecord(const std::string& word, std::int32_t population, std::int32_t area) {
  std::string field(NAME_SIZE, '\0');
  const std::size_t kept = word.size() > NAME_BYTES ? keptBytes(word) : word.size();
  field.replace(0, kept, word, 0, kept);
  const double density =
      area > 0 ? static_cast<double>(population) / static_cast<double>(area) : 0.0;
  return {field, kept, population, area, density};
}

// Reads `bytes` the plain way: `in >> name >> population >> area` until a record fails or 250
// are read.
Outcome readByExtraction(std::string bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    bytes.erase(0, 3);
  }
  std::istringstream in(bytes);
  Outcome outcome;
  while (outcome.records.size() < static_cast<std::size_t>(MAX_COUNTRIES)) {
    std::string name;
    std::int32_t population = 0;
    std::int32_t area = 0;
    if (!(in >> name)) {
      return outcome;  // nothing but whitespace was left
    }
    if (!(in >> population >> area)) {
      outcome.stopped = true;
      return outcome;
    }
    outcome.records.push_back(makeRecord(name, population, area));
  }
  in >> std::ws;
  outcome.leftOver = in.good() && in.peek() != std::istream::traits_type::eof();
  return outcome;
}

// Returns true when the reader takes `bytes` for UTF-16 text and reads nothing: after a whole
// UTF-8 byte-order mark (the bytes of a partial one count as they are), they start with FF FE or
// FE FF, or their first line, up to its line feed or return, has NULs in all its even or all its
// odd places and something else in at least one of the others.
bool looksLikeUtf16(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes.remove_prefix(3);
  }
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    return true;
  }
  const std::string_view line = bytes.substr(0, bytes.find_first_of("\n\r"));
  std::size_t nuls[2] = {0, 0};
  std::size_t places[2] = {0, 0};
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\0') {
      ++nuls[i % 2];
    }
    ++places[i % 2];
  }
  return line.size() >= 2 && ((nuls[0] == places[0] && nuls[1] < places[1]) ||
                              (nuls[1] == places[1] && nuls[0] < places[0]));
}

Outcome readByReader(const std::string& bytes) {
  std::istringstream in(bytes);
  static Country countries[MAX_COUNTRIES];
  int count = -1;
  std::ostringstream warnings;
  check(readCountries(in, countries, count, warnings), "the reader reads a string");
  Outcome outcome;
  for (int i = 0; i < count; ++i) {
    const Country& c = countries[i];
    outcome.records.push_back({std::string(c.name, NAME_SIZE),
                               static_cast<std::size_t>(c.nameLength), c.population, c.area,
                               c.density});
  }
  // Before a stop, warnings quote single words of the file, which hold no space, so these phrases
  // can only be the reader's; after it, quoted lines may hold anything, but then reading stopped.
  outcome.stopped = warnings.str().find("; reading stopped after ") != std::string::npos;
  outcome.leftOver =
      !outcome.stopped &&
      warnings.str().find(" records; those from this line on were not read") != std::string::npos;
  return outcome;
}

// Checks one input; returns 0, as libFuzzer asks.
int checkExtraction(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Outcome expected = looksLikeUtf16(bytes) ? Outcome{} : readByExtraction(bytes);
  Outcome actual = readByReader(bytes);
  check(actual.records.size() == expected.records.size(), "number of records");
  check(actual.stopped == expected.stopped, "whether reading stopped at a bad record");
  check(actual.leftOver == expected.leftOver, "whether records were left over");
  // The reader orders its list; extraction keeps the file's order.
  std::sort(expected.records.begin(), expected.records.end());
  std::sort(actual.records.begin(), actual.records.end());
  for (std::size_t i = 0; i < actual.records.size(); ++i) {
    const Record& a = actual.records[i];
    const Record& e = expected.records[i];
    check(a.field == e.field, "a name");
    check(a.nameLength == e.nameLength, "a name's length");
    check(a.population == e.population && a.area == e.area, "a number");
    check(a.density == e.density && std::signbit(a.density) == std::signbit(e.density),
          "a density");
  }
  return 0;
}

}  // namespace
}  // namespace density_report

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return density_report::checkExtraction(data, size);
}
