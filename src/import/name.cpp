// SPDX-License-Identifier: MIT
// Making a country's name one word for the data file.
#include "name.h"

#include <algorithm>
#include <array>

#include "text.h"
#include "utf8.h"

namespace density_report::importer {

namespace {

bool isQuote(char32_t code) {
  static constexpr std::array<char32_t, 3> quotes = {U'"', 0x201C, 0x201D};  // also “ and ”
  return std::find(quotes.begin(), quotes.end(), code) != quotes.end();
}

bool isLineSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns `field` with control and invisible characters, bad bytes and quotes removed, and
// whitespace controls and other scripts' spaces made ' '.
std::string visibleText(std::string_view field, ChangeSet& changes) {
  std::string text;
  while (!field.empty()) {
    const Character c = decodeCharacter(field);
    const std::size_t length = c.length == 0 ? 1 : c.length;
    if (isLineSpace(field[0]) || (c.length > 0 && isSpaceCharacter(c.code))) {
      text += ' ';
    } else if (c.length == 0 || hiddenLength(field) > 0) {
      changes |= name_change::hiddenRemoved;
    } else if (isQuote(c.code)) {
      changes |= name_change::quotesRemoved;
    } else {
      text.append(field.substr(0, length));
    }
    field.remove_prefix(length);
  }
  return text;
}

// Returns `text` with each run of spaces made one '_'.
std::string joinWords(std::string_view text, ChangeSet& changes) {
  std::string joined;
  bool inSpaces = false;
  for (const char c : text) {
    if (c == ' ') {
      inSpaces = true;
      continue;
    }
    if (inSpaces) {
      joined += '_';
      changes |= name_change::spacesJoined;
      inSpaces = false;
    }
    joined += c;
  }
  return joined;
}

}  // namespace

Name cleanName(std::string_view field) {
  Name name{{}, 0};
  const std::string visible = visibleText(field, name.changes);
  std::string_view text = trimSpaces(visible);
  if (!text.empty() && text.size() < visible.size()) {
    name.changes |= name_change::spacesTrimmed;
  }
  for (std::size_t mark = footnoteLength(text); mark > 0; mark = footnoteLength(text)) {
    text = trimSpaces(text.substr(0, text.size() - mark));
    name.changes |= name_change::footnoteCut;
  }
  name.text = joinWords(text, name.changes);
  if (name.text.size() > MAX_NAME_BYTES) {
    name.text.resize(cutLength(name.text, MAX_NAME_BYTES));
    while (!name.text.empty() && name.text.back() == '_') {
      name.text.pop_back();
    }
    name.changes |= name_change::nameShortened;
  }
  return name;
}

}  // namespace density_report::importer
