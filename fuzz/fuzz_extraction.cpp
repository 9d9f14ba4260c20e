// SPDX-License-Identifier: MIT
// Fuzz target: the reader against formatted extraction. The same bytes go through readCountries
// and through a plain reader built on operator>> into a std::string and two std::int32_t, with
// the documented rules on top (a leading byte-order mark skipped, a long name cut at 31 bytes but
// not inside a UTF-8 character, at most 250 records); both must find the same records and agree
// on whether reading stopped at a record it could not read and whether records were left over.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "country.h"

namespace {

void check(bool holds, const char* what) {
  if (!holds) {
    std::cerr << "reader and extraction differ: " << what << std::endl;
    std::abort();
  }
}

struct Record {
  std::string field;  // the whole name field, zero-filled
  std::int32_t population;
  std::int32_t area;
  double density;
};

bool operator<(const Record& a, const Record& b) {
  return std::tie(a.field, a.population, a.area) < std::tie(b.field, b.population, b.area);
}

struct Outcome {
  std::vector<Record> records;
  bool stopped = false;   // a record could not be read
  bool leftOver = false;  // records followed the last slot
};

constexpr std::size_t NAME_BYTES = NAME_SIZE - 1;

// The bytes a name of more than NAME_BYTES keeps: NAME_BYTES, less the character that the cut
// would split. The character around the cut starts at the last byte before it that is not a
// continuation byte, looking back at most three bytes; if what that byte announces (a lead byte
// 110xxxxx two bytes, 1110xxxx three, 11110xxx and above four, any other byte one) does not fit
// before the cut, the name ends before it.
std::size_t keptBytes(const std::string& word) {
  constexpr unsigned CONTINUATION_TOP_BITS = 0x2U;  // 10xxxxxx
  constexpr unsigned PAYLOAD_BITS = 6;
  constexpr unsigned char LEAD_OF_FOUR = 0xF0U;
  constexpr unsigned char LEAD_OF_THREE = 0xE0U;
  constexpr unsigned char LEAD_OF_TWO = 0xC0U;
  std::size_t start = NAME_BYTES - 1;
  for (int looked = 0; looked < 3 && start > 0; ++looked) {
    if ((static_cast<unsigned char>(word[start]) >> PAYLOAD_BITS) != CONTINUATION_TOP_BITS) {
      break;
    }
    --start;
  }
  const auto lead = static_cast<unsigned char>(word[start]);
  std::size_t announced = 1;
  if (lead >= LEAD_OF_FOUR) {
    announced = 4;
  } else if (lead >= LEAD_OF_THREE) {
    announced = 3;
  } else if (lead >= LEAD_OF_TWO) {
    announced = 2;
  }
  return start + announced <= NAME_BYTES ? NAME_BYTES : start;
}

Record makeRecord(const std::string& word, std::int32_t population, std::int32_t area) {
  std::string field(NAME_SIZE, '\0');
  const std::size_t kept = word.size() > NAME_BYTES ? keptBytes(word) : word.size();
  field.replace(0, kept, word, 0, kept);
  const double density =
      area > 0 ? static_cast<double>(population) / static_cast<double>(area) : 0.0;
  return {field, population, area, density};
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

Outcome readByReader(const std::string& bytes) {
  std::istringstream in(bytes);
  static Country countries[MAX_COUNTRIES];
  int count = -1;
  std::ostringstream warnings;
  check(readCountries(in, countries, count, warnings), "the reader reads a string");
  Outcome outcome;
  for (int i = 0; i < count; ++i) {
    const Country& c = countries[i];
    outcome.records.push_back({std::string(c.name, NAME_SIZE), c.population, c.area, c.density});
  }
  // Warnings quote file text, which holds no space, so these phrases can only be the reader's.
  outcome.stopped = warnings.str().find("; reading stopped after ") != std::string::npos;
  outcome.leftOver = warnings.str().find(" records; the rest of the file") != std::string::npos;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Outcome expected = readByExtraction(bytes);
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
    check(a.population == e.population && a.area == e.area, "a number");
    check(a.density == e.density && std::signbit(a.density) == std::signbit(e.density),
          "a density");
  }
  return 0;
}
