// SPDX-License-Identifier: MIT
// Reading the data file's bytes: long runs of whitespace and long words are scanned in the stream
// buffer's own storage, a buffer's worth at a time, not a call per byte.
#include "input.h"

#include <cerrno>
#include <cstring>

namespace {

using Traits = std::char_traits<char>;

// The UTF-8 byte-order mark.
constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// libc++'s file buffer takes a failed read for the end of the input instead of throwing, as
// libstdc++'s does; errno, which a read that only meets the end leaves alone, is then the only
// trace of it.
#if defined(_LIBCPP_VERSION)
constexpr bool FAILED_READS_LOOK_LIKE_THE_END = true;
#else
constexpr bool FAILED_READS_LOOK_LIKE_THE_END = false;
#endif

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

// Moves past the bytes for which `belongs` is true; returns the next byte, or END_OF_INPUT.
template <typename Belongs>
int skipWhile(Cursor& cursor, Belongs belongs) {
  int c = peekByte(cursor);
  while (cursor.aheadAt < cursor.aheadEnd) {
    if (!belongs(c)) {
      return c;
    }
    c = nextByte(cursor);
  }
  std::streambuf* const buffer = cursor.buffer;
  for (;;) {
    const char* at = GetArea::next(buffer);
    const char* const end = GetArea::end(buffer);
    while (at < end && belongs(byteAt(at))) {
      ++at;
    }
    if (at < end) {
      GetArea::moveTo(buffer, at);
      return byteAt(at);
    }
    if (end != nullptr) {
      GetArea::moveTo(buffer, end);
    }
    c = buffer->sgetc();  // fills the buffer again
    if (!belongs(c)) {
      return c;
    }
    if (GetArea::next(buffer) == GetArea::end(buffer)) {
      buffer->sbumpc();  // a buffer that keeps no bytes hands them out one call at a time
    }
  }
}

// Makes room in `ahead` by moving its waiting bytes to the front.
void compactAhead(Cursor& cursor) {
  const int waiting = cursor.aheadEnd - cursor.aheadAt;
  std::memmove(cursor.ahead, cursor.ahead + cursor.aheadAt, static_cast<std::size_t>(waiting));
  cursor.aheadAt = 0;
  cursor.aheadEnd = waiting;
}

}  // namespace

Cursor startReading(std::streambuf* buffer) {
  errno = 0;
  Cursor cursor{buffer, 1, {}, 0, 0};
  for (int i = 0; BYTE_ORDER_MARK[i] != '\0'; ++i) {
    if (buffer->sgetc() != Traits::to_int_type(BYTE_ORDER_MARK[i])) {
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
                                          : cursor.buffer->sgetc();
}

int nextByte(Cursor& cursor) {
  if (cursor.aheadAt < cursor.aheadEnd) {
    ++cursor.aheadAt;
    return peekByte(cursor);
  }
  return cursor.buffer->snextc();
}

int skipSpace(Cursor& cursor) {
  bool afterReturn = false;
  return skipWhile(cursor, [&cursor, &afterReturn](int c) {
    if (!isSpace(c)) {
      return false;
    }
    cursor.line += c == '\r' || (c == '\n' && !afterReturn) ? 1 : 0;
    afterReturn = c == '\r';
    return true;
  });
}

int skipWord(Cursor& cursor) {
  return skipWhile(cursor, [](int c) { return isWordByte(c); });
}

int skipDigits(Cursor& cursor) {
  return skipWhile(cursor, [](int c) { return isDigit(c); });
}

void takeExcerpt(Cursor& cursor, Excerpt& excerpt) {
  int c = peekByte(cursor);
  while (isWordByte(c) && excerpt.length < EXCERPT_ROOM) {
    excerpt.text[excerpt.length++] = Traits::to_char_type(c);
    c = nextByte(cursor);
  }
  excerpt.more = isWordByte(c);
}

void peekExcerpt(Cursor& cursor, Excerpt& excerpt) {
  compactAhead(cursor);
  int at = 0;
  for (; excerpt.length < EXCERPT_ROOM; ++at) {
    if (at == cursor.aheadEnd) {
      const int c = cursor.buffer->sgetc();
      if (!isWordByte(c) || cursor.aheadEnd == EXCERPT_ROOM) {
        excerpt.more = isWordByte(c);
        return;
      }
      cursor.ahead[cursor.aheadEnd++] = Traits::to_char_type(c);
      cursor.buffer->sbumpc();
    }
    excerpt.text[excerpt.length++] = cursor.ahead[at];
  }
  excerpt.more = at < cursor.aheadEnd || isWordByte(cursor.buffer->sgetc());
}

const char* readFailure() {
  return FAILED_READS_LOOK_LIKE_THE_END && errno != 0 ? std::strerror(errno) : nullptr;
}
