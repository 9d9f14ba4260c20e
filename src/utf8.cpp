// SPDX-License-Identifier: MIT
// UTF-8 rules, driven by a table of lead bytes.
#include "utf8.h"

namespace {

// Each range of lead bytes, how many continuation bytes follow it, the range of the first of
// them (narrower after E0, ED, F0 and F4, which rules out overlong forms, surrogates and code
// points past U+10FFFF), and the payload bits of the lead byte.
struct Lead {
  unsigned char first;
  unsigned char last;
  std::size_t follow;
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

// Ranges of code points, for the invisible characters.
struct Range {
  char32_t first;
  char32_t last;
};
constexpr Range INVISIBLE[] = {
    {0x80, 0x9F},      // C1 controls
    {0x200B, 0x200F},  // zero-width space, non-joiner and joiner; left-to-right, right-to-left mark
    {0x202A, 0x202E},  // embeddings and overrides
    {0x2066, 0x2069},  // isolates
    {0xFEFF, 0xFEFF},  // byte-order mark, zero-width no-break space
};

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
  return {lead->follow + 1, code};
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

bool isWellFormed(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = decodeCharacter(text.substr(at)).length;
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

bool isInvisible(char32_t code) {
  for (const Range& range : INVISIBLE) {
    if (code >= range.first && code <= range.last) {
      return true;
    }
  }
  return false;
}
