// SPDX-License-Identifier: MIT
// Quoting file text for a terminal.
#include "quote.h"

#include <cstddef>
#include <string>

#include "appended.h"
#include "utf8.h"

namespace density_report {

namespace {

template <typename Out>
void writeEscaped(Out& out, unsigned char byte) {
  static constexpr char hex[] = "0123456789abcdef";
  // The array also holds its ending NUL, so 17 - 1 gives 16; byte 0x1B then has the digits 27 / 16
  // = 1 and 27 % 16 = 11, written \x1b.
  constexpr unsigned base = sizeof hex - 1;
  switch (byte) {
    case '"':
      out << "\\\"";
      break;
    case '\\':
      out << "\\\\";
      break;
    case '\t':
      out << "\\t";
      break;
    case '\n':
      out << "\\n";
      break;
    case '\r':
      out << "\\r";
      break;
    default:
      out << "\\x" << hex[byte / base] << hex[byte % base];
  }
}

template <typename Out>
void quoteTo(Out& out, std::string_view text, bool cut) {
  out << '"';
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::string_view rest = text.substr(at);
    const std::size_t wellFormed = decodeCharacter(rest).length;
    // A byte that starts no well-formed character counts as one, so the loop moves on and decoding
    // resumes at the very next byte.
    const std::size_t length = wellFormed == 0 ? 1 : wellFormed;
    // A well-formed character is written as it is unless a terminal must not be given it.
    const bool shown = wellFormed > 0 && hiddenLength(rest) == 0 && byte != '"' && byte != '\\';
    if (shown) {
      out << text.substr(at, length);
    } else {
      // Each byte is escaped on its own: a hidden U+00A0, bytes C2 A0, comes out as \xc2\xa0.
      for (std::size_t i = at; i < at + length; ++i) {
        writeEscaped(out, static_cast<unsigned char>(text[i]));
      }
    }
    at += length;
  }
  // The dots stand outside the closing quote, so they cannot be taken for dots in the text.
  out << '"' << std::string_view(cut ? "..." : "");
}

}  // namespace

void writeQuoted(std::ostream& out, std::string_view text, bool cut) { quoteTo(out, text, cut); }

void appendQuoted(std::string& quoted, std::string_view text, bool cut) {
  Appended out{quoted};
  quoteTo(out, text, cut);
}

}  // namespace density_report
