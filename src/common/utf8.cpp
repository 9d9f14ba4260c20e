// SPDX-License-Identifier: MIT
// UTF-8 rules, driven by a table of lead bytes and a table of hidden characters, and how UTF-16
// text is told.
#include "utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace density_report {

namespace {

// Each range of lead bytes, how many continuation bytes follow it, the range of the first of
// them (narrower after E0, ED, F0 and F4, which rules out overlong forms, surrogates and code
// points past U+10FFFF), and the payload bits of the lead byte.
struct Lead {
  unsigned char first;
  unsigned char last;
  unsigned char follow;
  unsigned char low;
  unsigned char high;
  unsigned char payload;
};
constexpr Lead LEADS[] = {
    {0x00, 0x7F, 0, 0x00, 0x00, 0x7F}, {0xC2, 0xDF, 1, 0x80, 0xBF, 0x1F},
    {0xE0, 0xE0, 2, 0xA0, 0xBF, 0x0F}, {0xE1, 0xEC, 2, 0x80, 0xBF, 0x0F},
    {0xED, 0xED, 2, 0x80, 0x9F, 0x0F}, {0xEE, 0xEF, 2, 0x80, 0xBF, 0x0F},
    {0xF0, 0xF0, 3, 0x90, 0xBF, 0x07}, {0xF1, 0xF3, 3, 0x80, 0xBF, 0x07},
    {0xF4, 0xF4, 3, 0x80, 0x8F, 0x07},
};

// The bytes below it are ASCII characters, each a byte of its own.
constexpr unsigned char ASCII_END = 0x80;

// Printable ASCII, the space to the tilde: no such character is hidden.
constexpr unsigned char PRINTABLE_FIRST = ' ';
constexpr unsigned char PRINTABLE_LAST = '~';

// Every continuation byte but the first after a lead is 10xxxxxx, and carries six bits.
constexpr unsigned char CONTINUATION_LOW = 0x80;
constexpr unsigned char CONTINUATION_HIGH = 0xBF;
constexpr unsigned PAYLOAD_BITS = 6;
constexpr unsigned char CONTINUATION_PAYLOAD = 0x3F;

const Lead* findLead(unsigned char byte) {
  for (const Lead& lead : LEADS) {
    if (byte >= lead.first && byte <= lead.last) {
      return &lead;
    }
  }
  return nullptr;
}

// Ranges of code points, first to last, in ascending order.
struct Range {
  char32_t first;
  char32_t last;
};
constexpr Range HIDDEN[] = {
#include "hidden_table.inc"
};

// The two byte-order marks of UTF-16, in file order.
constexpr char LITTLE_ENDIAN_MARK[] = "\xFF\xFE";
constexpr char BIG_ENDIAN_MARK[] = "\xFE\xFF";

// Returns true when `line` has at least one byte that is not NUL, and a NUL at every other byte
// from `first` on.
bool hasNulsFrom(std::string_view line, std::size_t first) {
  bool other = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i % 2 != first) {
      other = other || line[i] != '\0';
    } else if (line[i] != '\0') {
      return false;
    }
  }
  return other;
}

}  // namespace

Character decodeCharacter(std::string_view text) {
  const Lead* lead = text.empty() ? nullptr : findLead(static_cast<unsigned char>(text[0]));
  if (lead == nullptr || text.size() <= lead->follow) {
    return {0, 0};
  }
  char32_t code = static_cast<unsigned char>(text[0]) & lead->payload;
  for (std::size_t i = 1; i <= lead->follow; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const unsigned char low = i == 1 ? lead->low : CONTINUATION_LOW;
    const unsigned char high = i == 1 ? lead->high : CONTINUATION_HIGH;
    if (byte < low || byte > high) {
      return {0, 0};
    }
    code = (code << PAYLOAD_BITS) | (byte & CONTINUATION_PAYLOAD);
  }
  return {static_cast<std::size_t>(lead->follow) + 1, code};
}

std::size_t cutLength(std::string_view text, std::size_t limit) {
  std::size_t at = 0;
  while (at < limit) {
    const std::size_t length = decodeCharacter(text.substr(at)).length;
    if (at + length > limit) {
      return at;
    }
    at += length == 0 ? 1 : length;
  }
  return limit;
}

namespace {

// Returns true when the bytes of `Word` at `at` are all ASCII, or all printable ASCII when
// `printable`: a byte below a space borrows into its top bit, a DEL, one more, reaches it, and
// no byte of ASCII carries into the next one.
template <typename Word>
bool isPlainWord(const char* at, bool printable) {
  constexpr Word EACH_BYTE = static_cast<Word>(0x0101010101010101U);
  constexpr Word TOP_BITS = static_cast<Word>(0x8080808080808080U);
  Word bytes = 0;
  std::memcpy(&bytes, at, sizeof bytes);
  const Word below = (bytes - PRINTABLE_FIRST * EACH_BYTE) & ~bytes;
  const Word marks = printable ? bytes | below | (bytes + EACH_BYTE) : bytes;
  return (marks & TOP_BITS) == 0;
}

// Returns the bytes at the start of `text` that are ASCII, or printable ASCII when `printable`,
// looked at eight at a time and the last eight, or four, overlapping those before; the bytes
// after them may be such too.
std::size_t plainLead(std::string_view text, bool printable) {
  const std::size_t size = text.size();
  if (size < sizeof(std::uint64_t)) {
    const bool four = size >= sizeof(std::uint32_t) &&
                      isPlainWord<std::uint32_t>(text.data(), printable) &&
                      isPlainWord<std::uint32_t>(text.data() + size - 4, printable);
    return four ? size : 0;
  }
  std::size_t at = 0;
  for (; size - at > sizeof(std::uint64_t); at += sizeof(std::uint64_t)) {
    if (!isPlainWord<std::uint64_t>(text.data() + at, printable)) {
      return at;
    }
  }
  return isPlainWord<std::uint64_t>(text.data() + size - sizeof(std::uint64_t), printable) ? size
                                                                                           : at;
}

}  // namespace

bool isWellFormed(std::string_view text) {
  for (std::size_t at = plainLead(text, false); at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < ASCII_END) {
      ++at;  // ASCII, the common byte of a name, needs no decoding
      continue;
    }
    const std::size_t length = decodeCharacter(text.substr(at)).length;
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

bool isPrintableAscii(std::string_view text) {
  for (std::size_t at = plainLead(text, true); at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < PRINTABLE_FIRST || byte > PRINTABLE_LAST) {
      return false;
    }
  }
  return true;
}

bool isHidden(char32_t code) {
  const Range* const after =
      std::upper_bound(std::begin(HIDDEN), std::end(HIDDEN), code,
                       [](char32_t value, const Range& range) { return value < range.first; });
  return after != std::begin(HIDDEN) && code <= (after - 1)->last;
}

std::size_t hiddenLength(std::string_view text) {
  const Character character = decodeCharacter(text);
  return character.length > 0 && isHidden(character.code) ? character.length : 0;
}

bool holdsHidden(std::string_view text) {
  for (std::size_t at = plainLead(text, true); at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= PRINTABLE_FIRST && byte <= PRINTABLE_LAST) {
      continue;  // printable ASCII, the common byte of a name, is never hidden
    }
    if (hiddenLength(text.substr(at)) != 0) {
      return true;
    }
  }
  return false;
}

std::size_t maskHidden(char* text, std::size_t length) {
  std::size_t written = 0;
  for (std::size_t at = 0; at < length;) {
    const Character character = decodeCharacter({text + at, length - at});
    const std::size_t taken = character.length == 0 ? 1 : character.length;
    if (character.length == 0 || isHidden(character.code)) {
      text[written++] = '?';
    } else {
      std::memmove(text + written, text + at, taken);
      written += taken;
    }
    at += taken;
  }
  return written;
}

Utf16 findUtf16(std::string_view start) {
  const std::string_view mark = start.substr(0, 2);
  if (mark == LITTLE_ENDIAN_MARK) {
    return Utf16::littleEndian;
  }
  if (mark == BIG_ENDIAN_MARK) {
    return Utf16::bigEndian;
  }
  const std::string_view line = start.substr(0, start.find_first_of("\n\r"));
  if (line.size() < 2) {
    return Utf16::none;  // one byte has no other byte to be NUL
  }
  if (hasNulsFrom(line, 1)) {
    return Utf16::littleEndian;
  }
  return hasNulsFrom(line, 0) ? Utf16::bigEndian : Utf16::none;
}

}  // namespace density_report
