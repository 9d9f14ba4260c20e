// SPDX-License-Identifier: MIT
// Warnings about the data file: their start, and file text quoted for a terminal.
#include "warning.h"

#include "country.h"

namespace {

// UTF-8 bytes: a continuation byte is 10xxxxxx; a lead byte 110xxxxx, 1110xxxx or 11110xxx
// starts a character of two, three or four bytes.
constexpr unsigned CONTINUATION_MASK = 0xC0U;
constexpr unsigned CONTINUATION = 0x80U;
constexpr unsigned LEAD_OF_2 = 0xC0U;
constexpr unsigned LEAD_OF_3 = 0xE0U;
constexpr unsigned LEAD_OF_4 = 0xF0U;
constexpr unsigned PAYLOAD_BITS = 6;  // bits a continuation byte carries
constexpr unsigned PAYLOAD_MASK = 0x3FU;

// The first and last byte of the continuation range, and the narrower second-byte ranges that
// rule out overlong forms (after E0, F0), surrogates (after ED) and code points past U+10FFFF
// (after F4).
constexpr unsigned CONTINUATION_LAST = 0xBFU;
constexpr unsigned LEAD_OF_2_FIRST = 0xC2U;  // C0 and C1 only start overlong forms
constexpr unsigned E0_SECOND_FIRST = 0xA0U;
constexpr unsigned ED = 0xEDU;
constexpr unsigned ED_SECOND_LAST = 0x9FU;
constexpr unsigned F0_SECOND_FIRST = 0x90U;
constexpr unsigned F4 = 0xF4U;
constexpr unsigned F4_SECOND_LAST = 0x8FU;

// Characters that are escaped although well-formed: the C1 controls, and the invisible ones
// that make a terminal line read differently from its bytes.
struct Range {
  char32_t first;
  char32_t last;
};
constexpr Range HIDDEN[] = {
    {0x80, 0x9F},      // C1 controls
    {0x200B, 0x200F},  // zero-width space, non-joiner and joiner; left-to-right, right-to-left mark
    {0x202A, 0x202E},  // embeddings and overrides
    {0x2066, 0x2069},  // isolates
    {0xFEFF, 0xFEFF},  // byte-order mark, zero-width no-break space
};

constexpr char DEL = 0x7F;

bool isContinuation(unsigned char byte) { return (byte & CONTINUATION_MASK) == CONTINUATION; }

bool inRange(unsigned byte, unsigned first, unsigned last) { return byte >= first && byte <= last; }

// Returns the length of the well-formed UTF-8 character of two to four bytes at the start of
// `text` and sets `code` to it; returns 0 when none starts there.
std::size_t decode(std::string_view text, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t size = 0;
  unsigned secondFirst = CONTINUATION;
  unsigned secondLast = CONTINUATION_LAST;
  if (inRange(lead, LEAD_OF_2_FIRST, LEAD_OF_3 - 1)) {
    size = 2;
  } else if (inRange(lead, LEAD_OF_3, LEAD_OF_4 - 1)) {
    size = 3;
    secondFirst = lead == LEAD_OF_3 ? E0_SECOND_FIRST : secondFirst;
    secondLast = lead == ED ? ED_SECOND_LAST : secondLast;
  } else if (inRange(lead, LEAD_OF_4, F4)) {
    size = 4;
    secondFirst = lead == LEAD_OF_4 ? F0_SECOND_FIRST : secondFirst;
    secondLast = lead == F4 ? F4_SECOND_LAST : secondLast;
  }
  if (size == 0 || text.size() < size ||
      !inRange(static_cast<unsigned char>(text[1]), secondFirst, secondLast)) {
    return 0;
  }
  code = lead & (PAYLOAD_MASK >> (size - 1));
  for (std::size_t i = 1; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte)) {
      return 0;
    }
    code = (code << PAYLOAD_BITS) | (byte & PAYLOAD_MASK);
  }
  return size;
}

bool isHidden(char32_t code) {
  for (const Range& range : HIDDEN) {
    if (code >= range.first && code <= range.last) {
      return true;
    }
  }
  return false;
}

void writeEscaped(std::ostream& out, unsigned char byte) {
  static constexpr char hex[] = "0123456789abcdef";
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

}  // namespace

std::ostream& startWarning(std::ostream& out, std::int64_t line) {
  return out << PROGRAM_NAME << ": " << DATA_FILE << ':' << line << ": ";
}

std::ostream& startWarning(std::ostream& out) {
  return out << PROGRAM_NAME << ": " << DATA_FILE << ": ";
}

void writeQuoted(std::ostream& out, std::string_view text, bool cut) {
  if (cut) {
    text = text.substr(0, utf8Boundary(text.data(), text.size()));
  }
  out << '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t size = 1;
    bool plain = byte >= ' ' && byte < DEL && byte != '"' && byte != '\\';
    char32_t code = 0;
    if (const std::size_t length = byte >= LEAD_OF_2 ? decode(text.substr(i), code) : 0;
        length > 0) {
      size = length;
      plain = !isHidden(code);
    }
    if (plain) {
      out << text.substr(i, size);
    } else {
      for (std::size_t k = i; k < i + size; ++k) {
        writeEscaped(out, static_cast<unsigned char>(text[k]));
      }
    }
    i += size;
  }
  out << '"' << (cut ? "..." : "");
}

std::size_t utf8Boundary(const char* text, std::size_t length) {
  if (length == 0) {
    return 0;
  }
  std::size_t start = length - 1;
  for (int back = 0;
       start > 0 && back < 3 && isContinuation(static_cast<unsigned char>(text[start])); ++back) {
    --start;
  }
  const auto lead = static_cast<unsigned char>(text[start]);
  const std::size_t size = lead >= LEAD_OF_4   ? 4
                           : lead >= LEAD_OF_3 ? 3
                           : lead >= LEAD_OF_2 ? 2
                                               : 1;
  return start + size > length ? start : length;
}
