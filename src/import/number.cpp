// SPDX-License-Identifier: MIT
// Reading numbers written with separators, decimals, exponents, signs, other scripts' digits and
// footnote marks.
#include "number.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "characters.h"
#include "contract.h"
#include "text.h"
#include "utf8.h"

namespace density_report::importer {

namespace {

constexpr char32_t MINUS_SIGN = 0x2212;
constexpr char32_t ARABIC_DECIMAL = 0x066B;
constexpr std::int64_t LARGEST = RECORD_NUMBER_MAX;
// Exponents beyond this give 0 or a number out of range alike.
constexpr std::int64_t MAX_EXPONENT = 100000;
// The digits of a number that decide it, for a unit that is no power of ten.
constexpr std::size_t SIGNIFICANT_DIGITS = 21;

// Returns the character at the start of `text`, an ASCII byte without decoding it.
Character nextCharacter(std::string_view text) {
  if (!text.empty() && isAscii(text[0])) {
    return {1, static_cast<unsigned char>(text[0])};
  }
  return decodeCharacter(text);
}

// The most ASCII digits whose value fits in 32 bits whatever they are.
constexpr std::size_t PLAIN_DIGITS = 9;
constexpr std::uint32_t LARGEST_DIGIT = 9;

// The fewest and the most digits read as one 64-bit word, eight bytes with the first lowest.
constexpr std::size_t WORD_DIGITS_MIN = 4;
constexpr std::size_t WORD_DIGITS_MAX = 8;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Returns the value of `text`, WORD_DIGITS_MIN to WORD_DIGITS_MAX bytes, when they are all ASCII
// digits; -1 otherwise. The bytes are read as two words of four that may overlap, zeros ('0')
// before them to make eight, all tested at once, and summed in pairs, fours and the eight.
std::int64_t wordValue(std::string_view text) {
  constexpr unsigned BYTE_BITS = 8;
  constexpr unsigned HALF_BITS = 32;  // of a word: where the sum of its fours ends up
  constexpr std::uint64_t ZEROS = 0x3030303030303030;       // '0' in each byte
  constexpr std::uint64_t HIGH = 0xF0F0F0F0F0F0F0F0;        // each byte's high half
  constexpr std::uint64_t PAST_NINE = 0x0606060606060606;   // moves a byte past '9' to 0x40
  constexpr std::uint64_t ALL_DIGITS = 0x3333333333333333;  // what the test leaves of digits
  constexpr std::uint64_t PAIRS = 0x000000FF000000FF;       // the first and third pair
  constexpr std::uint64_t TIMES_FIRST = 100 + (std::uint64_t{1000000} << HALF_BITS);
  constexpr std::uint64_t TIMES_SECOND = 1 + (std::uint64_t{10000} << HALF_BITS);
  const std::size_t size = text.size();
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  std::memcpy(&first, text.data(), sizeof first);
  std::memcpy(&last, text.data() + size - sizeof last, sizeof last);
  const std::size_t padding = WORD_DIGITS_MAX - size;
  std::uint64_t word = first | (std::uint64_t{last} << (BYTE_BITS * (size - sizeof last)));
  word = padding == 0 ? word : (word << (BYTE_BITS * padding)) | (ZEROS >> (BYTE_BITS * size));
  const std::uint64_t tested = (word & HIGH) | (((word + PAST_NINE) & HIGH) >> 4);
  if (tested != ALL_DIGITS) {
    return -1;  // a byte that is no digit
  }
  word -= ZEROS;
  word = word * 10 + (word >> BYTE_BITS);  // each pair of digits, in the lower byte of its two
  constexpr unsigned PAIR_BITS = 2 * BYTE_BITS;
  return static_cast<std::int64_t>(
      ((word & PAIRS) * TIMES_FIRST + ((word >> PAIR_BITS) & PAIRS) * TIMES_SECOND) >> HALF_BITS);
}
#endif

// Returns the value of `text` when it is nothing but one to PLAIN_DIGITS ASCII digits, the
// number read as it is; -1 for anything else.
std::int64_t plainValue(std::string_view text) {
  if (text.empty() || text.size() > PLAIN_DIGITS) {
    return -1;
  }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (text.size() >= WORD_DIGITS_MIN && text.size() <= WORD_DIGITS_MAX) {
    return wordValue(text);
  }
#endif
  std::uint32_t value = 0;
  for (const char c : text) {
    const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
    if (digit > LARGEST_DIGIT) {
      return -1;
    }
    value = value * 10 + digit;
  }
  return value;
}

bool isMark(char32_t code) {
  return code == U'.' || code == U',' || code == ARABIC_DECIMAL || isGroupSeparator(code);
}

// A separator between digits, and how many digits come before it.
struct Mark {
  char32_t code;
  std::size_t at;
};

// A number taken apart: its digits, the separators between them, its exponent.
struct Parts {
  bool negative = false;
  std::string digits;
  std::vector<Mark> marks;
  std::int64_t exponent = 0;
  unsigned changes = 0;
};

// Reads an optional sign at the start of `text` into `parts`.
void readSign(std::string_view& text, Parts& parts) {
  const Character c = nextCharacter(text);
  if (c.code == U'+' || c.code == U'-' || c.code == MINUS_SIGN) {
    parts.negative = c.code != U'+';
    parts.changes |= c.code == U'+'         ? number_change::plusRemoved
                     : c.code == MINUS_SIGN ? number_change::minusReplaced
                                            : 0U;
    text.remove_prefix(c.length);
  }
}

// Reads the exponent's digits, after its letter, which must end `text`.
bool readExponent(std::string_view text, Parts& parts) {
  Parts sign;
  readSign(text, sign);
  parts.changes |= (sign.changes & number_change::minusReplaced) | number_change::exponentApplied;
  std::int64_t value = 0;
  bool any = false;
  while (!text.empty()) {
    const Character c = nextCharacter(text);
    const int digit = c.length == 0 ? -1 : digitValue(c.code);
    if (digit < 0) {
      return false;
    }
    parts.changes |= c.code > U'9' ? number_change::digitsReplaced : 0U;
    value = std::min(value * 10 + digit, MAX_EXPONENT);
    any = true;
    text.remove_prefix(c.length);
  }
  parts.exponent = sign.negative ? -value : value;
  return any;
}

// Takes `text` apart into `parts`; returns false when it is no number.
bool readParts(std::string_view text, Parts& parts) {
  readSign(text, parts);
  bool afterDigit = false;
  while (!text.empty()) {
    const Character c = nextCharacter(text);
    const int digit = c.length == 0 ? -1 : digitValue(c.code);
    if (digit >= 0) {
      parts.digits += static_cast<char>('0' + digit);
      parts.changes |= c.code > U'9' ? number_change::digitsReplaced : 0U;
      afterDigit = true;
    } else if (afterDigit && isMark(c.code)) {
      parts.marks.push_back({c.code, parts.digits.size()});
      afterDigit = false;
    } else if (afterDigit && (c.code == U'e' || c.code == U'E')) {
      return readExponent(text.substr(1), parts);
    } else {
      return false;
    }
    text.remove_prefix(c.length);
  }
  return afterDigit;
}

// Returns the index in `parts.marks` of the decimal separator, marks.size() when there is none,
// or -1 when the separators make no sense.
std::ptrdiff_t findDecimal(const Parts& parts) {
  const std::vector<Mark>& marks = parts.marks;
  if (marks.empty()) {
    return 0;
  }
  const std::size_t last = marks.size() - 1;
  const char32_t code = marks[last].code;
  const auto same = std::count_if(marks.begin(), marks.end(),
                                  [code](const Mark& mark) { return mark.code == code; });
  const auto index = static_cast<std::ptrdiff_t>(last);
  if (code == ARABIC_DECIMAL) {
    return same == 1 ? index : -1;
  }
  if (isGroupSeparator(code)) {
    return static_cast<std::ptrdiff_t>(marks.size());
  }
  if (same > 1) {
    return same == static_cast<std::ptrdiff_t>(marks.size()) ? index + 1 : -1;
  }
  if (last > 0 || (parts.changes & number_change::exponentApplied) != 0U) {
    return index;  // after other separators, or before an exponent
  }
  const std::size_t before = marks[last].at;
  const bool groupOfThree =
      parts.digits.size() - before == 3 && before <= 3 && parts.digits[0] != '0';
  return groupOfThree ? index + 1 : index;
}

// Returns true when the separators before `end` (a count of digits) split the digits into
// groups: one to three digits first, three last, two or three between, all with the same mark.
bool validGroups(const std::vector<Mark>& marks, std::size_t count, std::size_t end) {
  if (count == 0) {
    return true;
  }
  std::size_t from = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t length = marks[i].at - from;
    const bool fits = i == 0 ? length >= 1 && length <= 3 : length == 2 || length == 3;
    if (!fits || marks[i].code != marks[0].code) {
      return false;
    }
    from = marks[i].at;
  }
  return end - from == 3;
}

// Returns the value of digits `d` with the decimal point after `point` of them, rounded half
// away from zero; -1 when it exceeds `limit`.
std::int64_t roundedValue(const std::string& d, std::int64_t point, std::int64_t limit) {
  const std::size_t first = std::min(d.find_first_not_of('0'), d.size());
  point -= static_cast<std::int64_t>(first);
  if (first == d.size() || point < 0) {
    return 0;
  }
  if (point > 10) {
    return -1;
  }
  std::int64_t value = 0;
  for (std::int64_t i = 0; i < point; ++i) {
    const auto at = first + static_cast<std::size_t>(i);
    value = value * 10 + (at < d.size() ? d[at] - '0' : 0);
  }
  const auto next = first + static_cast<std::size_t>(point);
  value += next < d.size() && d[next] >= '5' ? 1 : 0;
  return value <= limit ? value : -1;
}

// As roundedValue, for a number multiplied by `factor`.
std::int64_t scaledValue(const std::string& d, std::int64_t point, long double factor,
                         std::int64_t limit) {
  const std::size_t first = std::min(d.find_first_not_of('0'), d.size());
  const std::string significant = d.substr(first, SIGNIFICANT_DIGITS);
  if (significant.empty()) {
    return 0;
  }
  const std::int64_t shift = point - static_cast<std::int64_t>(first + significant.size());
  if (shift > 10) {
    return -1;
  }
  const long double value =
      std::stold(significant) * std::pow(10.0L, static_cast<long double>(shift)) * factor;
  if (value >= 2 * static_cast<long double>(limit)) {
    return -1;
  }
  const std::int64_t rounded = std::llround(value);
  return rounded <= limit ? rounded : -1;
}

// Returns true when a digit from the `point`th on (counted from 0) is not 0.
bool hasNonzeroFrom(const std::string& digits, std::int64_t point) {
  const auto from = static_cast<std::size_t>(std::max<std::int64_t>(point, 0));
  return from < digits.size() && digits.find_first_not_of('0', from) != std::string::npos;
}

// How many places each unit moves the decimal point; none for a unit that is no power of ten.
struct UnitShift {
  Unit unit;
  std::int64_t places;
};
constexpr std::array<UnitShift, 5> UNIT_SHIFTS = {{
    {Unit::thousand, 3},
    {Unit::million, 6},
    {Unit::billion, 9},
    {Unit::hectare, -2},  // 100 ha are 1 km²
    {Unit::thousandHectares, 1},
}};

// The square kilometres of each unit that is no power of ten, and the places its numbers are
// moved first.
struct UnitFactor {
  Unit unit;
  long double factor;
  std::int64_t places;
};
constexpr std::array<UnitFactor, 4> UNIT_FACTORS = {{
    {Unit::squareMile, 2.589988110336L, 0},
    {Unit::thousandSquareMiles, 2.589988110336L, 3},
    {Unit::acre, 0.0040468564224L, 0},
    {Unit::thousandAcres, 0.0040468564224L, 3},
}};

const UnitFactor* unitFactor(Unit unit) {
  const auto found = std::find_if(UNIT_FACTORS.begin(), UNIT_FACTORS.end(),
                                  [unit](const UnitFactor& factor) { return factor.unit == unit; });
  return found == UNIT_FACTORS.end() ? nullptr : &*found;
}

std::int64_t unitShift(Unit unit) {
  const auto found = std::find_if(UNIT_SHIFTS.begin(), UNIT_SHIFTS.end(),
                                  [unit](const UnitShift& shift) { return shift.unit == unit; });
  const UnitFactor* factor = unitFactor(unit);
  return found != UNIT_SHIFTS.end() ? found->places : factor != nullptr ? factor->places : 0;
}

// Returns the number of `text`, plain ASCII digits, read as they are.
Number plainNumber(std::string_view text, std::int64_t value) {
  const bool asWritten = text.size() == 1 || text[0] != '0';
  return {NumberStatus::ok, static_cast<std::int32_t>(value), 0,
          asWritten ? text : std::string_view()};
}

// Returns the number that `text`, trimmed of spaces, writes: parseNumber's every other case.
// Kept apart, so that its frame is made only for such numbers.
[[gnu::noinline]] Number parseWritten(std::string_view text, Unit unit) {
  Parts parts;
  for (std::size_t mark = footnoteLength(text); mark > 0; mark = footnoteLength(text)) {
    text = trimSpaces(text.substr(0, text.size() - mark));
    parts.changes |= number_change::footnoteRemoved;
  }
  if (!readParts(text, parts)) {
    return {NumberStatus::notANumber, 0, 0, {}};
  }
  const std::ptrdiff_t decimal = findDecimal(parts);
  const auto groups = static_cast<std::size_t>(std::max<std::ptrdiff_t>(decimal, 0));
  const bool hasDecimal = decimal >= 0 && groups < parts.marks.size();
  const std::size_t integerDigits = hasDecimal ? parts.marks[groups].at : parts.digits.size();
  if (decimal < 0 ||
      !validGroups(parts.marks, std::min(groups, parts.marks.size()), integerDigits)) {
    return {NumberStatus::notANumber, 0, 0, {}};
  }
  const std::int64_t point =
      static_cast<std::int64_t>(integerDigits) + parts.exponent + unitShift(unit);
  // Digits after the point are rounded away: a decimal part as written, or what is left after
  // the point once the exponent and the unit have moved it.
  const bool fraction = (hasDecimal && point == static_cast<std::int64_t>(integerDigits)) ||
                        hasNonzeroFrom(parts.digits, point);
  parts.changes |= (groups > 0 ? number_change::separatorsRemoved : 0U) |
                   (fraction ? number_change::decimalsRounded : 0U) |
                   (unit != Unit::one ? number_change::unitApplied : 0U);
  const std::int64_t limit = parts.negative ? LARGEST + 1 : LARGEST;
  const UnitFactor* factor = unitFactor(unit);
  const std::int64_t magnitude = factor != nullptr
                                     ? scaledValue(parts.digits, point, factor->factor, limit)
                                     : roundedValue(parts.digits, point, limit);
  if (magnitude < 0) {
    return {NumberStatus::outOfRange, 0, 0, {}};
  }
  const std::int64_t value = parts.negative ? -magnitude : magnitude;
  return {NumberStatus::ok, static_cast<std::int32_t>(value), parts.changes, {}};
}

}  // namespace

Number parseNumber(std::string_view text, Unit unit) {
  // Digits alone, most numbers, at once: no space to trim.
  if (const std::int64_t plain = unit == Unit::one ? plainValue(text) : -1; plain >= 0) {
    return plainNumber(text, plain);
  }
  text = trimSpaces(text);
  if (const std::int64_t plain = unit == Unit::one ? plainValue(text) : -1; plain >= 0) {
    return plainNumber(text, plain);
  }
  return parseWritten(text, unit);
}

}  // namespace density_report::importer
