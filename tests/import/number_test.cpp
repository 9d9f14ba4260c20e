// SPDX-License-Identifier: MIT
// Tests of reading numbers as exports write them.
#include "number.h"

#include <gtest/gtest.h>

#include <string>

namespace density_report::importer {
namespace {

using namespace number_change;

// Feeds each text, with the unit its heading would state, to parseNumber and compares the outcome
// with the table. The status is checked for every row, the value and the change flags where a
// number is expected. The rows pair neighbours on either side of a rule, such as the last value in
// range and the first beyond it, so a changed rule fails at its edge. A new rule for reading
// numbers needs rows here for what it accepts and what it refuses.
struct NumberCase {
  const char* label;
  // The bytes as they stand in the file, not yet trimmed or decoded. The literal with \xb3 is
  // split in two because the digits after it would otherwise be read as part of the escape.
  std::string text;
  // The unit is applied before the range is checked: 2148 fits 32 bits, but as millions it is
  // 2,148,000,000, past 2,147,483,647, and is out of range.
  Unit unit;
  // Text that is a number but too large gives outOfRange, not notANumber. Too small is no failure:
  // "1e-999999999999" rounds to 0 and is ok.
  NumberStatus status;
  // Rounded once, after exponent and unit: "1.25e1" is 12.5 and gives 13, and "5.1241" thousands
  // is 5124.1 and gives 5124. Areas come out in square kilometres, so 193 square miles, about
  // 499.87, give 500.
  std::int32_t value;
  // An exact set of flags. decimalsRounded depends on the digits left after exponent and unit:
  // "51.7" millions is whole and has no such flag, while "268021.0" has it although nothing is
  // lost. Rounding that comes from converting square miles or acres is covered by unitApplied
  // alone.
  unsigned changes;
};

constexpr NumberStatus OK = NumberStatus::ok;
// The underscore keeps the name apart from NAN, which is a macro of <cmath>.
constexpr NumberStatus NAN_ = NumberStatus::notANumber;
constexpr NumberStatus RANGE = NumberStatus::outOfRange;

// One separator is ambiguous, and the rows fix how it is read. "1,234" is 1234, since three digits
// follow and one to three lead. "1,2345" is a decimal and gives 1, "0,234" gives 0 because a lone
// zero leads, and "1234,567" gives 1235 because four digits lead. With two kinds of separator the
// last is the decimal one, as in "1.234.567,89". The bytes '/' and ':' are the direct neighbours
// of '0' and '9', where a range test off by one would show.
const NumberCase numberCases[] = {
    // Plain, and the ends of the 32-bit range.
    {"plain", "5488984", Unit::one, OK, 5488984, 0},
    {"spaces around", "  444\t", Unit::one, OK, 444, 0},
    {"negative", "-12", Unit::one, OK, -12, 0},
    {"largest", "2147483647", Unit::one, OK, 2147483647, 0},
    {"smallest", "-2147483648", Unit::one, OK, -2147483647 - 1, 0},
    {"one past the largest", "2147483648", Unit::one, RANGE, 0, 0},
    {"one below the smallest", "-2147483649", Unit::one, RANGE, 0, 0},
    {"rounds past the largest", "2147483647.5", Unit::one, RANGE, 0, 0},
    {"many digits", "99999999999999999999", Unit::one, RANGE, 0, 0},
    {"leading zeros", "000000000000000444", Unit::one, OK, 444, 0},
    // Nine ASCII digits at most are read at once; more, other spaces and bytes, the long way.
    {"zero", "0", Unit::one, OK, 0, 0},
    {"a leading zero", "0444", Unit::one, OK, 444, 0},
    {"nine digits", "999999999", Unit::one, OK, 999999999, 0},
    // Four to eight digits are read as one word: each byte tested, every place summed.
    {"four digits", "1013", Unit::one, OK, 1013, 0},
    {"five digits", "90817", Unit::one, OK, 90817, 0},
    {"seven digits", "1007919", Unit::one, OK, 1007919, 0},
    {"eight digits", "12345678", Unit::one, OK, 12345678, 0},
    {"eight nines", "99999999", Unit::one, OK, 99999999, 0},
    {"eight digits, a zero first", "01234567", Unit::one, OK, 1234567, 0},
    {"byte below the digits first", "/234", Unit::one, NAN_, 0, 0},
    {"byte above the digits last", "123:", Unit::one, NAN_, 0, 0},
    {"byte above the digits in the middle", "1234:678", Unit::one, NAN_, 0, 0},
    {"byte below the digits last of eight", "1234567/", Unit::one, NAN_, 0, 0},
    {"byte past ASCII in the middle",
     "123\xb3"
     "4567",
     Unit::one, NAN_, 0, 0},
    {"letter O for a zero", "1O00000", Unit::one, NAN_, 0, 0},
    {"ten digits", "1000000000", Unit::one, OK, 1000000000, 0},
    {"nine digits and a zero before", "0999999999", Unit::one, OK, 999999999, 0},
    {"other spaces around", "\u00a0\u2009444\u202f\u3000", Unit::one, OK, 444, 0},
    {"other script's digit last", "44\u0664", Unit::one, OK, 444, digitsReplaced},
    {"byte past ASCII last", "444\xc3", Unit::one, NAN_, 0, 0},
    {"control byte", "44\x014", Unit::one, NAN_, 0, 0},
    // Thousands separators.
    {"commas", "51,700,000", Unit::one, OK, 51700000, separatorsRemoved},
    {"dots", "51.700.000", Unit::one, OK, 51700000, separatorsRemoved},
    {"apostrophes", "1'234'567", Unit::one, OK, 1234567, separatorsRemoved},
    {"spaces", "5 488 984", Unit::one, OK, 5488984, separatorsRemoved},
    {"no-break spaces", "5\u00a0488\u00a0984", Unit::one, OK, 5488984, separatorsRemoved},
    {"narrow no-break spaces", "5\u202f488\u202f984", Unit::one, OK, 5488984, separatorsRemoved},
    {"Indian grouping", "12,34,56,789", Unit::one, OK, 123456789, separatorsRemoved},
    {"one comma before three digits", "1,234", Unit::one, OK, 1234, separatorsRemoved},
    {"groups of four", "1,2345", Unit::one, OK, 1, decimalsRounded},
    {"a group too short", "51,70,0000", Unit::one, NAN_, 0, 0},
    {"mixed groups", "1,234.567.890", Unit::one, NAN_, 0, 0},
    {"separator at the end", "444,", Unit::one, NAN_, 0, 0},
    {"two separators in a row", "1,,234", Unit::one, NAN_, 0, 0},
    {"a group of one inside", "1,2,345", Unit::one, NAN_, 0, 0},
    // What is no number.
    {"letters after an exponent", "1e5x", Unit::one, NAN_, 0, 0},
    {"a letter between digits", "5a3", Unit::one, NAN_, 0, 0},
    {"a footnote mark alone", "[5]", Unit::one, NAN_, 0, 0},
    {"a sign alone", "+", Unit::one, NAN_, 0, 0},
    {"spaces alone", "  ", Unit::one, NAN_, 0, 0},
    // Decimals, rounded half away from zero.
    {"a half", "0.5", Unit::one, OK, 1, decimalsRounded},
    {"decimal point", "444.4", Unit::one, OK, 444, decimalsRounded},
    {"decimal comma", "444,5", Unit::one, OK, 445, decimalsRounded},
    {"negative half", "-2.5", Unit::one, OK, -3, decimalsRounded},
    {"zero before the point", "0,234", Unit::one, OK, 0, decimalsRounded},
    {"four digits before the point", "1234,567", Unit::one, OK, 1235, decimalsRounded},
    {"both separators", "1,234,567.89", Unit::one, OK, 1234568,
     separatorsRemoved | decimalsRounded},
    {"both separators, European", "1.234.567,89", Unit::one, OK, 1234568,
     separatorsRemoved | decimalsRounded},
    {"spaces and a decimal comma", "1 234,5", Unit::one, OK, 1235,
     separatorsRemoved | decimalsRounded},
    {"zero decimals", "268021.0", Unit::one, OK, 268021, decimalsRounded},
    // Exponents.
    {"exponent", "3.7e7", Unit::one, OK, 37000000, exponentApplied},
    {"capital exponent", "5.1241E6", Unit::one, OK, 5124100, exponentApplied},
    {"negative exponent", "3233526000e-3", Unit::one, OK, 3233526, exponentApplied},
    {"exponent leaves a fraction", "1.25e1", Unit::one, OK, 13, exponentApplied | decimalsRounded},
    {"huge exponent", "1e999999999999", Unit::one, RANGE, 0, 0},
    {"tiny exponent", "1e-999999999999", Unit::one, OK, 0, exponentApplied | decimalsRounded},
    {"exponent without digits", "1e", Unit::one, NAN_, 0, 0},
    // Signs and other scripts' digits.
    {"plus", "+28873034", Unit::one, OK, 28873034, plusRemoved},
    {"minus sign",
     "\u2212"
     "12",
     Unit::one, OK, -12, minusReplaced},
    {"minus sign in an exponent", "3233526000e\u22123", Unit::one, OK, 3233526,
     exponentApplied | minusReplaced},
    {"Arabic-Indic digits", "\u0663\u0668\u0665\u0662\u0660\u0667", Unit::one, OK, 385207,
     digitsReplaced},
    {"Devanagari digits", "\u096a\u096a\u096a", Unit::one, OK, 444, digitsReplaced},
    {"fullwidth digits", "\uff14\uff14\uff14", Unit::one, OK, 444, digitsReplaced},
    {"Arabic separators", "\u0661\u066c\u0662\u0663\u0664\u066b\u0665", Unit::one, OK, 1235,
     digitsReplaced | separatorsRemoved | decimalsRounded},
    // Footnote marks.
    {"bracketed footnote", "1,246,700[5]", Unit::one, OK, 1246700,
     separatorsRemoved | footnoteRemoved},
    {"lettered footnote", "444 [note 2]", Unit::one, OK, 444, footnoteRemoved},
    {"asterisk", "444*", Unit::one, OK, 444, footnoteRemoved},
    {"dagger", "444\u2020", Unit::one, OK, 444, footnoteRemoved},
    // Units that a heading states.
    {"thousands", "51,700", Unit::thousand, OK, 51700000, separatorsRemoved | unitApplied},
    {"thousands with decimals", "5.1241", Unit::thousand, OK, 5124, unitApplied | decimalsRounded},
    {"millions", "51.7", Unit::million, OK, 51700000, unitApplied},
    {"hectares", "44400", Unit::hectare, OK, 444, unitApplied},
    {"thousands of plain digits", "444", Unit::thousand, OK, 444000, unitApplied},
    {"square miles", "100", Unit::squareMile, OK, 259, unitApplied},
    {"square miles out of range", "900000000", Unit::squareMile, RANGE, 0, 0},
    {"square miles rounded up", "193", Unit::squareMile, OK, 500, unitApplied},
    {"one square mile", "1", Unit::squareMile, OK, 3, unitApplied},
    {"billions", "1.4", Unit::billion, OK, 1400000000, unitApplied},
    {"thousands of square miles", "148.7", Unit::thousandSquareMiles, OK, 385131, unitApplied},
    {"thousands of hectares", "38520.7", Unit::thousandHectares, OK, 385207, unitApplied},
    {"acres", "1000", Unit::acre, OK, 4, unitApplied},
    {"thousands of acres", "95186", Unit::thousandAcres, OK, 385204, unitApplied},
    {"millions out of range", "2148", Unit::million, RANGE, 0, 0},
    // What is no number.
    {"empty", "", Unit::one, NAN_, 0, 0},
    {"word", "n/a", Unit::one, NAN_, 0, 0},
    {"dash", "-", Unit::one, NAN_, 0, 0},
    {"unit after", "444 km2", Unit::one, NAN_, 0, 0},
    {"hexadecimal", "0x1F", Unit::one, NAN_, 0, 0},
    {"footnote alone", "[5]", Unit::one, NAN_, 0, 0},
    {"bad byte", "44\xff", Unit::one, NAN_, 0, 0},
};

TEST(ParseNumber, ReadsWhatExportsWrite) {
  for (const NumberCase& c : numberCases) {
    const Number number = parseNumber(c.text, c.unit);
    // Printed with escapes, so that no-break spaces and bad bytes can be told apart in a failure
    // message.
    const std::string where = std::string(c.label) + ": " + ::testing::PrintToString(c.text);
    EXPECT_EQ(number.status, c.status) << where;
    // Rows that expect a failure hold 0 for value and changes as mere filling; what parseNumber
    // leaves in those fields is not tested.
    if (c.status == NumberStatus::ok) {
      EXPECT_EQ(number.value, c.value) << where;
      EXPECT_EQ(number.changes, c.changes) << where;
      // The digits read, when they are given, are the value's as it is written.
      if (!number.digits.empty()) {
        // Where digits are given they must be the canonical form: for "0444" they may be empty or
        // "444", but not "0444". The comparison uses the parsed value, which the check above ties
        // to the table.
        EXPECT_EQ(number.digits, std::to_string(number.value)) << where;
      }
    }
  }
}

}  // namespace
}  // namespace density_report::importer
