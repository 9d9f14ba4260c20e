// SPDX-License-Identifier: MIT
// Spaces and footnote marks in UTF-8 text.
#include "text.h"

#include <algorithm>
#include <array>

#include "characters.h"
#include "utf8.h"

namespace density_report::importer {

namespace {

// The longest bracketed footnote mark, "[note 12]" and the like.
constexpr std::size_t MAX_BRACKETED_MARK = 16;

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Returns true for an ASCII byte that is a space: no other space is ASCII.
bool isAsciiSpace(unsigned char byte) { return byte == '\t' || byte == ' '; }

// Returns the length of the space character that starts `text`, or 0; an ASCII byte is not
// decoded.
std::size_t leadingSpaceLength(std::string_view text) {
  if (!text.empty() && isAscii(text[0])) {
    return isAsciiSpace(static_cast<unsigned char>(text[0])) ? 1 : 0;
  }
  const Character c = decodeCharacter(text);
  return c.length > 0 && isSpaceCharacter(c.code) ? c.length : 0;
}

// Returns the length of the space character that ends `text`, or 0.
std::size_t trailingSpaceLength(std::string_view text) {
  if (!text.empty() && isAscii(text.back())) {
    return isAsciiSpace(static_cast<unsigned char>(text.back())) ? 1 : 0;
  }
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const Character c = decodeCharacter(text.substr(text.size() - length));
    if (c.length == length) {
      return isSpaceCharacter(c.code) ? length : 0;
    }
  }
  return 0;
}

}  // namespace

bool isSpaceCharacter(char32_t code) {
  return code < ASCII_BYTES ? isAsciiSpace(static_cast<unsigned char>(code)) : isOtherSpace(code);
}

std::string_view trimSpaces(std::string_view text) {
  const auto isAsciiWord = [](char c) {
    return isAscii(c) && !isAsciiSpace(static_cast<unsigned char>(c));
  };
  if (!text.empty() && isAsciiWord(text.front()) && isAsciiWord(text.back())) {
    return text;  // no space at either end
  }
  for (std::size_t length = leadingSpaceLength(text); length > 0;
       length = leadingSpaceLength(text)) {
    text.remove_prefix(length);
  }
  for (std::size_t length = trailingSpaceLength(text); length > 0;
       length = trailingSpaceLength(text)) {
    text.remove_suffix(length);
  }
  return text;
}

std::size_t footnoteLength(std::string_view text) {
  static constexpr std::array<std::string_view, 3> marks = {"*", "\u2020", "\u2021"};
  for (const std::string_view mark : marks) {
    if (endsWith(text, mark)) {
      return mark.size();
    }
  }
  if (!endsWith(text, "]")) {
    return 0;
  }
  const std::size_t open = text.rfind('[');
  if (open == std::string_view::npos || open == 0 || text.size() - open > MAX_BRACKETED_MARK) {
    return 0;
  }
  return text.size() - open;
}

}  // namespace density_report::importer
