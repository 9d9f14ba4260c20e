// SPDX-License-Identifier: MIT
// Reading the data file's bytes: long runs of whitespace and long words are scanned in the stream
// buffer's own storage, a buffer's worth at a time, not a call per byte.
#include "input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace density_report {

namespace {

using Traits = std::char_traits<char>;

// The UTF-8 byte-order mark.
constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// The bytes that a stream buffer holds and has not handed out yet. std::streambuf shows them
// only to its derived classes; a pointer to its protected members, formed in a derived class,
// works on any stream buffer.
struct GetArea : std::streambuf {
  static const char* next(std::streambuf* buffer) { return (buffer->*&GetArea::gptr)(); }
  static const char* end(std::streambuf* buffer) { return (buffer->*&GetArea::egptr)(); }
  // Hands out the bytes before `to`, which lies between next() and end().
  static void moveTo(std::streambuf* buffer, const char* to) {
    (buffer->*&GetArea::gbump)(static_cast<int>(to - next(buffer)));
  }
};

int byteAt(const char* at) { return Traits::to_int_type(*at); }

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

// Returns the next byte of `buffer`, reading more when it holds none, or END_OF_INPUT.
int bufferedByte(std::streambuf* buffer) {
  const char* const next = GetArea::next(buffer);
  return next < GetArea::end(buffer) ? byteAt(next) : refill(buffer);
}

bool isBlank(int c) { return isSpace(c) && c != '\n' && c != '\r'; }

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

// A scan for skipWhile that accepts the bytes for which `Belongs` is true.
template <bool (*Belongs)(int)>
struct ByteScan {
  const char* operator()(const char* at, const char* end) const {
    while (at < end && Belongs(byteAt(at))) {
      ++at;
    }
    return at;
  }
};

// A scan for skipWhile that accepts whitespace and counts its line ends into `line`: a line
// feed, a return, and a return and a line feed each end one line. The count is kept in locals
// while a range is scanned, so that the common byte, a space, costs a compare and a branch.
struct SpaceScan {
  std::int64_t& line;
  bool afterReturn;

  const char* operator()(const char* at, const char* end) {
    std::int64_t ends = 0;
    bool lastWasReturn = afterReturn;
    for (; at < end; ++at) {
      const char c = *at;
      if (c == ' ') {
        lastWasReturn = false;
        continue;
      }
      if (!isSpace(byteAt(at))) {
        break;
      }
      ends += c == '\r' || (c == '\n' && !lastWasReturn) ? 1 : 0;
      lastWasReturn = c == '\r';
    }
    line += ends;
    afterReturn = lastWasReturn;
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

}  // namespace

Cursor startReading(std::streambuf* buffer) {
  Cursor cursor{buffer, 1, {}, 0, 0};
  for (int i = 0; BYTE_ORDER_MARK[i] != '\0'; ++i) {
    if (bufferedByte(buffer) != Traits::to_int_type(BYTE_ORDER_MARK[i])) {
      std::memcpy(cursor.ahead, BYTE_ORDER_MARK, static_cast<std::size_t>(i));
      cursor.aheadEnd = i;
      break;
    }
    buffer->sbumpc();
  }
  return cursor;
}

int peekByte(Cursor& cursor) {
  return cursor.aheadAt < cursor.aheadEnd ? Traits::to_int_type(cursor.ahead[cursor.aheadAt])
                                          : bufferedByte(cursor.buffer);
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

int skipSpace(Cursor& cursor) {
  SpaceScan scan{cursor.line, false};
  return skipWhile(cursor, scan);
}

int skipBlanks(Cursor& cursor) {
  ByteScan<isBlank> scan;
  return skipWhile(cursor, scan);
}

int skipWord(Cursor& cursor) {
  ByteScan<isWordByte> scan;
  return skipWhile(cursor, scan);
}

int skipDigits(Cursor& cursor) {
  ByteScan<isDigit> scan;
  return skipWhile(cursor, scan);
}

void takeExcerpt(Cursor& cursor, Excerpt& excerpt) {
  int c = peekByte(cursor);
  while (isWordByte(c) && excerpt.length < EXCERPT_SIZE) {
    excerpt.text[excerpt.length++] = Traits::to_char_type(c);
    c = nextByte(cursor);
  }
  excerpt.cut = isWordByte(c);
}

void addText(Excerpt& excerpt, std::string_view text, bool cut) {
  if (excerpt.cut) {
    return;
  }
  const std::size_t room = static_cast<std::size_t>(EXCERPT_SIZE - excerpt.length);
  const std::size_t added = std::min(text.size(), room);
  std::copy_n(text.data(), added, excerpt.text + excerpt.length);
  excerpt.length += static_cast<int>(added);
  excerpt.cut = cut || excerpt.length == EXCERPT_SIZE;
}

void peekExcerpt(Cursor& cursor, Excerpt& excerpt) {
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

std::string_view peekBuffered(Cursor& cursor) {
  if (cursor.aheadAt < cursor.aheadEnd) {
    return {cursor.ahead + cursor.aheadAt,
            static_cast<std::size_t>(cursor.aheadEnd - cursor.aheadAt)};
  }
  if (bufferedByte(cursor.buffer) == END_OF_INPUT) {
    return {};
  }
  const char* const next = GetArea::next(cursor.buffer);
  return {next, static_cast<std::size_t>(GetArea::end(cursor.buffer) - next)};
}

}  // namespace density_report
