// SPDX-License-Identifier: MIT
// Reading the data file's bytes: long runs of whitespace and long words are scanned in the stream
// buffer's own storage, a buffer's worth at a time, not a call per byte, and 16 bytes at a step
// where the target has SSE2.
#include "input.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <system_error>

#include "byte_blocks.h"
#include "utf8.h"

namespace density_report {

namespace {

using Traits = std::char_traits<char>;

int byteAt(const char* at) { return Traits::to_int_type(*at); }

// Returns the next byte of `buffer`, reading more when it holds none, or END_OF_INPUT.
int bufferedByte(std::streambuf* buffer) {
  const char* const next = GetArea::next(buffer);
  return next < GetArea::end(buffer) ? byteAt(next) : refill(buffer);
}

// Moves past the run of bytes that `scan` accepts; returns the next byte, or END_OF_INPUT. A
// scan is called on a range of bytes [at, end) and returns where the run stops in it, `end` when
// it goes on; it is called again on each range that follows, so it may keep state between calls.
template <typename Scan>
int skipWhile(Cursor& cursor, Scan& scan) {
  while (cursor.aheadAt < cursor.aheadEnd) {
    const char* const at = cursor.ahead + cursor.aheadAt;
    if (scan(at, at + 1) == at) {
      return byteAt(at);
    }
    ++cursor.aheadAt;
  }
  std::streambuf* const buffer = cursor.buffer;
  for (;;) {
    const char* const end = GetArea::end(buffer);
    const char* const stop = scan(GetArea::next(buffer), end);
    if (stop < end) {
      GetArea::moveTo(buffer, stop);
      return byteAt(stop);
    }
    if (end != nullptr) {
      GetArea::moveTo(buffer, end);
    }
    const int c = refill(buffer);
    if (c == END_OF_INPUT) {
      return c;
    }
    if (GetArea::next(buffer) == GetArea::end(buffer)) {
      // A buffer that keeps no bytes hands them out one call at a time.
      const char byte = Traits::to_char_type(c);
      if (scan(&byte, &byte + 1) == &byte) {
        return c;
      }
      buffer->sbumpc();
    }
  }
}

// Bytes at the start of a run that are scanned one at a time: most runs of whitespace and most
// words are shorter, and a byte costs less than a block there.
constexpr std::ptrdiff_t LEAD_BYTES = 16;

#if DENSITY_REPORT_BLOCKS

// The whitespace of isAsciiSpace: a space, and '\t' to '\r'.
Block spacesIn(Block block) {
  return _mm_or_si128(bytesEqual(block, ' '), bytesWithin(block, '\t', '\r' - '\t' + 1));
}

// Returns the number of bits set in `mask`, in a few operations on the bits themselves: the
// compiler's builtin is a call to a library where the target has no instruction for it, one
// more symbol for the loader to look up at every start.
int bitCount(unsigned mask) {
  constexpr unsigned PAIRS = 0x55555555U;
  constexpr unsigned NIBBLES = 0x33333333U;
  constexpr unsigned BYTES = 0x0F0F0F0FU;
  constexpr unsigned SUM_OF_BYTES = 0x01010101U;
  constexpr unsigned TOP_BYTE = 24;
  mask -= (mask >> 1U) & PAIRS;
  mask = (mask & NIBBLES) + ((mask >> 2U) & NIBBLES);
  mask = (mask + (mask >> 4U)) & BYTES;
  return static_cast<int>((mask * SUM_OF_BYTES) >> TOP_BYTE);
}

// Returns the bits of the bytes before the first that `stops` marks, all of them without one.
unsigned runBefore(unsigned stops) {
  const unsigned marked = stops | (WHOLE_BLOCK + 1);
  return (marked & (0U - marked)) - 1;
}
#endif

// The kinds of runs that ByteScan moves past. Each tells whether a byte belongs to its run and,
// with SSE2, which bytes of a block end it; `quad` may accept four blocks at once that surely
// belong, and answers false when it cannot tell.
struct WordBytes {
  static bool belongs(int c) { return isWordByte(c); }
#if DENSITY_REPORT_BLOCKS
  static unsigned stops(Block block) { return maskOf(spacesIn(block)); }
  // Returns true when the four blocks from `at` hold no whitespace: every byte above a space
  // is a word byte, so the least of them tells.
  static bool quad(const char* at) {
    const Block least = _mm_min_epu8(
        _mm_min_epu8(loadBlock(at), loadBlock(at + BLOCK_BYTES)),
        _mm_min_epu8(loadBlock(at + 2 * BLOCK_BYTES), loadBlock(at + 3 * BLOCK_BYTES)));
    const Block belowWords = _mm_subs_epu8(_mm_set1_epi8(' ' + 1), least);
    return maskOf(_mm_cmpeq_epi8(belowWords, _mm_setzero_si128())) == WHOLE_BLOCK;
  }
#endif
};

struct DigitBytes {
  static bool belongs(int c) { return isDigit(c); }
#if DENSITY_REPORT_BLOCKS
  static unsigned stops(Block block) {
    return ~maskOf(bytesWithin(block, '0', '9' - '0' + 1)) & WHOLE_BLOCK;
  }
  static bool quad(const char* /*at*/) { return false; }
#endif
};

// A scan for skipWhile that accepts the bytes of `Run`: the first LEAD_BYTES one at a time, the
// rest a block at a time where the target allows, four blocks where `Run::quad` accepts them,
// and the last bytes of the range one at a time again.
template <typename Run>
struct ByteScan {
  static const char* bytes(const char* at, const char* end) {
    while (at < end && Run::belongs(byteAt(at))) {
      ++at;
    }
    return at;
  }

  const char* operator()(const char* at, const char* end) const {
    const char* const lead = end - at > LEAD_BYTES ? at + LEAD_BYTES : end;
    at = bytes(at, lead);
    if (at < lead) {
      return at;
    }
#if DENSITY_REPORT_BLOCKS
    while (end - at >= BLOCK_BYTES) {
      if (end - at >= 4 * BLOCK_BYTES && Run::quad(at)) {
        at += 4 * BLOCK_BYTES;
        continue;
      }
      const unsigned stops = Run::stops(loadBlock(at));
      if (stops != 0) {
        return at + __builtin_ctz(stops);
      }
      at += BLOCK_BYTES;
    }
#endif
    return bytes(at, end);
  }
};

// Line ends counted in a run of whitespace: a line feed, a return, and a return and a line feed
// each end one line.
struct LineEnds {
  std::int64_t count;
  bool afterReturn;  // the last byte was a return
};

// Moves past whitespace in [at, end) one byte at a time, counting its line ends; returns where
// the run stops. The common byte, a space, costs a compare and a branch.
const char* spaceBytes(const char* at, const char* end, LineEnds& ends) {
  for (; at < end; ++at) {
    const char c = *at;
    if (c == ' ') {
      ends.afterReturn = false;
      continue;
    }
    if (!isAsciiSpace(byteAt(at))) {
      break;
    }
    ends.count += c == '\r' || (c == '\n' && !ends.afterReturn) ? 1 : 0;
    ends.afterReturn = c == '\r';
  }
  return at;
}

// Where a run of whitespace was left, and the line ends counted up to there.
struct SpaceRun {
  const char* at;
  LineEnds ends;
};

#if DENSITY_REPORT_BLOCKS
// Returns true when the four blocks from `at` are spaces only.
bool spaceQuad(const char* at) {
  const Block spaces = _mm_and_si128(
      _mm_and_si128(bytesEqual(loadBlock(at), ' '), bytesEqual(loadBlock(at + BLOCK_BYTES), ' ')),
      _mm_and_si128(bytesEqual(loadBlock(at + 2 * BLOCK_BYTES), ' '),
                    bytesEqual(loadBlock(at + 3 * BLOCK_BYTES), ' ')));
  return maskOf(spaces) == WHOLE_BLOCK;
}

// Moves past the whitespace of one block, counting its line ends; returns the bytes moved past,
// fewer than a block's when the run stops in it.
int spaceBlock(const char* at, LineEnds& ends) {
  const Block block = loadBlock(at);
  const unsigned run = runBefore(~maskOf(spacesIn(block)) & WHOLE_BLOCK);
  const unsigned returns = maskOf(bytesEqual(block, '\r')) & run;
  const unsigned feeds = maskOf(bytesEqual(block, '\n')) & run;
  const unsigned afterReturns = (returns << 1U) | (ends.afterReturn ? 1U : 0U);
  ends.count += bitCount(returns) + bitCount(feeds & ~afterReturns);
  const int length = bitCount(run);
  if (length > 0) {
    ends.afterReturn = ((returns >> (length - 1)) & 1U) != 0;
  }
  return length;
}
#endif

// Moves past the whitespace in [at, end), a block at a time where the target allows, counting
// its line ends.
SpaceRun spaceRun(const char* at, const char* end, LineEnds ends) {
#if DENSITY_REPORT_BLOCKS
  while (end - at >= BLOCK_BYTES) {
    if (end - at >= 4 * BLOCK_BYTES && spaceQuad(at)) {
      ends.afterReturn = false;
      at += 4 * BLOCK_BYTES;
      continue;
    }
    const int length = spaceBlock(at, ends);
    at += length;
    if (length < BLOCK_BYTES) {
      return {at, ends};
    }
  }
#endif
  at = spaceBytes(at, end, ends);
  return {at, ends};
}

// A scan for skipWhile that accepts whitespace and counts its line ends into `line`: the first
// LEAD_BYTES one at a time, the rest by spaceRun. The count is kept in a local while a range is
// scanned.
struct SpaceScan {
  std::int64_t& line;
  bool afterReturn;

  const char* operator()(const char* at, const char* end) {
    LineEnds ends{0, afterReturn};
    const char* const lead = end - at > LEAD_BYTES ? at + LEAD_BYTES : end;
    at = spaceBytes(at, lead, ends);
    if (at == lead && lead != end) {
      const SpaceRun run = spaceRun(at, end, ends);
      at = run.at;
      ends = run.ends;
    }
    line += ends.count;
    afterReturn = ends.afterReturn;
    return at;
  }
};

// Makes room in `ahead` by moving its waiting bytes to the front.
void compactAhead(Cursor& cursor) {
  const int waiting = cursor.aheadEnd - cursor.aheadAt;
  std::memmove(cursor.ahead, cursor.ahead + cursor.aheadAt, static_cast<std::size_t>(waiting));
  cursor.aheadAt = 0;
  cursor.aheadEnd = waiting;
}

// Moves past the rest of the current word a byte at a time as far as `excerpt` has room,
// adding those bytes to it and setting `excerpt.cut`. Kept out of line, so that the quick path
// of takeExcerpt needs no stack frame.
[[gnu::noinline]] void takeBytes(Cursor& cursor, TextStart& excerpt) {
  int c = peekByte(cursor);
  while (isWordByte(c) && excerpt.length < EXCERPT_SIZE) {
    excerpt.text[excerpt.length++] = Traits::to_char_type(c);
    c = nextByte(cursor);
  }
  excerpt.cut = isWordByte(c);
}

// Adds the word bytes at the start of the buffer's bytes at hand to `excerpt`, as far as it has
// room, and moves past them; returns true when a byte that ends the word was reached.
bool takeBuffered(Cursor& cursor, TextStart& excerpt) {
  const char* at = GetArea::next(cursor.buffer);
  const std::ptrdiff_t held = GetArea::end(cursor.buffer) - at;
#if DENSITY_REPORT_BLOCKS
  // A word shorter than a block, the common one, is found and copied a block at once; the
  // excerpt's bytes past its length are not part of it.
  if (held >= BLOCK_BYTES && EXCERPT_SIZE - excerpt.length >= BLOCK_BYTES) {
    const Block block = loadBlock(at);
    const unsigned stops = maskOf(spacesIn(block));
    if (stops != 0) {
      const int length = __builtin_ctz(stops);
      _mm_storeu_si128(reinterpret_cast<Block*>(excerpt.text + excerpt.length), block);
      excerpt.length += length;
      GetArea::moveTo(cursor.buffer, at + length);
      return true;
    }
  }
#endif
  const char* const stop = at + std::min<std::ptrdiff_t>(held, EXCERPT_SIZE - excerpt.length);
  char* to = excerpt.text + excerpt.length;
  for (; at < stop && !isAsciiSpace(byteAt(at)); ++at) {
    *to++ = *at;
  }
  excerpt.length = static_cast<int>(to - excerpt.text);
  GetArea::moveTo(cursor.buffer, at);
  return at < stop;
}

}  // namespace

// Has `buffer` read more and returns its next byte, or END_OF_INPUT. A buffer on C stdio
// (libc++'s file buffer) tells a failed read only in errno: as the end of the input when it got
// no byte, and as a short read when it got some before the failure. Either is thrown here, so
// that no later read goes on as if nothing had failed.
int refill(std::streambuf* buffer) {
  errno = 0;
  const int c = buffer->sgetc();
  if (errno != 0) {
    throw std::system_error(errno, std::generic_category());
  }
  return c;
}

void useReadBuffer(std::filebuf& file) {
  static char storage[READ_BUFFER_SIZE];
  file.pubsetbuf(storage, READ_BUFFER_SIZE);
}

Cursor startReading(std::streambuf* buffer) {
  Cursor cursor{buffer, 1, {}, 0, 0};
  for (std::size_t i = 0; i < UTF8_BYTE_ORDER_MARK.size(); ++i) {
    if (bufferedByte(buffer) != Traits::to_int_type(UTF8_BYTE_ORDER_MARK[i])) {
      std::memcpy(cursor.ahead, UTF8_BYTE_ORDER_MARK.data(), i);
      cursor.aheadEnd = static_cast<int>(i);
      break;
    }
    buffer->sbumpc();
  }
  return cursor;
}

int nextByte(Cursor& cursor) {
  if (cursor.aheadAt < cursor.aheadEnd) {
    ++cursor.aheadAt;
    return peekByte(cursor);
  }
  // The byte moved past was looked at, so it is in the buffer: only the next one may need a read.
  cursor.buffer->sbumpc();
  return bufferedByte(cursor.buffer);
}

int scanSpace(Cursor& cursor) {
  SpaceScan scan{cursor.line, false};
  return skipWhile(cursor, scan);
}

int skipWord(Cursor& cursor) {
  ByteScan<WordBytes> scan;
  return skipWhile(cursor, scan);
}

int skipDigits(Cursor& cursor) {
  ByteScan<DigitBytes> scan;
  return skipWhile(cursor, scan);
}

void takeExcerpt(Cursor& cursor, TextStart& excerpt) {
  // The bytes in the buffer are taken in one loop; what waits in `ahead`, a read of more and the
  // end of the input are left to the loop below.
  if (cursor.aheadAt == cursor.aheadEnd && takeBuffered(cursor, excerpt)) {
    excerpt.cut = false;
    return;
  }
  takeBytes(cursor, excerpt);
}

void addText(TextStart& excerpt, std::string_view text, bool cut) {
  if (excerpt.cut) {
    return;
  }
  const std::size_t room = static_cast<std::size_t>(EXCERPT_SIZE - excerpt.length);
  const std::size_t added = std::min(text.size(), room);
  std::copy_n(text.data(), added, excerpt.text + excerpt.length);
  excerpt.length += static_cast<int>(added);
  excerpt.cut = cut || excerpt.length == EXCERPT_SIZE;
}

void peekExcerpt(Cursor& cursor, TextStart& excerpt) {
  compactAhead(cursor);
  int at = 0;
  for (; excerpt.length < EXCERPT_SIZE; ++at) {
    if (at == cursor.aheadEnd) {
      const int c = bufferedByte(cursor.buffer);
      if (!isWordByte(c) || cursor.aheadEnd == EXCERPT_SIZE) {
        excerpt.cut = isWordByte(c);
        return;
      }
      cursor.ahead[cursor.aheadEnd++] = Traits::to_char_type(c);
      cursor.buffer->sbumpc();
    }
    excerpt.text[excerpt.length++] = cursor.ahead[at];
  }
  excerpt.cut = at < cursor.aheadEnd || isWordByte(bufferedByte(cursor.buffer));
}

}  // namespace density_report
