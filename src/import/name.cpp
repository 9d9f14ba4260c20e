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

// What becomes of an ASCII byte of a name.
enum class AsciiKind : unsigned char { kept, space, hidden, quote };

// Returns the kind of each ASCII byte, told by the same tests as every other character.
const std::array<AsciiKind, ASCII_BYTES>& asciiKinds() {
  static const std::array<AsciiKind, ASCII_BYTES> kinds = [] {
    std::array<AsciiKind, ASCII_BYTES> table{};
    for (char32_t code = 0; code < table.size(); ++code) {
      const auto c = static_cast<char>(code);
      table[code] = isLineSpace(c) || isSpaceCharacter(code) ? AsciiKind::space
                    : isHidden(code)                         ? AsciiKind::hidden
                    : isQuote(code)                          ? AsciiKind::quote
                                                             : AsciiKind::kept;
    }
    return table;
  }();
  return kinds;
}

constexpr std::size_t BYTE_VALUES = 256;

// Returns true for each byte that a name keeps as it is, without decoding: the ASCII bytes of
// AsciiKind::kept.
const std::array<bool, BYTE_VALUES>& keptBytes() {
  static const std::array<bool, BYTE_VALUES> kept = [] {
    std::array<bool, BYTE_VALUES> table{};
    for (std::size_t byte = 0; byte < ASCII_BYTES; ++byte) {
      table[byte] = asciiKinds()[byte] == AsciiKind::kept;
    }
    return table;
  }();
  return kept;
}

// Takes the ASCII bytes at the start of `field` into `text`, without decoding them.
void takeAscii(std::string_view& field, std::string& text, ChangeSet& changes) {
  const std::array<AsciiKind, ASCII_BYTES>& kinds = asciiKinds();
  while (!field.empty() && isAscii(field[0])) {
    std::size_t kept = 0;
    while (kept < field.size() && isAscii(field[kept]) &&
           kinds[static_cast<unsigned char>(field[kept])] == AsciiKind::kept) {
      ++kept;
    }
    text.append(field.data(), kept);
    field.remove_prefix(kept);
    if (field.empty() || !isAscii(field[0])) {
      break;
    }
    switch (kinds[static_cast<unsigned char>(field[0])]) {
      case AsciiKind::kept:
        break;
      case AsciiKind::space:
        text += ' ';
        break;
      case AsciiKind::hidden:
        changes |= name_change::hiddenRemoved;
        break;
      case AsciiKind::quote:
        changes |= name_change::quotesRemoved;
        break;
    }
    field.remove_prefix(1);
  }
}

// Cuts a name longer than MAX_NAME_BYTES there, never inside a character, and drops the '_'
// it then ends with.
void cutName(Name& name) {
  // No character runs across an ASCII byte: the cut is there.
  const bool asciiAtCut = isAscii(name.text[MAX_NAME_BYTES]);
  name.text.resize(asciiAtCut ? MAX_NAME_BYTES : cutLength(name.text, MAX_NAME_BYTES));
  while (!name.text.empty() && name.text.back() == '_') {
    name.text.pop_back();
  }
  name.changes |= name_change::nameShortened;
}

// Makes `name` of `field` and returns true when `field` is ASCII that cleaning changes only by
// making each space '_', and cutting it as cleanName does: bytes that are kept as they are,
// single spaces between them and no footnote mark at the end. Returns false otherwise, `name`
// then holding what it was made of so far.
bool makePlainAscii(std::string_view field, Name& name) {
  if (field.empty() || field.back() == '*' || field.back() == ']' || field.back() == ' ') {
    return false;
  }
  const std::array<bool, BYTE_VALUES>& kept = keptBytes();
  name.text.clear();  // its memory kept, the field appended into it
  name.text.append(field);
  bool afterSpace = true;  // as if a space came before: none may come first
  ChangeSet changes = 0;
  for (char& c : name.text) {
    if (kept[static_cast<unsigned char>(c)]) {
      afterSpace = false;
      continue;
    }
    if (c != ' ' || afterSpace) {
      return false;
    }
    c = '_';
    changes = name_change::spacesJoined;
    afterSpace = true;
  }
  name.changes = changes;
  if (name.text.size() > MAX_NAME_BYTES) {
    cutName(name);
  }
  return true;
}

// Returns `field` with control and invisible characters, bad bytes and quotes removed, and
// whitespace controls and other scripts' spaces made ' '. Only what is not ASCII is decoded.
std::string visibleText(std::string_view field, ChangeSet& changes) {
  std::string text;
  text.reserve(field.size());
  for (takeAscii(field, text, changes); !field.empty(); takeAscii(field, text, changes)) {
    const Character c = decodeCharacter(field);
    const std::size_t length = c.length == 0 ? 1 : c.length;
    if (c.length > 0 && isSpaceCharacter(c.code)) {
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

// Returns `text` with each run of spaces made one '_', but for spaces at its end, which go.
std::string joinWords(std::string_view text, ChangeSet& changes) {
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t space = text.find(' '); space != std::string_view::npos;
       space = text.find(' ')) {
    joined.append(text.substr(0, space));
    text.remove_prefix(std::min(text.find_first_not_of(' ', space), text.size()));
    if (!text.empty()) {
      joined += '_';
      changes |= name_change::spacesJoined;
    }
  }
  joined.append(text);
  return joined;
}

}  // namespace

Name cleanName(std::string_view field) {
  Name name{{}, 0};
  cleanName(field, name);
  return name;
}

void cleanName(std::string_view field, Name& name) {
  if (makePlainAscii(field, name)) {
    return;
  }
  name.text.clear();
  name.changes = 0;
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
    cutName(name);
  }
}

}  // namespace density_report::importer
