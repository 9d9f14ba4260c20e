// SPDX-License-Identifier: MIT
// The mistakes that one line of the data file can show.
#include "mistake.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "byte_blocks.h"
#include "characters.h"
#include "utf8.h"

namespace density_report {

namespace {

constexpr int NO_COLUMN = 0;

bool isSignByte(char c) { return c == '+' || c == '-'; }

// Returns true when `text` begins with an optional sign and a digit 0-9.
bool startsWithNumber(std::string_view text) {
  const std::size_t start = !text.empty() && isSignByte(text[0]) ? 1 : 0;
  return text.size() > start && text[start] >= '0' && text[start] <= '9';
}

// Returns true when `text` is an optional sign and at least one digit 0-9, and nothing else.
bool isWhole(std::string_view text) {
  const std::size_t start = !text.empty() && isSignByte(text[0]) ? 1 : 0;
  if (text.size() == start) {
    return false;
  }
  for (std::size_t i = start; i < text.size(); ++i) {
    if (!isDigit(text[i])) {
      return false;
    }
  }
  return true;
}

bool isWholeWord(const LineWords& line, int index) {
  return index < line.kept && !line.words[index].cut && isWhole(wordOf(line, index));
}

// Returns true when `text` could be a country code: two or three capital letters.
bool isCode(std::string_view text) {
  if (text.size() < 2 || text.size() > 3) {
    return false;
  }
  for (const char c : text) {
    if (c < 'A' || c > 'Z') {
      return false;
    }
  }
  return true;
}

// Returns true for a byte of ASCII, which no foreign character begins with.
bool isAscii(char c) {
  constexpr unsigned char ASCII_END = 0x80;
  return static_cast<unsigned char>(c) < ASCII_END;
}

// Returns the first character of `line`'s words that is in one of the foreign kinds, as a finding.
// Every such character is beyond ASCII: ASCII bytes are passed without decoding.
Finding findForeignCharacter(const LineWords& line) {
  for (int i = 0; i < line.kept; ++i) {
    const std::string_view word = wordOf(line, i);
    for (std::size_t at = 0; at < word.size();) {
      if (isAscii(word[at])) {
        ++at;
        continue;
      }
      const Character character = decodeCharacter(word.substr(at));
      const std::size_t length = character.length == 0 ? 1 : character.length;
      const char32_t code = character.length == 0 ? 0 : character.code;
      if (digitZeroOf(code) != 0) {
        return {Mistake::otherDigits, i, digitZeroOf(code), {}};
      }
      if (isOtherMinus(code) && at + length < word.size() && isDigit(word[at + length])) {
        return {Mistake::otherMinus, i, code, {}};
      }
      if (isOtherSpace(code)) {
        return {Mistake::otherSpace, i, code, {}};
      }
      at += length;
    }
  }
  return {};
}

// Returns true when `text` holds one of `bytes`.
bool holdsAny(std::string_view text, std::string_view bytes) {
  return text.find_first_of(bytes) != std::string_view::npos;
}

bool anyWordHolds(const LineWords& line, std::string_view bytes) {
  for (int i = 0; i < line.kept; ++i) {
    if (holdsAny(wordOf(line, i), bytes)) {
      return true;
    }
  }
  return false;
}

// Returns true when a word of `line` starts with a number, or some piece of its words, split also
// at commas, semicolons, bars and quotes, is a whole number.
bool holdsWholeNumber(const LineWords& line) {
  for (int i = 0; i < line.kept; ++i) {
    std::string_view word = wordOf(line, i);
    const std::size_t digit = isSignByte(word[0]) ? 1 : 0;
    if (word.size() > digit && isDigit(word[digit])) {
      return true;
    }
    while (!word.empty()) {
      const std::size_t end = word.find_first_of(",;|\"");
      if (isWhole(word.substr(0, end))) {
        return true;
      }
      word.remove_prefix(end == std::string_view::npos ? word.size() : end + 1);
    }
  }
  return false;
}

// Returns true when `line` reads as a header or a title: no number in it, or, in a line of three
// words or more, one word that starts with a number, such as a year, but not as a record's
// population; never one word alone that is longer than is kept of it.
bool isHeading(const LineWords& line) {
  if (line.total == 1 && line.words[0].cut) {
    return false;  // one word longer than is kept of it: such as CSV whose commas are past it
  }
  if (!holdsWholeNumber(line)) {
    return true;
  }
  int numbers = 0;
  int at = 0;
  for (int i = 0; i < line.kept; ++i) {
    const std::string_view word = wordOf(line, i);
    const std::size_t digit = isSignByte(word[0]) ? 1 : 0;
    if (word.size() > digit && isDigit(word[digit])) {
      ++numbers;
      at = i;
    }
  }
  return numbers == 1 && at != 1 && line.total >= 3 && line.total == line.kept;
}

// Returns true when `text` is one word split by commas or semicolons into a name and two whole
// numbers.
bool isSeparatedRecord(std::string_view text) {
  const std::size_t first = text.find_first_of(",;");
  const std::size_t second = text.find_first_of(",;", first + 1);
  if (first == 0 || second == std::string_view::npos) {
    return false;
  }
  return isWhole(text.substr(first + 1, second - first - 1)) && isWhole(text.substr(second + 1));
}

// Returns true when `word` names a column: it starts with one of `stems`, in any case.
bool namesColumn(std::string_view word, std::initializer_list<std::string_view> stems) {
  for (const std::string_view stem : stems) {
    if (word.size() < stem.size()) {
      continue;
    }
    bool same = true;
    for (std::size_t i = 0; i < stem.size() && same; ++i) {
      const char c =
          word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
      same = c == stem[i];  // stems are lower-case letters
    }
    if (same) {
      return true;
    }
  }
  return false;
}

// Returns a header's finding: headerReordered when its words name the columns of the name, the
// population and the area in another order than that one.
Finding findHeaderOrder(const LineWords& line) {
  Finding finding{Mistake::header, 0, 0, {NO_COLUMN, NO_COLUMN, NO_COLUMN}};
  int column = 0;
  for (int i = 0; i < line.kept; ++i) {
    const std::string_view word = wordOf(line, i);
    int* const slot = namesColumn(word, {"pop", "inhabitants", "people"})      ? &finding.columns[1]
                      : namesColumn(word, {"area", "surface", "size", "land"}) ? &finding.columns[2]
                      : namesColumn(word, {"country", "name", "nation", "state"})
                          ? &finding.columns[0]
                          : nullptr;
    if (word[0] == '(' || word[0] == '[') {
      continue;  // a unit, such as "(km2)", belongs to the word before it
    }
    ++column;
    if (slot != nullptr && *slot == NO_COLUMN) {
      *slot = column;
    }
  }
  const int* const at = finding.columns;
  if (at[1] != NO_COLUMN && at[2] != NO_COLUMN && at[0] != NO_COLUMN &&
      !(at[0] < at[1] && at[1] < at[2]) && column == 3) {
    finding.mistake = Mistake::headerReordered;
  }
  return finding;
}

// Returns what a line of plain whitespace-separated words shows by its shape.
Finding findShape(const LineWords& line) {
  const int n = line.total;
  if (n > line.kept) {
    return {Mistake::other, 0, 0, {}};
  }
  const bool lastTwoWhole = n >= 2 && isWholeWord(line, n - 1) && isWholeWord(line, n - 2);
  if (n == 2) {
    if (isWholeWord(line, 0)) {
      return {lastTwoWhole ? Mistake::nameMissing : Mistake::other, 0, 0, {}};
    }
    if (!isWholeWord(line, 1)) {
      return {Mistake::other, 0, 0, {}};
    }
    // A population that does not fit is said as such, before the area that is missing.
    if (!isRecordNumber(wordOf(line, 1))) {
      return {Mistake::outOfRange, 1, 0, {}};
    }
    return {Mistake::areaMissing, 0, 0, {}};
  }
  if (n >= 3 && !isWholeWord(line, 0) && isWholeWord(line, 1) && isWholeWord(line, 2)) {
    if (n > 3) {
      return {wordOf(line, 3)[0] == '#' ? Mistake::comment : Mistake::fieldTooMany, 3, 0, {}};
    }
    for (int i = 1; i < 3; ++i) {
      if (!isRecordNumber(wordOf(line, i))) {
        return {Mistake::outOfRange, i, 0, {}};
      }
    }
    return {};
  }
  if (n >= 4 && lastTwoWhole) {
    if (n == 4 && (isWholeWord(line, 0) || isCode(wordOf(line, 0))) && !isWholeWord(line, 1)) {
      return {Mistake::rankOrCode, 0, 0, {}};
    }
    bool middleWhole = false;
    for (int i = 0; i < n - 2; ++i) {
      middleWhole = middleWhole || isWholeWord(line, i);
    }
    if (!middleWhole) {
      return {Mistake::spacedName, 0, 0, {}};
    }
  }
  if (n == 3 && !isWholeWord(line, 0) && startsWithNumber(wordOf(line, 1)) &&
      startsWithNumber(wordOf(line, 2))) {
    return {Mistake::gluedNumber, isWholeWord(line, 1) ? 2 : 1, 0, {}};
  }
  return {Mistake::other, 0, 0, {}};
}

}  // namespace

bool isGroupedNumber(std::string_view text) {
  std::size_t at = !text.empty() && isSignByte(text[0]) ? 1 : 0;
  const std::size_t lead = at;
  while (at < text.size() && isDigit(text[at]) && at - lead < 3) {
    ++at;
  }
  if (at == lead || at == text.size()) {
    return false;
  }
  while (at < text.size()) {
    const Character separator = decodeCharacter(text.substr(at));
    const bool ascii = text[at] == ',' || text[at] == '.' || text[at] == '\'';
    if (!ascii && (separator.length == 0 || !isOtherSpace(separator.code))) {
      return false;
    }
    at += ascii ? 1 : separator.length;
    for (const std::size_t end = at + 3; at < end; ++at) {
      if (at >= text.size() || !isDigit(text[at])) {
        return false;
      }
    }
  }
  return true;
}

void addWord(LineWords& line, const Excerpt& word) {
  if (line.kept < MOST_WORDS_KEPT) {
    line.words[line.kept++] = word;
  }
  ++line.total;
}

std::string_view wordOf(const LineWords& line, int index) { return textOf(line.words[index]); }

bool isRecordNumber(std::string_view text) {
  if (!isWhole(text)) {
    return false;
  }
  const bool negative = text[0] == '-';
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
  std::int64_t magnitude = 0;
  for (const char c : text.substr(isSignByte(text[0]) ? 1 : 0)) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) {
      return false;
    }
  }
  return true;
}

namespace {

// Returns true when the words of `line`, joined without the spaces between them, are a name and
// two whole numbers split by commas or semicolons, such as "Albania, 2866376, 28748".
bool isSeparatedLine(const LineWords& line) {
  std::string joined;
  for (int i = 0; i < line.total; ++i) {
    if (i >= line.kept || line.words[i].cut) {
      return false;
    }
    joined += wordOf(line, i);
  }
  return isSeparatedRecord(joined);
}

}  // namespace

namespace {

// Bytes of a number of one to nine digits, which fits in 32 bits.
constexpr int MOST_SHORT_DIGITS = 9;

// Returns true when `word` is one to MOST_SHORT_DIGITS digits 0-9.
bool isShortNumber(const Excerpt& word) {
  if (word.length == 0 || word.length > MOST_SHORT_DIGITS) {
    return false;
  }
#if DENSITY_REPORT_BLOCKS
  // The excerpt's first block holds the digits; its bytes past them are not looked at.
  const unsigned held = firstBytes(word.length);
  return (maskOf(bytesWithin(loadBlock(word.text), '0', '9' - '0' + 1)) & held) == held;
#else
  const std::string_view text = textOf(word);
  return std::all_of(text.begin(), text.end(), [](char c) { return isDigit(c); });
#endif
}

// Returns true when `name` holds only ASCII and no quote.
bool isPlainName(const Excerpt& name) {
#if DENSITY_REPORT_BLOCKS
  if (name.length <= BLOCK_BYTES) {
    const Block block = loadBlock(name.text);
    return (maskOf(_mm_or_si128(block, bytesEqual(block, '"'))) & firstBytes(name.length)) == 0;
  }
#endif
  const std::string_view text = textOf(name);
  return std::none_of(text.begin(), text.end(), [](char c) { return !isAscii(c) || c == '"'; });
}

}  // namespace

bool isPlainRecord(const LineWords& line) {
  if (line.total != 3 || line.words[0].cut) {
    return false;
  }
  const char lead = line.words[0].text[0];
  if (lead == '|' || lead == '#' || isSignByte(lead) || isDigit(lead)) {
    return false;
  }
  return isPlainName(line.words[0]) && isShortNumber(line.words[1]) && isShortNumber(line.words[2]);
}

Finding findMistake(const LineWords& line, bool beforeRecords) {
  if (isPlainRecord(line)) {
    return {};
  }
  const std::string_view first = wordOf(line, 0);
  if (first[0] == '|') {
    return {Mistake::markdown, 0, 0, {}};
  }
  if (first[0] == '#') {
    return {Mistake::comment, 0, 0, {}};
  }
  const Finding foreign = findForeignCharacter(line);
  if (foreign.mistake != Mistake::none) {
    return foreign;
  }
  if (beforeRecords && isHeading(line)) {
    return findHeaderOrder(line);
  }
  for (int i = 1; i < line.kept; ++i) {
    if (isGroupedNumber(wordOf(line, i))) {
      const Finding space = findForeignCharacter(line);
      return space.mistake == Mistake::otherSpace ? space
                                                  : Finding{Mistake::groupedDigits, i, 0, {}};
    }
  }
  const bool quoted = anyWordHolds(line, "\"");
  // A record's shape, whatever commas its words hold, is told by its shape.
  const bool spaced = line.total >= 3 && isWholeWord(line, 1) && isWholeWord(line, 2);
  if (!spaced && anyWordHolds(line, ",;")) {
    const bool simple = !quoted && isSeparatedLine(line);
    return {simple ? Mistake::separators : Mistake::quotedFields, 0, 0, {}};
  }
  if (first[0] == '"') {
    return {line.total == 3 ? Mistake::quotes : Mistake::quotedFields, 0, 0, {}};
  }
  return findShape(line);
}

}  // namespace density_report
