// SPDX-License-Identifier: MIT
// Numbers as text in a caller's buffer: integers in plain decimal, and floating-point values in
// fixed-point notation with two decimals, byte for byte what the streams write for them in the
// "C" locale, without the streams' formatting machinery.
#ifndef DENSITY_REPORT_DECIMAL_H_
#define DENSITY_REPORT_DECIMAL_H_

#include <cstdint>

namespace density_report {

// Room that putDecimal needs: a sign and the 19 digits of the largest 64-bit integer.
constexpr int DECIMAL_SIZE = 20;

// Room that putFixed2 needs: a sign, 17 digits, the point and two decimals, with room to spare.
constexpr int FIXED2_SIZE = 24;

// Writes `value` at `at` in plain decimal, a minus sign before a negative one, as
// `std::ostream << value` writes it; returns the end of the text.
// Requires: DECIMAL_SIZE bytes of room at `at`.
char* putDecimal(char* at, std::int64_t value);

// Writes `value` at `at` as printf's "%.2f" writes it in the "C" locale, which is what an output
// stream in fixed notation with a precision of 2 writes: rounded to the nearest hundredth, an
// exact half to the even one; "-0.00" for a negative value that rounds to zero and for -0.0;
// "inf", "-inf", "nan" and "-nan" (by the sign bit) for the values that are not finite. Returns
// the end of the text, or nullptr, with nothing written, for a magnitude of 2^56 or more, which
// the caller writes otherwise.
// Requires: FIXED2_SIZE bytes of room at `at`.
char* putFixed2(char* at, double value);

}  // namespace density_report

#endif  // DENSITY_REPORT_DECIMAL_H_
