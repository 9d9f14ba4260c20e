// SPDX-License-Identifier: MIT
// Checks that text is well-formed UTF-8 and safe on a terminal, for tests of what the tool writes.
#ifndef DENSITY_REPORT_TESTS_UTF8_CHECK_H_
#define DENSITY_REPORT_TESTS_UTF8_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace density_report {

// Returns true when `text` is well-formed UTF-8: no overlong form, no surrogate, nothing past
// U+10FFFF, no stray or missing continuation byte.
inline bool isWellFormedUtf8(std::string_view text) {
  // Each lead byte's range, the number of bytes that follow it, and the range of the first of
  // them; the others are 80 to BF.
  struct Lead {
    unsigned char first, last;
    std::size_t follow;
    unsigned char low, high;
  };
  static constexpr Lead leads[] = {
      {0x00, 0x7F, 0, 0, 0},       {0xC2, 0xDF, 1, 0x80, 0xBF}, {0xE0, 0xE0, 2, 0xA0, 0xBF},
      {0xE1, 0xEC, 2, 0x80, 0xBF}, {0xED, 0xED, 2, 0x80, 0x9F}, {0xEE, 0xEF, 2, 0x80, 0xBF},
      {0xF0, 0xF0, 3, 0x90, 0xBF}, {0xF1, 0xF3, 3, 0x80, 0xBF}, {0xF4, 0xF4, 3, 0x80, 0x8F},
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const Lead* lead = nullptr;
    for (const Lead& l : leads) {
      lead = byte >= l.first && byte <= l.last ? &l : lead;
    }
    if (lead == nullptr || i + lead->follow >= text.size()) {
      return false;
    }
    for (std::size_t k = 1; k <= lead->follow; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      const unsigned char low = k == 1 ? lead->low : 0x80;
      const unsigned char high = k == 1 ? lead->high : 0xBF;
      if (next < low || next > high) {
        return false;
      }
    }
    i += lead->follow + 1;
  }
  return true;
}

// Returns true when `text` shows on a terminal as it is: well-formed UTF-8 with no control byte
// (C0 or DEL) but line feeds.
inline bool isTerminalText(std::string_view text) {
  for (const char c : text) {
    if (c != '\n' && ((c >= 0 && c < ' ') || c == '\x7f')) {
      return false;
    }
  }
  return isWellFormedUtf8(text);
}

// Returns the UTF-8 bytes of `code`.
// Requires: `code` is at most U+10FFFF.
inline std::string utf8Of(char32_t code) {
  std::string bytes;
  const auto byte = [&bytes](char32_t value) { bytes += static_cast<char>(value & 0xFF); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
  return bytes;
}

}  // namespace density_report

#endif  // DENSITY_REPORT_TESTS_UTF8_CHECK_H_
