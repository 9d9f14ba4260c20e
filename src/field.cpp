// SPDX-License-Identifier: MIT
// The fields of a record: names and numbers, read from the cursor.
#include "field.h"

#include <algorithm>
#include <cstring>

#include "byte_blocks.h"
#include "utf8.h"

namespace density_report {

namespace {

// A word moved past, with its start.
struct Word {
  TextStart text;
  bool whole;                // the whole word is a whole number
  std::int64_t endlessPast;  // the bytes the word went on past, or 0 when it ended
};

bool isSign(int c) { return c == '+' || c == '-'; }

void addByte(TextStart& excerpt, int c) {
  const char byte = static_cast<char>(c);
  addText(excerpt, {&byte, 1}, false);
}

// Returns true when `text` is a whole number: a sign or a digit, then digits only, with at least
// one digit in all.
bool isWholeNumber(std::string_view text) {
  if (text.empty() || !(isSign(text[0]) || isDigit(text[0]))) {
    return false;
  }
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (!isDigit(text[i])) {
      return false;
    }
  }
  return text.size() > 1 || isDigit(text[0]);
}

// Returns true for a control byte that is no whitespace, as binary data holds.
bool isControlByte(unsigned char c) { return (c < ' ' && !isAsciiSpace(c)) || c == '\x7f'; }

// Returns true when `text` holds a control byte that is no whitespace, NUL included.
bool holdsControlByte(std::string_view text) {
  for (const char c : text) {
    if (isControlByte(static_cast<unsigned char>(c))) {
      return true;
    }
  }
  return false;
}

// Moves past the rest of a word of binary data, up to BINARY_WORD_BYTES bytes of it in all with
// the `taken` ones; returns the bytes it went on past, or 0 when it ended.
std::int64_t skipBinaryWord(Cursor& cursor, std::int64_t taken) {
  for (;;) {
    const std::string_view bytes = peekBuffered(cursor);
    std::size_t run = 0;
    if (bytes.empty()) {  // the end, or a buffer that keeps no bytes: one at a time
      if (!isWordByte(peekByte(cursor))) {
        return 0;
      }
      nextByte(cursor);
      run = 1;
    } else {
      while (run < bytes.size() && !isAsciiSpace(static_cast<unsigned char>(bytes[run]))) {
        ++run;
      }
      skipBuffered(cursor, run);
    }
    taken += static_cast<std::int64_t>(run);
    if (taken > BINARY_WORD_BYTES) {
      return BINARY_WORD_BYTES;
    }
    if (run < bytes.size()) {
      return 0;
    }
  }
}

// Moves past the current word, keeping its start. A word whose start holds a control byte is
// binary data, and is moved past up to BINARY_WORD_BYTES bytes only: past them it is endless.
Word takeWord(Cursor& cursor) {
  Word word{};
  takeExcerpt(cursor, word.text);
  word.whole = isWholeNumber(textOf(word.text));
  if (!word.text.cut) {
    return word;
  }
  if (holdsControlByte(textOf(word.text))) {
    word.endlessPast = skipBinaryWord(cursor, word.text.length);
    return word;
  }
  word.whole = word.whole && !isWordByte(skipDigits(cursor));
  skipWord(cursor);
  return word;
}

// The digits of a number, as read by readDigits.
struct Digits {
  std::int64_t magnitude;
  bool inRange;  // the magnitude stayed within the limit
  int next;      // the byte after the digits
};

// Moves past the digits at the cursor, as far as their magnitude stays within `limit`, adding
// them to `word`; the digit that takes it beyond is left at the cursor. The digits are taken
// from the buffer's bytes at hand, a run at a time, and one by one from a buffer that keeps none.
Digits readDigits(Cursor& cursor, TextStart& word, std::int64_t limit) {
  Digits digits{0, true, peekByte(cursor)};
  while (isDigit(digits.next)) {
    const std::string_view bytes = peekBuffered(cursor);
    if (bytes.empty()) {
      digits.magnitude = digits.magnitude * 10 + (digits.next - '0');
      if (digits.magnitude > limit) {
        digits.inRange = false;
        return digits;
      }
      addByte(word, digits.next);
      digits.next = nextByte(cursor);
      continue;
    }
    std::size_t taken = 0;
    for (; taken < bytes.size() && isDigit(bytes[taken]); ++taken) {
      const std::int64_t magnitude = digits.magnitude * 10 + (bytes[taken] - '0');
      if (magnitude > limit) {
        digits.inRange = false;
        break;
      }
      digits.magnitude = magnitude;
    }
    addText(word, bytes.substr(0, taken), false);
    skipBuffered(cursor, taken);
    if (!digits.inRange) {
      return digits;
    }
    digits.next = peekByte(cursor);
  }
  return digits;
}

#if DENSITY_REPORT_BLOCKS
// Returns the value of the `length` digits 0-9 at `at`, eight bytes of which are readable: the
// eight taken as one little-endian word (the target's order, where it has SSE2), the digits moved
// to its top bytes, past zeros that stand for leading ones, then summed in pairs, fours and
// eights by three multiplications.
// Requires: 1 <= length <= 8.
std::uint64_t valueOfDigits(const char* at, int length) {
  constexpr std::uint64_t LOW_NIBBLES = 0x0F0F0F0F0F0F0F0FU;
  constexpr std::uint64_t PAIRS = 0x00FF00FF00FF00FFU;
  constexpr std::uint64_t FOURS = 0x0000FFFF0000FFFFU;
  constexpr std::uint64_t TEN_AND_ONE = 10U * 0x100U + 1U;
  constexpr std::uint64_t HUNDRED_AND_ONE = 100U * 0x10000U + 1U;
  constexpr std::uint64_t TEN_THOUSAND_AND_ONE = 10000U * 0x100000000U + 1U;
  constexpr unsigned BYTE_BITS = 8;
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  const auto unused = static_cast<unsigned>(static_cast<int>(sizeof word) - length);
  word = (word & LOW_NIBBLES) << (BYTE_BITS * unused);
  word = (word * TEN_AND_ONE) >> BYTE_BITS;
  word = ((word & PAIRS) * HUNDRED_AND_ONE) >> (2 * BYTE_BITS);
  return ((word & FOURS) * TEN_THOUSAND_AND_ONE) >> (4 * BYTE_BITS);
}
#endif

// Reads a number of one to ten digits 0-9 that whitespace ends and that fits in 32 bits, the
// common field, into `field` when a block of bytes from it is at hand, and returns true: its
// digits are found and copied a block at once. Returns false, moving nowhere, for any other word,
// a larger number among them, which readNumber reads a run at a time.
bool readShortNumber(Cursor& cursor, NumberField& field) {
#if DENSITY_REPORT_BLOCKS
  constexpr int MOST_DIGITS = 10;  // INT32_MAX has ten
  const char* const at = GetArea::next(cursor.buffer);
  if (cursor.aheadAt != cursor.aheadEnd || GetArea::end(cursor.buffer) - at < BLOCK_BYTES) {
    return false;
  }
  const Block block = loadBlock(at);
  const unsigned others = ~maskOf(bytesWithin(block, '0', '9' - '0' + 1)) & WHOLE_BLOCK;
  const int length = others != 0 ? __builtin_ctz(others) : 0;
  if (length == 0 || length > MOST_DIGITS ||
      !isAsciiSpace(static_cast<unsigned char>(at[length]))) {
    return false;
  }
  // The digits before the last eight, of a number of nine or ten, are one or two more.
  constexpr int WORD_DIGITS = 8;
  constexpr std::uint64_t HUNDRED_MILLION = 100000000;
  const int head = std::max(length - WORD_DIGITS, 0);
  std::uint64_t value = valueOfDigits(at + head, length - head);
  if (head > 0) {
    // Each length given as a constant, so that each call is made inline for it.
    const std::uint64_t lead = head == 2 ? valueOfDigits(at, 2) : valueOfDigits(at, 1);
    value += lead * HUNDRED_MILLION;
  }
  if (value > INT32_MAX) {
    return false;
  }
  storeBlock(field.word.text, block);  // the bytes past its length are not part of it
  field.word.length = length;
  field.value = static_cast<std::int32_t>(value);
  field.outcome = Outcome::whole;
  GetArea::moveTo(cursor.buffer, at + length);
  return true;
#else
  static_cast<void>(cursor);
  static_cast<void>(field);
  return false;
#endif
}

}  // namespace

std::string_view shownName(const NameField& name) {
  return name.bytes.substr(0, name.bytes.find('\0'));
}

namespace {

// Copies the first `length` bytes of `text` into the first bytes of `slot` and fills the rest of
// its `size` with zeros: a name of a block or less into a slot of two blocks or more is written a
// block at a time where the target allows.
// Requires: length <= size, and `text` holds EXCERPT_SIZE bytes.
void fillSlot(char* slot, std::size_t size, const char* text, std::size_t length) {
#if DENSITY_REPORT_BLOCKS
  if (length <= BLOCK_BYTES && size >= 2 * BLOCK_BYTES) {
    // Ones over the first `length` bytes of a block: the window of these at 16 - length.
    static constexpr char ONES_THEN_ZEROS[2 * BLOCK_BYTES] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                              -1, -1, -1, -1, -1, -1, -1, -1};
    const Block kept = loadBlock(ONES_THEN_ZEROS + BLOCK_BYTES - length);
    storeBlock(slot, _mm_and_si128(loadBlock(text), kept));
    storeBlock(slot + BLOCK_BYTES, _mm_setzero_si128());
    if (size > 2 * BLOCK_BYTES) {
      std::memset(slot + 2 * BLOCK_BYTES, 0, size - 2 * BLOCK_BYTES);
    }
    return;
  }
#endif
  std::memcpy(slot, text, length);
  std::memset(slot + length, 0, size - length);
}

}  // namespace

NameField readName(Cursor& cursor, char* slot, std::size_t size) {
  const Word word = takeWord(cursor);
  const std::size_t limit = size - 1;
  const std::string_view text = textOf(word.text);
  const bool cut = word.text.cut || text.size() > limit;
  const std::size_t length = cut ? cutLength(text, limit) : text.size();
  fillSlot(slot, size, word.text.text, length);
  return {{slot, length}, cut, word.whole, word.text, word.endlessPast};
}

namespace {

// Reads the rest of a number field whose first byte, `c`, the cursor stands on, into `field`, as
// readNumber says. Kept out of line, so that the quick path of readNumber needs no stack frame.
[[gnu::noinline]] void readOtherNumber(Cursor& cursor, NumberField& field, int c) {
  field.outcome = Outcome::notNumber;
  const bool negative = c == '-';
  if (isSign(c)) {
    addByte(field.word, c);
    c = nextByte(cursor);
  }
  if (!isDigit(c)) {
    takeExcerpt(cursor, field.word);
    return;
  }
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
  const Digits digits = readDigits(cursor, field.word, limit);
  if (!digits.inRange) {
    field.outcome = Outcome::outOfRange;
    takeExcerpt(cursor, field.word);  // the rest of the word, from the digit that overflowed on
    return;
  }
  const std::int64_t magnitude = digits.magnitude;
  field.value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  field.outcome = Outcome::whole;
  if (isWordByte(digits.next)) {
    peekExcerpt(cursor, field.word);
    field.outcome = Outcome::glued;
  }
}

}  // namespace

void readNumber(Cursor& cursor, NumberField& field) {
  field = {Outcome::missing, 0, {}, 0};
  const int c = skipSpace(cursor);
  field.line = cursor.line;
  if (c != END_OF_INPUT && !readShortNumber(cursor, field)) {
    readOtherNumber(cursor, field, c);
  }
}

NumberField readNumber(Cursor& cursor) {
  NumberField field{};
  readNumber(cursor, field);
  return field;
}

}  // namespace density_report
