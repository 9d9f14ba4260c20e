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

// Returns the length of the space character that ends `text`, or 0.
std::size_t trailingSpaceLength(std::string_view text) {
  for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
    const Character c = decodeCharacter(text.substr(text.size() - length));
    if (c.length == length) {
      return isSpaceCharacter(c.code) ? length : 0;
    }
  }
  return 0;
}

}  // namespace

bool isSpaceCharacter(char32_t code) { return code == U'\t' || code == U' ' || isOtherSpace(code); }

std::string_view trimSpaces(std::string_view text) {
  for (;;) {
    const Character c = decodeCharacter(text);
    if (c.length == 0 || !isSpaceCharacter(c.code)) {
      break;
    }
    text.remove_prefix(c.length);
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
