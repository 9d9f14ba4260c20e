// SPDX-License-Identifier: MIT
// Numbers as spreadsheets, statistics offices and web tables write them, read exactly into a
// whole number of 32 bits.
#ifndef DENSITY_REPORT_IMPORT_NUMBER_H_
#define DENSITY_REPORT_IMPORT_NUMBER_H_

#include <cstdint>
#include <string_view>

#include "changes.h"

namespace density_report::importer {

// The unit a column's numbers are in, as its heading says.
enum class Unit {
  one,
  thousand,  // of people, or of square kilometres
  million,
  billion,
  hectare,
  thousandHectares,
  squareMile,
  thousandSquareMiles,
  acre,
  thousandAcres,
};

// What reading a number changed of it, as kinds of change.
namespace number_change {
// thousands separators: , . ' spaces
constexpr ChangeSet separatorsRemoved = bitOf(Change::separatorsRemoved);
// a decimal part, rounded half away from zero
constexpr ChangeSet decimalsRounded = bitOf(Change::decimalsRounded);
constexpr ChangeSet exponentApplied = bitOf(Change::exponentApplied);  // 3.7e7
constexpr ChangeSet plusRemoved = bitOf(Change::plusRemoved);          // a leading +
constexpr ChangeSet minusReplaced = bitOf(Change::minusReplaced);      // U+2212 for '-'
constexpr ChangeSet digitsReplaced = bitOf(Change::digitsReplaced);    // another script's
// [5], *, a dagger after the number
constexpr ChangeSet footnoteRemoved = bitOf(Change::numberFootnoteRemoved);
// thousands, millions, hectares, square miles
constexpr ChangeSet unitApplied = bitOf(Change::unitApplied);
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
