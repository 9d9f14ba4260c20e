// SPDX-License-Identifier: MIT
// Numbers as text: digits two at a time from a table, and a double's exact value scaled to
// hundredths in 64-bit integer arithmetic, so that the rounding is that of the value itself.
#include "decimal.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace density_report {

namespace {

// "00" to "99": the two digits of each number below 100, in turn.
constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t HUNDRED = 100;

// Powers of ten that fit in 64 bits: 10^k at k from 1 to 19, and 0 at 0, for digitCount.
constexpr int POWER_COUNT = 20;
struct PowersOfTen {
  std::uint64_t at[POWER_COUNT];
};

constexpr PowersOfTen powersOfTen() {
  PowersOfTen powers{};
  std::uint64_t power = 1;
  for (int k = 1; k < POWER_COUNT; ++k) {
    power *= 10;
    powers.at[k] = power;
  }
  return powers;
}

constexpr PowersOfTen POWERS_OF_TEN = powersOfTen();

// Returns the number of decimal digits of `value`, 1 for 0: from its bits, times log10(2) as
// 1233 / 4096, which is the count or one less, and one compare.
int digitCount(std::uint64_t value) {
  constexpr int LOG10_2_NUMERATOR = 1233;
  constexpr unsigned LOG10_2_SHIFT = 12;
  const int bits = 64 - __builtin_clzll(value | 1U);
  const int guess = (bits * LOG10_2_NUMERATOR) >> LOG10_2_SHIFT;
  return guess + (value >= POWERS_OF_TEN.at[guess] ? 1 : 0);
}

// Writes the two digits of `value` at `at`.
// Requires: value < 100.
void putPair(char* at, std::uint64_t value) { std::memcpy(at, DIGIT_PAIRS + 2 * value, 2); }

// Writes the digits of `value` at `at`, from the last one back, four at a time while more than
// four are left, then two; returns the end of the text.
char* putDigits(char* at, std::uint64_t value) {
  constexpr std::uint64_t TEN_THOUSAND = 10000;
  char* const end = at + digitCount(value);
  char* digit = end;
  for (; value >= TEN_THOUSAND; value /= TEN_THOUSAND) {
    const std::uint64_t four = value % TEN_THOUSAND;
    digit -= 4;
    putPair(digit, four / HUNDRED);
    putPair(digit + 2, four % HUNDRED);
  }
  if (value >= HUNDRED) {
    digit -= 2;
    putPair(digit, value % HUNDRED);
    value /= HUNDRED;
  }
  if (value >= 10) {
    putPair(digit - 2, value);
  } else {
    digit[-1] = static_cast<char>('0' + value);
  }
  return end;
}

// Copies `text` to `at`; returns the end of the copy.
char* putText(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

// The fields of an IEEE 754 double.
constexpr int FRACTION_BITS = 52;
constexpr unsigned EXPONENT_MASK = 0x7FF;
constexpr int EXPONENT_BIAS = 1023 + FRACTION_BITS;  // of the significand as an integer
constexpr std::uint64_t HIDDEN_BIT = std::uint64_t{1} << FRACTION_BITS;

// A magnitude from which putFixed2 leaves the value to its caller: below it the value in
// hundredths fits in 64 bits.
constexpr int LARGEST_SHIFT = 3;  // significand << 3, times 100, stays below 2^63

// Returns |value| = significand * 2^exponent, scaled to hundredths and rounded to the nearest,
// an exact half to the even one.
// Requires: significand < 2^53, exponent <= LARGEST_SHIFT.
std::uint64_t hundredthsOf(std::uint64_t significand, int exponent) {
  const std::uint64_t scaled = significand * HUNDRED;  // below 2^60
  if (exponent >= 0) {
    return scaled << static_cast<unsigned>(exponent);
  }
  const int shift = -exponent;
  constexpr int SCALED_BITS = 60;
  if (shift > SCALED_BITS) {
    return 0;  // below half a hundredth
  }
  const std::uint64_t whole = scaled >> static_cast<unsigned>(shift);
  const std::uint64_t rest = scaled & ((std::uint64_t{1} << static_cast<unsigned>(shift)) - 1);
  const std::uint64_t half = std::uint64_t{1} << static_cast<unsigned>(shift - 1);
  const bool up = rest > half || (rest == half && (whole & 1U) != 0);
  return up ? whole + 1 : whole;
}

}  // namespace

char* putDecimal(char* at, std::int64_t value) {
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    *at++ = '-';
    magnitude = 0 - magnitude;
  }
  return putDigits(at, magnitude);
}

char* putFixed2(char* at, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> (FRACTION_BITS + 11)) != 0;
  const unsigned biased = static_cast<unsigned>(bits >> FRACTION_BITS) & EXPONENT_MASK;
  const std::uint64_t fraction = bits & (HIDDEN_BIT - 1);
  if (biased == EXPONENT_MASK) {
    return putText(at,
                   negative ? (fraction != 0 ? "-nan" : "-inf") : (fraction != 0 ? "nan" : "inf"));
  }
  // A subnormal has the exponent of the least normal value and no hidden bit.
  const std::uint64_t significand = biased == 0 ? fraction : fraction | HIDDEN_BIT;
  const int exponent = (biased == 0 ? 1 : static_cast<int>(biased)) - EXPONENT_BIAS;
  if (exponent > LARGEST_SHIFT) {
    return nullptr;
  }
  const std::uint64_t hundredths = hundredthsOf(significand, exponent);
  if (negative) {
    *at++ = '-';
  }
  at = putDigits(at, hundredths / HUNDRED);
  *at++ = '.';
  putPair(at, hundredths % HUNDRED);
  return at + 2;
}

}  // namespace density_report
