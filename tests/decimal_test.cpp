// SPDX-License-Identifier: MIT
// Tests of the number texts against the C library's and the streams' own formatting.
#include "decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

namespace density_report {
namespace {

// Returns what putFixed2 writes for `value`, or "(none)" when it leaves the value to its caller.
std::string fixed2(double value) {
  char text[FIXED2_SIZE];
  const char* const end = putFixed2(text, value);
  return end == nullptr ? "(none)" : std::string(static_cast<const char*>(text), end);
}

// Returns what printf's "%.2f" writes for `value`.
std::string printed(double value) {
  char text[512];
  const int length = std::snprintf(text, sizeof text, "%.2f", value);
  return std::string(text, static_cast<std::size_t>(length));
}

// Returns what putDecimal writes for `value`, and "(past its end)" when it wrote more bytes.
std::string decimal(std::int64_t value) {
  char text[DECIMAL_SIZE + 1];
  std::memset(text, '#', sizeof text);
  const char* const end = putDecimal(text, value);
  if (std::any_of(end, std::cend(text), [](char c) { return c != '#'; })) {
    return "(past its end)";
  }
  return std::string(static_cast<const char*>(text), end);
}

// The same deterministic sequence on every run.
struct Random {
  std::uint64_t state;
  std::uint64_t next() {
    state = state * 6364136223846793005U + 1442695040888963407U;
    return state >> 16U;
  }
  // A 32-bit value, of a magnitude spread evenly over 1 to 31 bits, of either sign.
  std::int32_t spread() {
    const std::uint64_t bits = next() % 31 + 1;
    const auto magnitude = static_cast<std::int64_t>(next() & ((std::uint64_t{1} << bits) - 1));
    return static_cast<std::int32_t>((next() & 1U) != 0 ? -magnitude : magnitude);
  }
};

TEST(PutFixed2, WritesWhatPrintfWritesForChosenValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {
      // Exactly halfway in binary: ties go to the even hundredth.
      0.125, 0.375, 0.625, 0.875, 1.125, 2.5e-3, 7.5e-3, 1.0 / 64, 1.0 / 128, 0.005, 0.015,
      // Halfway in decimal only: the binary value is a little above or below.
      2.675, 1.005, 1.015, 76.445, 999.995, 99999999.995, 0.045, 8.345,
      // Ends of the tool's range: 32-bit quotients, and sums of 250 of them.
      2147483647.0, -2147483648.0, 1.0 / 2147483647.0, 2147483647.0 * 250, 536870911750.0 / 3,
      // Integers, powers of two and the edge of the fast path.
      0.0, 1.0, 9.0, 10.0, 99.0, 100.0, 1e15, 9007199254740991.0, 9007199254740992.0,
      std::nextafter(0x1p56, 0.0), -std::nextafter(0x1p56, 0.0),
      // Tiny values, subnormals among them.
      5e-324, 2.2250738585072014e-308, 1e-300, 0.004999999999999999, 0.0050000000000000001,
      // Signs: a negative zero, and negatives that round to zero.
      -0.0, -0.001, -0.005, -0.0051, -2.675,
      // Not finite.
      inf, -inf, nan, -nan};
  for (const double value : values) {
    EXPECT_EQ(fixed2(value), printed(value)) << "value " << std::hexfloat << value;
  }
}

TEST(PutFixed2, LeavesHugeValuesToTheCaller) {
  const double values[] = {0x1p56, -0x1p56, 1e17, 1e300, std::numeric_limits<double>::max()};
  for (const double value : values) {
    EXPECT_EQ(fixed2(value), "(none)") << "value " << std::hexfloat << value;
  }
}

TEST(PutFixed2, WritesWhatPrintfWritesForQuotientsOf32BitNumbers) {
  // Densities, and the quotients of sums that the closing reports write.
  Random random{20261225};
  int mismatches = 0;
  for (int i = 0; i < 2000000 && mismatches < 10; ++i) {
    const double population = random.spread();
    const double area = random.spread();
    const double density = population / area;
    const double sum = density * static_cast<double>(random.next() % 250 + 1);
    for (const double value : {density, sum / static_cast<double>(random.next() % 250 + 1)}) {
      if (fixed2(value) != printed(value)) {
        ++mismatches;
        ADD_FAILURE() << population << " / " << area << ": " << std::hexfloat << value << " as "
                      << fixed2(value) << ", printf " << printed(value);
      }
    }
  }
}

TEST(PutFixed2, WritesWhatPrintfWritesForExactHalves) {
  // k / 8 and k / 200 for every k in range: the first are halves of a hundredth when k is odd,
  // the second halfway in decimal, which binary holds only for some.
  for (std::int64_t k = -200000; k <= 200000; ++k) {
    for (const double value : {static_cast<double>(k) / 8, static_cast<double>(k) / 200}) {
      ASSERT_EQ(fixed2(value), printed(value)) << "value " << std::hexfloat << value;
    }
  }
}

TEST(PutFixed2, MatchesTheStreamsFixedNotation) {
  const double values[] = {0.125, 2.675, -0.0, 1e9 / 3.0, std::nan(""), -std::nan("")};
  for (const double value : values) {
    std::ostringstream stream;
    stream << std::fixed;
    stream.precision(2);
    stream << value;
    EXPECT_EQ(fixed2(value), stream.str()) << "value " << std::hexfloat << value;
  }
}

TEST(PutDecimal, WritesWhatTheStreamWrites) {
  const std::int64_t values[] = {0,          1,         9,           10,         99,
                                 100,        -1,        -10,         2147483647, -2147483648,
                                 1000000000, 999999999, 12345678901, INT64_MAX,  INT64_MIN};
  for (const std::int64_t value : values) {
    EXPECT_EQ(decimal(value), std::to_string(value));
  }
  // Each number of digits, at its first value and the last one before it.
  std::int64_t power = 1;
  for (int digits = 1; digits <= 18; ++digits) {
    power *= 10;
    for (const std::int64_t value : {power - 1, power, -power, 1 - power}) {
      EXPECT_EQ(decimal(value), std::to_string(value));
    }
  }
  Random random{7};
  for (int i = 0; i < 100000; ++i) {
    const std::int32_t value = random.spread();
    ASSERT_EQ(decimal(value), std::to_string(value));
  }
}

}  // namespace
}  // namespace density_report
