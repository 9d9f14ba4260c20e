// SPDX-License-Identifier: MIT
// The character classes, looked up in the table made from the Unicode data.
#include "characters.h"

#include <algorithm>
#include <iterator>

namespace density_report {

namespace {

#include "character_table.inc"

constexpr int DIGITS = 10;

template <typename Table>
bool holds(const Table& table, char32_t code) {
  return std::binary_search(std::begin(table), std::end(table), code);
}

}  // namespace

// Each class starts above ASCII, so the common character, an ASCII one, is told by its first
// compare.

bool isOtherSpace(char32_t code) { return code >= OTHER_SPACES[0] && holds(OTHER_SPACES, code); }

char32_t digitZeroOf(char32_t code) {
  if (code < DIGIT_ZEROS[0]) {
    return 0;
  }
  // The last zero at or below `code`: the script's, when `code` is one of its digits.
  const char32_t* after = std::upper_bound(std::begin(DIGIT_ZEROS), std::end(DIGIT_ZEROS), code);
  if (after == std::begin(DIGIT_ZEROS)) {
    return 0;
  }
  const char32_t zero = *(after - 1);
  return code - zero < DIGITS ? zero : 0;
}

int digitValue(char32_t code) {
  if (code >= U'0' && code <= U'9') {
    return static_cast<int>(code - U'0');
  }
  const char32_t zero = digitZeroOf(code);
  return zero == 0 ? -1 : static_cast<int>(code - zero);
}

bool isOtherMinus(char32_t code) { return code >= MINUS_SIGNS[0] && holds(MINUS_SIGNS, code); }

bool isGroupSeparator(char32_t code) {
  return code == U' ' || holds(APOSTROPHES, code) || isOtherSpace(code);
}

}  // namespace density_report
