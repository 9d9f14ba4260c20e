// SPDX-License-Identifier: MIT
// Reading country records from a character stream and ordering them by density.
#include "country.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

#include "warning.h"

namespace {

constexpr int NAME_LENGTH = NAME_SIZE - 1;

// Most bytes of file text quoted in a warning.
constexpr int SHOWN_LENGTH = 40;

// libc++'s file buffer takes a failed read for the end of the input instead of throwing, as
// libstdc++'s does; errno, which a read that only meets the end leaves alone, is then the only
// trace of it.
#if defined(_LIBCPP_VERSION)
constexpr bool READ_ERRORS_END_INPUT = true;
#else
constexpr bool READ_ERRORS_END_INPUT = false;
#endif

using Traits = std::char_traits<char>;
constexpr int END = Traits::eof();

// The UTF-8 byte-order mark, skipped at the very start of the file.
constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";
constexpr int BYTE_ORDER_MARK_LENGTH = sizeof BYTE_ORDER_MARK - 1;

// The whitespace of the "C" locale: space, tab, line feed, vertical tab, form feed, return.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

bool isSign(int c) { return c == '+' || c == '-'; }

bool isWordByte(int c) { return c != END && !isSpace(c); }

// The reading position: the stream's buffer, the 1-based line of the next character, and bytes
// of the current word read ahead of the buffer, which are handed out first. Only bytes of one
// word are ever read ahead, so whitespace and line ends always come from the buffer.
struct Input {
  std::streambuf* buf;
  std::int64_t line;
  char ahead[SHOWN_LENGTH];
  int aheadAt;
  int aheadEnd;
};

// A bounded copy of file text for a warning.
struct Shown {
  char text[SHOWN_LENGTH];
  int length;
  bool cut;  // more text followed than was kept
};

// Outcome of reading one number field.
enum class Number {
  read,     // a whole number, ended by whitespace or the end of the input
  glued,    // a number directly followed by more of its word
  missing,  // the input ended first
  invalid,  // no number, or one outside the 32-bit range
};

// What reading a name found.
struct Name {
  bool shortened;  // the word was longer than the field
  bool numeric;    // the word is a whole number: an optional sign and digits only
};

// Returns the next character, or END.
int current(const Input& in) {
  return in.aheadAt < in.aheadEnd ? Traits::to_int_type(in.ahead[in.aheadAt]) : in.buf->sgetc();
}

// Moves past the next character; returns the one after it, or END.
int advance(Input& in) {
  if (in.aheadAt < in.aheadEnd) {
    ++in.aheadAt;
    return current(in);
  }
  return in.buf->snextc();
}

// Skips a byte-order mark at the start of the input; the bytes of a partial one are kept.
void skipByteOrderMark(Input& in) {
  for (int i = 0; i < BYTE_ORDER_MARK_LENGTH; ++i) {
    if (in.buf->sgetc() != Traits::to_int_type(BYTE_ORDER_MARK[i])) {
      std::memcpy(in.ahead, BYTE_ORDER_MARK, static_cast<std::size_t>(i));
      in.aheadEnd = i;
      return;
    }
    in.buf->sbumpc();
  }
}

// Skips whitespace, counting a line feed, a return, and a return and line feed each as one line
// end; returns the next character, or END.
int skipSpace(Input& in) {
  int c = current(in);
  bool afterReturn = false;
  while (isSpace(c)) {
    if (c == '\r' || (c == '\n' && !afterReturn)) {
      ++in.line;
    }
    afterReturn = c == '\r';
    c = advance(in);
  }
  return c;
}

// Keeps `c` in `shown` while there is room; marks it cut otherwise.
void keep(Shown& shown, int c) {
  if (shown.length < SHOWN_LENGTH) {
    shown.text[shown.length++] = static_cast<char>(c);
  } else {
    shown.cut = true;
  }
}

// Keeps the rest of the word that starts with `c`, up to the room in `shown`.
void keepWord(Input& in, int c, Shown& shown) {
  while (isWordByte(c) && !shown.cut) {
    keep(shown, c);
    c = advance(in);
  }
}

// Keeps the rest of the current word, up to the room in `shown`, without moving past it: the
// bytes are read ahead of the buffer.
void peekWord(Input& in, Shown& shown) {
  const int left = in.aheadEnd - in.aheadAt;
  std::memmove(in.ahead, in.ahead + in.aheadAt, static_cast<std::size_t>(left));
  in.aheadAt = 0;
  in.aheadEnd = left;
  for (int i = 0; !shown.cut; ++i) {
    if (i == in.aheadEnd) {
      const int c = in.buf->sgetc();
      if (!isWordByte(c)) {
        return;
      }
      if (shown.length == SHOWN_LENGTH) {
        shown.cut = true;
        return;
      }
      in.ahead[in.aheadEnd++] = static_cast<char>(c);
      in.buf->sbumpc();
    }
    keep(shown, Traits::to_int_type(in.ahead[i]));
  }
}

// Reads the word that starts with `c` into `name`, zero-filled. A word longer than the field
// keeps what fits, up to a whole UTF-8 character, and the rest of it is skipped unseen.
Name readName(Input& in, int c, char (&name)[NAME_SIZE]) {
  // A whole number is a sign or a digit, then digits only, with at least one digit in all.
  bool numeric = isSign(c) || isDigit(c);
  bool digit = false;
  int length = 0;
  while (isWordByte(c) && length < NAME_LENGTH) {
    numeric = numeric && (length == 0 || isDigit(c));
    digit = digit || isDigit(c);
    name[length++] = static_cast<char>(c);
    c = advance(in);
  }
  const bool shortened = isWordByte(c);
  if (shortened) {
    length = static_cast<int>(utf8Boundary(name, static_cast<std::size_t>(NAME_LENGTH)));
    while (isWordByte(c)) {
      numeric = numeric && isDigit(c);
      c = advance(in);
    }
  }
  std::memset(name + length, 0, static_cast<std::size_t>(NAME_SIZE - length));
  return {shortened, numeric && digit};
}

// Reads a decimal integer with an optional sign after leading whitespace: the longest such
// prefix, which must fit in 32 bits. What was read of a field that fails, or the whole word of
// a number glued to more text, is kept in `shown`.
Number readNumber(Input& in, std::int32_t& value, Shown& shown) {
  int c = skipSpace(in);
  if (c == END) {
    return Number::missing;
  }
  const bool negative = c == '-';
  if (isSign(c)) {
    keep(shown, c);
    c = advance(in);
  }
  if (!isDigit(c)) {
    keepWord(in, c, shown);
    return Number::invalid;
  }
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
  std::int64_t magnitude = 0;
  bool tooLarge = false;
  while (isDigit(c)) {
    keep(shown, c);
    if (!tooLarge) {
      magnitude = magnitude * 10 + (c - '0');
      tooLarge = magnitude > limit;
    } else if (shown.cut) {
      break;  // the field fails whatever digits follow
    }
    c = advance(in);
  }
  if (tooLarge) {
    keepWord(in, c, shown);
    return Number::invalid;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  if (isWordByte(c)) {
    peekWord(in, shown);
    return Number::glued;
  }
  return Number::read;
}

// Starts a warning about `field` of the record that begins on `line`, quoting what was read.
void warnOfField(std::ostream& warnings, std::int64_t line, const char* field, const Shown& shown) {
  startWarning(warnings, line) << field << ' ';
  writeQuoted(warnings, std::string_view(shown.text, static_cast<std::size_t>(shown.length)),
              shown.cut);
}

// Reads one number field of `record`, which begins on `line`: warns of a number glued to more
// text; on failure writes why reading stops and returns false.
bool readField(Input& in, const char* field, std::int32_t& value, const Country& record,
               const Name& name, std::int64_t line, int count, std::ostream& warnings) {
  Shown shown{};
  switch (readNumber(in, value, shown)) {
    case Number::read:
      return true;
    case Number::glued:
      warnOfField(warnings, line, field, shown);
      warnings << " is not a whole number; read as " << value << '\n';
      return true;
    case Number::missing:
      startWarning(warnings, line) << "input ends before the " << field << " of ";
      writeQuoted(warnings, record.name, name.shortened);
      break;
    case Number::invalid:
      warnOfField(warnings, line, field, shown);
      warnings << " is not a whole number in the 32-bit range";
      break;
  }
  warnings << "; reading stopped after " << count << (count == 1 ? " record" : " records") << '\n';
  return false;
}

// Fills `countries` from `buf` and sets `count`, writing a warning for every record it shortens,
// misreads or cannot read, and for records beyond the last slot.
void readRecords(std::streambuf* buf, Country countries[], int& count, std::ostream& warnings) {
  Input in{buf, 1, {}, 0, 0};
  skipByteOrderMark(in);
  while (count < MAX_COUNTRIES) {
    const int first = skipSpace(in);
    if (first == END) {
      return;
    }
    const std::int64_t line = in.line;
    Country& record = countries[count];
    const Name name = readName(in, first, record.name);
    if (name.numeric) {
      startWarning(warnings, line) << "name ";
      writeQuoted(warnings, record.name, name.shortened);
      warnings << " is a number: a record before it seems to have more or fewer than three "
                  "fields\n";
    }
    if (!readField(in, "population", record.population, record, name, line, count, warnings) ||
        !readField(in, "area", record.area, record, name, line, count, warnings)) {
      return;
    }
    record.density = record.area > 0
                         ? static_cast<double>(record.population) / static_cast<double>(record.area)
                         : 0.0;
    ++count;
    if (name.shortened) {
      startWarning(warnings, line) << "name longer than " << NAME_LENGTH << " bytes shortened to ";
      writeQuoted(warnings, record.name, false);
      warnings << '\n';
    }
  }
  if (skipSpace(in) != END) {
    startWarning(warnings, in.line)
        << "more than " << MAX_COUNTRIES << " records; the rest of the file was not read\n";
  }
}

// Says that reading failed and why, and keeps no record; returns false.
bool failRead(const std::string& reason, int& count, std::ostream& warnings) {
  startWarning(warnings) << "read error: " << reason << '\n';
  count = 0;
  return false;
}

}  // namespace

bool readCountries(std::ifstream& infile, Country countries[], int& count, std::ostream& warnings) {
  if (!infile.is_open()) {
    return false;
  }
  return readCountries(static_cast<std::istream&>(infile), countries, count, warnings);
}

bool readCountries(std::istream& infile, Country countries[], int& count, std::ostream& warnings) {
  if (!infile.good() || infile.rdbuf() == nullptr) {
    return false;
  }
  count = 0;
  try {
    errno = 0;
    readRecords(infile.rdbuf(), countries, count, warnings);
    if (READ_ERRORS_END_INPUT && errno != 0 && infile.rdbuf()->sgetc() == END) {
      return failRead(std::strerror(errno), count, warnings);
    }
  } catch (const std::system_error& error) {
    // A failed read (a directory, an I/O error) is not the end of the data.
    return failRead(error.code().message(), count, warnings);
  } catch (const std::exception& error) {
    return failRead(error.what(), count, warnings);
  }
  sortByDensity(countries, count);
  return true;
}

bool mustFollow(const Country& a, const Country& b) {
  return a.density > b.density || (a.density == b.density && std::strcmp(a.name, b.name) < 0);
}

void sortByDensity(Country countries[], int count) {
  for (int i = 0; i < count - 1; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (mustFollow(countries[i], countries[j])) {
        const Country temp = countries[i];
        countries[i] = countries[j];
        countries[j] = temp;
      }
    }
  }
}
