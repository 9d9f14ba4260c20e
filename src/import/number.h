// SPDX-License-Identifier: MIT
// Numbers as spreadsheets, statistics offices and web tables write them, read exactly into a
// whole number of 32 bits.
#ifndef DENSITY_REPORT_IMPORT_NUMBER_H_
#define DENSITY_REPORT_IMPORT_NUMBER_H_

#include <cstdint>
#include <string_view>

namespace density_report::importer {

// The unit a column's numbers are in, as its heading says.
enum class Unit { one, thousand, million, hectare, squareMile };

// What reading a number changed of it, one bit each.
namespace number_change {
constexpr unsigned separatorsRemoved = 1U << 0;  // thousands separators: , . ' spaces
constexpr unsigned decimalsRounded = 1U << 1;    // a decimal part, rounded half away from zero
constexpr unsigned exponentApplied = 1U << 2;    // 3.7e7
constexpr unsigned plusRemoved = 1U << 3;        // a leading +
constexpr unsigned minusReplaced = 1U << 4;      // U+2212 for '-'
constexpr unsigned digitsReplaced = 1U << 5;     // digits of another script
constexpr unsigned footnoteRemoved = 1U << 6;    // [5], *, a dagger after the number
constexpr unsigned unitApplied = 1U << 7;        // thousands, millions, hectares, square miles
}  // namespace number_change

// The outcome of reading a number.
enum class NumberStatus { ok, notANumber, outOfRange };

struct Number {
  NumberStatus status;
  std::int32_t value;  // when ok
  unsigned changes;    // the bits above, when ok
  // The text read, when it is the value's decimal digits as they are written (ASCII digits
  // without a leading zero, no unit); empty otherwise. It views the text given.
  std::string_view digits;
};

// Returns the whole number that `text` (UTF-8) writes, in `unit`, converted to people or square
// kilometres: digits of any script, with thousands separators (',', '.', '\'', U+2019, a space,
// U+00A0, U+2009, U+202F, U+066C) between groups of three (of two in Indian grouping), a decimal
// part after '.', ',' or U+066B, an exponent, a sign ('+', '-', U+2212) and footnote marks after
// it. A single ',' or '.' followed by exactly three digits, after one to three digits that are
// not 0, is a thousands separator. Spaces around the number are ignored. Returns notANumber for
// anything else, outOfRange when the value does not fit in 32 bits.
Number parseNumber(std::string_view text, Unit unit);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_NUMBER_H_
