// SPDX-License-Identifier: MIT
// What every conversion must hold, whatever it read: what it writes is the data file's format
// (lines of a one-word name of at most 31 bytes and two 32-bit whole numbers), and every message
// is a line of its own. For the converter's fuzz targets; a broken invariant aborts.
#ifndef DENSITY_REPORT_FUZZ_CONVERSION_CHECK_H_
#define DENSITY_REPORT_FUZZ_CONVERSION_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "convert.h"
#include "messages.h"
#include "name.h"
#include "source.h"
#include "utf8.h"

namespace density_report::fuzz {

using density_report::holdsHidden;
using density_report::isWellFormed;
using density_report::importer::Conversion;
using density_report::importer::convert;
using density_report::importer::Converted;
using density_report::importer::MemorySource;
using density_report::importer::sayFailure;
using density_report::importer::Settings;

// Stops the run with `what` when `holds` is false.
inline void check(bool holds, const char* what) {
  if (!holds) {
    std::cerr << "invariant broken: " << what << std::endl;
    std::abort();
  }
}

inline bool isSpaceByte(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Returns true when `text` is a decimal integer as the report tool reads it, in 32 bits, with
// no leading zero and no '+'.
inline bool isInt32(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > 10 || (digits[0] == '0' && digits.size() > 1) ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  const long long value = std::stoll(std::string(digits));
  const long long largest = std::numeric_limits<std::int32_t>::max();
  return value <= (negative ? largest + 1 : largest);
}

inline void checkRecord(std::string_view line) {
  const std::size_t first = line.find(' ');
  const std::size_t second = line.find(' ', first + 1);
  check(first != std::string_view::npos && second != std::string_view::npos &&
            line.find(' ', second + 1) == std::string_view::npos,
        "a record is three fields");
  const std::string_view name = line.substr(0, first);
  check(!name.empty() && name.size() <= density_report::importer::MAX_NAME_BYTES,
        "a name has 1 to 31 bytes");
  for (const char c : name) {
    check(!isSpaceByte(c), "a name is one word");
  }
  check(isWellFormed(name), "a name is UTF-8");
  check(!holdsHidden(name), "a name holds no control or invisible character");
  check(isInt32(line.substr(first + 1, second - first - 1)), "the population is an int32");
  check(isInt32(line.substr(second + 1)), "the area is an int32");
}

// Converts `bytes` with `settings` and checks every invariant of what was written and said.
inline void convertAndCheck(std::string_view bytes, const Settings& settings) {
  MemorySource source(bytes);
  std::ostringstream out;
  std::ostringstream err;
  const Conversion conversion = convert(source, "f.csv", settings, out, err);
  if (conversion.failure) {
    sayFailure(err, "f.csv", *conversion.failure);
  }
  const Converted converted = conversion.converted;
  const std::string text = out.str();
  check(text.empty() || text.back() == '\n', "the output ends with a line end");
  check(converted == Converted::failed || !text.empty(), "a conversion writes records");
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    checkRecord(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  const std::string said = err.str();
  check(said.empty() || said.back() == '\n', "messages end with a line end");
  for (std::size_t start = 0; start < said.size();) {
    static constexpr std::string_view program = "density-report-import: ";
    check(said.compare(start, program.size(), program) == 0, "a message names the program");
    start = said.find('\n', start) + 1;
  }
  check(isWellFormed(said), "messages are UTF-8");
}

}  // namespace density_report::fuzz

#endif  // DENSITY_REPORT_FUZZ_CONVERSION_CHECK_H_
