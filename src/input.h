// SPDX-License-Identifier: MIT
// A reading position in the data file's bytes: whitespace and words taken from the stream's
// buffer, lines counted, a leading byte-order mark skipped, and the start of a word copied out
// with or without moving past it. It knows nothing of what the words mean.
#ifndef DENSITY_REPORT_INPUT_H_
#define DENSITY_REPORT_INPUT_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <streambuf>
#include <string>
#include <string_view>

namespace density_report {

// What the reading functions return after the last byte.
constexpr int END_OF_INPUT = std::char_traits<char>::eof();

// Bytes of a word that a warning quotes at most.
constexpr int QUOTE_LENGTH = 40;

// Bytes an excerpt holds: a quote's, and the three after them that tell whether a character runs
// past the quote (a character has at most four bytes).
constexpr int EXCERPT_SIZE = QUOTE_LENGTH + 3;

// The start of a text, a word as read or words joined, up to EXCERPT_SIZE bytes. (The
// converter's record of a change, importer::Excerpt, is another thing.)
struct TextStart {
  char text[EXCERPT_SIZE];
  int length;  // bytes held
  bool cut;    // the text goes on after them
};

// Returns the bytes that `excerpt` holds.
inline std::string_view textOf(const TextStart& excerpt) {
  return {excerpt.text, static_cast<std::size_t>(excerpt.length)};
}

// Adds `text` to the end of `excerpt` as far as it has room, and sets `excerpt.cut` when `cut`
// (more of the text followed it) or the room is full; adds nothing once `excerpt.cut` is set.
void addText(TextStart& excerpt, std::string_view text, bool cut);

// A reading position. Bytes of the current word that were copied out without moving past them
// wait in `ahead` and are handed out before the buffer's; they are never whitespace.
struct Cursor {
  std::streambuf* buffer;
  std::int64_t line;  // the 1-based line of the next byte
  char ahead[EXCERPT_SIZE];
  int aheadAt;
  int aheadEnd;
};

// Returns true for the whitespace of the "C" locale: space, tab, line feed, vertical tab, form
// feed, return.
inline bool isAsciiSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

inline bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Returns true for a byte that belongs to a word: neither whitespace nor the end.
inline bool isWordByte(int c) { return c != END_OF_INPUT && !isAsciiSpace(c); }

// Bytes that the data file's buffer holds, and reads at most at once.
constexpr std::streamsize READ_BUFFER_SIZE = std::streamsize{64} << 10;

// Gives `file` a buffer of READ_BUFFER_SIZE bytes of static storage instead of its own smaller
// one, so that a large file takes fewer reads. A file buffer takes it only before it is opened
// (libstdc++'s ignores it after), and reads and fails as it did with its own.
// Requires: `file` is not open, and no other file buffer of the run was given the storage.
void useReadBuffer(std::filebuf& file);

// Every function below that reads from the stream buffer throws std::system_error when a read
// fails: a file buffer of libstdc++ throws it (std::ios_base::failure), and where a buffer tells
// a failed read only in errno, as the end of the input or as a short read (libc++'s file buffer
// does, and its next read goes on after the failed one), the cursor throws it. Whatever else the
// buffer throws is passed on.

// Returns a cursor at the start of `buffer`, past a UTF-8 byte-order mark if one is there; the
// bytes of a partial mark are kept.
// Requires: `buffer` is not null.
Cursor startReading(std::streambuf* buffer);

// The bytes that a stream buffer holds and has not handed out yet, for the reading functions'
// quick paths. std::streambuf shows them only to its derived classes; a pointer to its
// protected members, formed in a derived class, works on any stream buffer.
struct GetArea : std::streambuf {
  static const char* next(std::streambuf* buffer) { return (buffer->*&GetArea::gptr)(); }
  static const char* end(std::streambuf* buffer) { return (buffer->*&GetArea::egptr)(); }
  // Hands out the bytes before `to`, which lies between next() and end().
  static void moveTo(std::streambuf* buffer, const char* to) {
    (buffer->*&GetArea::gbump)(static_cast<int>(to - next(buffer)));
  }
};

// Has `buffer` read more and returns its next byte, or END_OF_INPUT, without moving past it.
int refill(std::streambuf* buffer);

// Returns the next byte, or END_OF_INPUT.
inline int peekByte(Cursor& cursor) {
  if (cursor.aheadAt < cursor.aheadEnd) {
    return std::char_traits<char>::to_int_type(cursor.ahead[cursor.aheadAt]);
  }
  const char* const next = GetArea::next(cursor.buffer);
  return next < GetArea::end(cursor.buffer) ? std::char_traits<char>::to_int_type(*next)
                                            : refill(cursor.buffer);
}

// Moves past the next byte; returns the one after it, or END_OF_INPUT.
int nextByte(Cursor& cursor);

// Moves past whitespace as skipSpace does, with a scan of the buffer's bytes a block at a time.
int scanSpace(Cursor& cursor);

// Moves past whitespace, counting a line feed, a return, and a return and a line feed each as one
// line end; returns the next byte, or END_OF_INPUT.
inline int skipSpace(Cursor& cursor) {
  // Most words are followed by no whitespace or by one byte of it, a space or a line end, and
  // the next word's first byte is in the buffer too: those are taken here without a scan.
  if (cursor.aheadAt == cursor.aheadEnd) {
    const char* const at = GetArea::next(cursor.buffer);
    const std::ptrdiff_t held = GetArea::end(cursor.buffer) - at;
    if (held >= 1 && !isAsciiSpace(std::char_traits<char>::to_int_type(*at))) {
      return std::char_traits<char>::to_int_type(*at);
    }
    if (held >= 2 && !isAsciiSpace(std::char_traits<char>::to_int_type(at[1]))) {
      cursor.line += *at == '\n' || *at == '\r' ? 1 : 0;
      GetArea::moveTo(cursor.buffer, at + 1);
      return std::char_traits<char>::to_int_type(at[1]);
    }
  }
  return scanSpace(cursor);
}

// Moves past the rest of the current word; returns the next byte, or END_OF_INPUT.
int skipWord(Cursor& cursor);

// Moves past digits; returns the next byte, or END_OF_INPUT.
int skipDigits(Cursor& cursor);

// Moves past the rest of the current word as far as `excerpt` has room (EXCERPT_SIZE bytes),
// adding those bytes to it and setting `excerpt.cut`.
void takeExcerpt(Cursor& cursor, TextStart& excerpt);

// Adds the rest of the current word to `excerpt` as far as it has room, and sets `excerpt.cut`,
// without moving past it.
void peekExcerpt(Cursor& cursor, TextStart& excerpt);

// Bytes that peekBuffered hands out at most: what a file buffer of the C library's BUFSIZ reads
// at once, libstdc++'s own size, so that what is looked at through it stays the same whatever
// buffer the file is read through (see useReadBuffer).
constexpr std::size_t PEEK_SIZE = BUFSIZ - 1;

// Returns the bytes from the next one on that are at hand without reading more than the stream's
// buffer reads at once, at most PEEK_SIZE, without moving past them: none at the end of the
// input, and none from a buffer that keeps no bytes.
inline std::string_view peekBuffered(Cursor& cursor) {
  if (cursor.aheadAt < cursor.aheadEnd) {
    return {cursor.ahead + cursor.aheadAt,
            static_cast<std::size_t>(cursor.aheadEnd - cursor.aheadAt)};
  }
  if (peekByte(cursor) == END_OF_INPUT) {
    return {};
  }
  const char* const next = GetArea::next(cursor.buffer);
  return {next, std::min(static_cast<std::size_t>(GetArea::end(cursor.buffer) - next), PEEK_SIZE)};
}

// Moves past the first `length` bytes of those that peekBuffered returned.
// Requires: nothing was read since, and `length` is at most the number of bytes returned.
inline void skipBuffered(Cursor& cursor, std::size_t length) {
  if (cursor.aheadAt < cursor.aheadEnd) {
    cursor.aheadAt += static_cast<int>(length);
  } else {
    GetArea::moveTo(cursor.buffer, GetArea::next(cursor.buffer) + length);
  }
}

}  // namespace density_report

#endif  // DENSITY_REPORT_INPUT_H_
