// SPDX-License-Identifier: MIT
// The bounded look at the rest of the file after a stop.
#include "look.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "byte_blocks.h"

namespace density_report {

namespace {

// Returns true for a byte that text holds no more than binary data: a control byte that is no
// whitespace.
bool isBinaryByte(int c) { return (c >= 0 && c < ' ' && !isSpace(c)) || c == '\x7f'; }

// Returns true for a byte that ends a word's run on a line: whitespace, a line end or a control
// byte.
bool endsRun(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte == '\x7f';
}

// Returns true for the whitespace that separates words on a line: a space, a tab, a vertical tab
// or a form feed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

#if DENSITY_REPORT_BLOCKS
// Returns the mask of the bytes of `block` that end a word's run (see endsRun).
unsigned runStops(Block block) {
  return maskOf(_mm_or_si128(bytesAtMost(block, ' '), bytesEqual(block, '\x7f')));
}

// Returns the mask of the bytes of `block` that separate words on a line (see isBlank).
unsigned blanksOf(Block block) {
  return maskOf(_mm_or_si128(_mm_or_si128(bytesEqual(block, ' '), bytesEqual(block, '\t')),
                             bytesWithin(block, '\v', 2)));
}
#endif

// Returns the first byte from `at` on, before `limit`, that ends a word's run (see endsRun), or
// `limit`: a block at a step where the target allows, one byte at a time on the rest.
const char* runEnd(const char* at, const char* limit) {
#if DENSITY_REPORT_BLOCKS
  for (; limit - at >= BLOCK_BYTES; at += BLOCK_BYTES) {
    const unsigned stops = runStops(loadBlock(at));
    if (stops != 0) {
      return at + __builtin_ctz(stops);
    }
  }
#endif
  while (at < limit && !endsRun(*at)) {
    ++at;
  }
  return at;
}

// Moves past the run of word bytes from `at`, before `limit`, copying as much of it as an excerpt
// holds into `word`; returns where the run stops, `limit` when it goes on. A run shorter than a
// block is found and copied a block at once where the target allows (the excerpt's bytes past its
// length are not part of it).
const char* takeRun(const char* at, const char* limit, Excerpt& word) {
#if DENSITY_REPORT_BLOCKS
  if (limit - at >= BLOCK_BYTES) {
    const Block block = loadBlock(at);
    const unsigned stops = runStops(block);
    if (stops != 0) {
      storeBlock(word.text, block);
      word.length = __builtin_ctz(stops);
      word.cut = false;
      return at + word.length;
    }
  }
#endif
  const char* const stop = runEnd(at, limit);
  const std::ptrdiff_t held = std::min<std::ptrdiff_t>(stop - at, EXCERPT_SIZE);
  std::memcpy(word.text, at, static_cast<std::size_t>(held));
  word.length = static_cast<int>(held);
  word.cut = stop - at > EXCERPT_SIZE;
  return stop;
}

// Takes the words of the current line, and its line end, from the bytes that the buffer holds,
// as far as `budget` goes, and counts them against it. Returns true when it took the line end;
// false where it leaves the rest of the line to be read a byte at a time, at a word's start or at
// a line end: a word that runs to the end of the bytes at hand or of the budget or holds a control
// byte, a return that ends them.
inline bool takeLineInBuffer(Cursor& cursor, LineWords& line, std::int64_t& budget) {
  if (cursor.aheadAt != cursor.aheadEnd) {
    return false;
  }
  const char* const start = GetArea::next(cursor.buffer);
  const char* const end = GetArea::end(cursor.buffer);
  const char* const limit = end - start > budget ? start + budget : end;
  const char* at = start;
  int kept = line.kept;
  int total = line.total;
  bool ended = false;
  while (at < limit) {
    const char c = *at;
    if (isBlank(c)) {
      ++at;
      continue;
    }
    if (c == '\n' || c == '\r') {
      const bool pair = c == '\r' && at + 1 < end && at[1] == '\n';
      const std::ptrdiff_t size = pair ? 2 : 1;
      // A line feed may follow a return that ends the bytes at hand, in the next read.
      ended = limit - at >= size && (c == '\n' || at + 1 < end);
      at += ended ? size : 0;
      break;
    }
    const char* const stop =
        kept < MOST_WORDS_KEPT ? takeRun(at, limit, line.words[kept]) : runEnd(at, limit);
    if (stop == limit || !isSpace(static_cast<unsigned char>(*stop))) {
      break;
    }
    kept += kept < MOST_WORDS_KEPT ? 1 : 0;
    ++total;
    at = stop;
  }
  line.kept = kept;
  line.total = total;
  budget -= at - start;
  if (at != start) {
    GetArea::moveTo(cursor.buffer, at);
  }
  return ended;
}

#if DENSITY_REPORT_BLOCKS
// Bytes from the start of a line that plainRecordLine looks at.
constexpr std::ptrdiff_t PLAIN_WINDOW = 2 * BLOCK_BYTES;

// The words of a plain record, and the digits of its numbers at most, so that they fit in 32 bits.
constexpr int PLAIN_WORDS = 3;
constexpr int MOST_PLAIN_DIGITS = 9;

// The masks of the PLAIN_WINDOW bytes from a line's start, bit k for byte k.
struct WindowMasks {
  unsigned stops;   // bytes that end a word's run (see endsRun)
  unsigned blanks;  // bytes that separate words (see isBlank)
  unsigned digits;  // 0-9
  unsigned other;   // beyond ASCII, or a quote
};

WindowMasks masksOf(const char* at) {
  WindowMasks masks{};
  for (int half = 0; half < 2; ++half) {
    const Block block = loadBlock(at + half * BLOCK_BYTES);
    const unsigned shift = half == 0 ? 0 : static_cast<unsigned>(BLOCK_BYTES);
    masks.stops |= runStops(block) << shift;
    masks.blanks |= blanksOf(block) << shift;
    masks.digits |= maskOf(bytesWithin(block, '0', '9' - '0' + 1)) << shift;
    masks.other |= maskOf(_mm_or_si128(block, bytesEqual(block, '"'))) << shift;
  }
  return masks;
}

// Returns the mask of bits `from` to `to` - 1.
// Requires: 0 <= from <= to < 32.
unsigned bitsBetween(int from, int to) {
  return ((1U << static_cast<unsigned>(to)) - 1) & ~((1U << static_cast<unsigned>(from)) - 1);
}

// Returns the bytes of the line from `at`, its line end included, when it is a record that
// isPlainRecord accepts ended by a line feed, or a return and a line feed, within the
// PLAIN_WINDOW bytes from `at`; else 0. The line's words are told from the window's masks alone,
// with no excerpt taken: such a line, the commonest, is counted as a record and nothing more.
// Requires: PLAIN_WINDOW bytes from `at` are at hand.
std::ptrdiff_t plainRecordLine(const char* at) {
  const WindowMasks masks = masksOf(at);
  const unsigned others = masks.stops & ~masks.blanks;  // a line end or a control byte
  if (others == 0) {
    return 0;
  }
  const int lineEnd = __builtin_ctz(others);
  const bool pair = at[lineEnd] == '\r' && lineEnd + 1 < PLAIN_WINDOW && at[lineEnd + 1] == '\n';
  if (at[lineEnd] != '\n' && !pair) {
    return 0;
  }
  const unsigned wordBytes = ~masks.stops & ((1U << static_cast<unsigned>(lineEnd)) - 1);
  unsigned starts = wordBytes & ~(wordBytes << 1U);
  struct Span {
    int start;
    int end;
  };
  Span words[PLAIN_WORDS] = {};
  for (Span& word : words) {
    if (starts == 0) {
      return 0;
    }
    word.start = __builtin_ctz(starts);
    starts &= starts - 1;
    // The line end is past the words at the latest.
    word.end = __builtin_ctz(~wordBytes & ~((1U << static_cast<unsigned>(word.start)) - 1));
  }
  const char lead = at[words[0].start];
  if (starts != 0 || lead == '|' || lead == '#' || lead == '+' || lead == '-' || isDigit(lead) ||
      (masks.other & bitsBetween(words[0].start, words[0].end)) != 0) {
    return 0;
  }
  for (const Span& number : {words[1], words[2]}) {
    const unsigned digits = bitsBetween(number.start, number.end);
    if ((masks.digits & digits) != digits || number.end - number.start > MOST_PLAIN_DIGITS) {
      return 0;
    }
  }
  return lineEnd + (pair ? 2 : 1);
}

// Moves past the current line, counting its bytes against the budget, when it is a plain record
// that the bytes at hand and the budget hold (see plainRecordLine); returns false, moving nowhere,
// else.
bool skipPlainRecord(Cursor& cursor, Look& look) {
  const char* const at = GetArea::next(cursor.buffer);
  if (cursor.aheadAt != cursor.aheadEnd || GetArea::end(cursor.buffer) - at < PLAIN_WINDOW) {
    return false;
  }
  const std::ptrdiff_t length = plainRecordLine(at);
  if (length == 0 || length > look.budget) {
    return false;
  }
  look.budget -= length;
  GetArea::moveTo(cursor.buffer, at + length);
  return true;
}
#endif

// Counts a line that looks like a record in `look`.
void countRecord(Look& look) {
  ++look.records;
  look.beforeRecords = false;
  look.onlyHeaders = false;
}

// Reads the rest of the current line a byte at a time, as readRestOfLine says.
[[gnu::noinline]] bool readLineBytes(Cursor& cursor, LineWords& line, std::int64_t& budget,
                                     bool& binary) {
  int c = peekByte(cursor);
  Excerpt word{};
  bool inWord = false;
  while (c != END_OF_INPUT && c != '\n' && c != '\r') {
    if (--budget < 0) {
      return false;
    }
    binary = binary || isBinaryByte(c);
    if (isSpace(c)) {
      if (inWord) {
        addWord(line, word);
        word = Excerpt{};
        inWord = false;
      }
    } else if (word.length < EXCERPT_SIZE) {
      word.text[word.length++] = static_cast<char>(c);
      inWord = true;
    } else {
      word.cut = true;
    }
    c = nextByte(cursor);
  }
  if (inWord) {
    addWord(line, word);
  }
  // The line end counts against the budget too, so that blank lines end the look.
  if (c == '\r') {
    if (--budget < 0) {
      return false;
    }
    c = nextByte(cursor);
  }
  if (c == '\n') {
    if (--budget < 0) {
      return false;
    }
    nextByte(cursor);
  }
  return true;
}

}  // namespace

bool holdsBinary(const Excerpt& word) {
  const std::string_view text = textOf(word);
  return std::any_of(text.begin(), text.end(), [](char c) {
    return c != '\0' && isBinaryByte(static_cast<unsigned char>(c));
  });
}

bool skipRestOfWord(Cursor& cursor, std::int64_t& budget, bool& binary) {
  for (int c = peekByte(cursor); isWordByte(c); c = nextByte(cursor)) {
    if (--budget < 0) {
      return false;
    }
    binary = binary || isBinaryByte(c);
  }
  return true;
}

bool readRestOfLine(Cursor& cursor, LineWords& line, std::int64_t& budget, bool& binary) {
  return takeLineInBuffer(cursor, line, budget) || readLineBytes(cursor, line, budget, binary);
}

void noteLine(Look& look, const LineWords& line, const Finding& finding) {
  const bool header =
      finding.mistake == Mistake::header || finding.mistake == Mistake::headerReordered;
  const bool topHeader = header && look.onlyHeaders;
  look.onlyHeaders = topHeader;
  if (finding.mistake == Mistake::none) {
    countRecord(look);
    return;
  }
  const Finding shown = header && !topHeader ? Finding{Mistake::other, 0, 0, {}} : finding;
  MistakeLines& seen = look.mistakes[static_cast<int>(shown.mistake)];
  if (seen.lines == 0) {
    seen.first = line;
    seen.finding = shown;
  }
  if (seen.lines <= LINES_LISTED) {
    seen.listed[seen.lines] = line.number;
  }
  ++seen.lines;
  seen.last = line.number;
}

void lookAtRest(Cursor& cursor, Look& look, std::int64_t previous) {
  LineWords line{};
  std::int64_t number = previous;
  while (peekByte(cursor) != END_OF_INPUT) {
    ++number;
#if DENSITY_REPORT_BLOCKS
    if (skipPlainRecord(cursor, look)) {
      countRecord(look);
      continue;
    }
#endif
    line.number = number;
    line.kept = 0;
    line.total = 0;
    bool binary = false;
    if (!takeLineInBuffer(cursor, line, look.budget) &&
        !readLineBytes(cursor, line, look.budget, binary)) {
      look.endedAt = number;
      return;
    }
    if (binary) {
      look.binaryAt = number;  // what follows tells nothing of a table's mistakes
      return;
    }
    if (line.total > 0) {
      noteLine(look, line, isPlainRecord(line) ? Finding{} : findMistake(line, look.beforeRecords));
    }
  }
}

namespace {

// Moves the lines of `from` into those of `into`, which then quotes the first line of both.
void foldLines(MistakeLines& into, MistakeLines& from) {
  std::int64_t merged[2 * (LINES_LISTED + 1)] = {};
  const int fromInto = std::min(into.lines, LINES_LISTED + 1);
  const int fromFrom = std::min(from.lines, LINES_LISTED + 1);
  std::merge(into.listed, into.listed + fromInto, from.listed, from.listed + fromFrom, merged);
  std::copy(merged, merged + LINES_LISTED + 1, into.listed);
  if (from.first.number < into.first.number) {
    into.first = from.first;
  }
  into.lines += from.lines;
  into.last = std::max(into.last, from.last);
  from = MistakeLines{};
}

}  // namespace

void foldSeparators(Look& look) {
  MistakeLines& quoted = look.mistakes[static_cast<int>(Mistake::quotedFields)];
  if (quoted.lines == 0) {
    return;
  }
  for (const Mistake folded : {Mistake::separators, Mistake::header, Mistake::headerReordered}) {
    MistakeLines& lines = look.mistakes[static_cast<int>(folded)];
    if (lines.lines > 0) {
      foldLines(quoted, lines);
    }
  }
}

Sightings sightingsOf(const MistakeLines& seen) {
  Sightings same{};
  same.more = seen.lines;
  for (int i = 0; i < LINES_LISTED && i < seen.lines; ++i) {
    same.lines[i] = seen.listed[i];
  }
  return same;
}

Effect effectOf(const MistakeLines& seen, bool stopped, int count) {
  Effect effect{stopped, count, {}};
  effect.same.more = seen.lines - 1;
  for (int i = 0; i < LINES_LISTED && i + 1 < seen.lines; ++i) {
    effect.same.lines[i] = seen.listed[i + 1];
  }
  return effect;
}

std::int64_t headerEnd(const Look& look) {
  return std::max(look.mistakes[static_cast<int>(Mistake::header)].last,
                  look.mistakes[static_cast<int>(Mistake::headerReordered)].last);
}

}  // namespace density_report
