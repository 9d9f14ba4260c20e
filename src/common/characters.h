// SPDX-License-Identifier: MIT
// The classes of characters that both programs read alike: the spaces of every script, the
// decimal digits of every script, the signs that stand for a minus, and what groups thousands.
// The table of them is made from the Unicode data by scripts/gen-character-table.py.
#ifndef DENSITY_REPORT_CHARACTERS_H_
#define DENSITY_REPORT_CHARACTERS_H_

namespace density_report {

// Returns true for the spaces other than U+0020 (Unicode's Zs), such as U+00A0 NO-BREAK SPACE.
bool isOtherSpace(char32_t code);

// Returns the zero of the decimal digit script of `code` when it is such a digit and not 0-9,
// or 0.
char32_t digitZeroOf(char32_t code);

// Returns the value of a decimal digit of any script, 0-9 included, or -1 for any other
// character.
int digitValue(char32_t code);

// Returns true for the dashes and minus signs that stand for a minus sign but are not '-', such
// as U+2212 MINUS SIGN.
bool isOtherMinus(char32_t code);

// Returns true for the characters that can only group thousands, never end a number's whole
// part: the apostrophes (U+0027, U+2019, U+066C) and every space (U+0020 and isOtherSpace).
bool isGroupSeparator(char32_t code);

}  // namespace density_report

#endif  // DENSITY_REPORT_CHARACTERS_H_
