// Reading country records from a character stream and ordering them by density.
#include "country.h"

#include <cstring>
#include <exception>
#include <streambuf>
#include <string>

namespace {

constexpr int NAME_LENGTH = NAME_SIZE - 1;

// Most bytes of file text quoted in a warning.
constexpr int SHOWN_LENGTH = 40;

constexpr int END = std::char_traits<char>::eof();

// The whitespace of the "C" locale: space, tab, line feed, vertical tab, form feed, return.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isDigit(int c) { return c >= '0' && c <= '9'; }

bool isWordByte(int c) { return c != END && !isSpace(c); }

// The reading position: the stream's buffer and the 1-based line of its next character.
struct Input {
  std::streambuf* buf;
  std::int64_t line;
};

// A bounded copy of file text for a warning.
struct Shown {
  char text[SHOWN_LENGTH];
  int length;
  bool cut;  // more text followed than was kept
};

// Outcome of reading one number field.
enum class Number { read, missing, invalid };

// Skips whitespace, counting line ends; returns the next character, or END.
int skipSpace(Input& in) {
  int c = in.buf->sgetc();
  while (isSpace(c)) {
    if (c == '\n') {
      ++in.line;
    }
    c = in.buf->snextc();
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
    c = in.buf->snextc();
  }
}

// UTF-8 bytes: a continuation byte is 10xxxxxx; a lead byte 110xxxxx, 1110xxxx or 11110xxx
// starts a character of two, three or four bytes.
constexpr unsigned CONTINUATION_MASK = 0xC0U;
constexpr unsigned CONTINUATION = 0x80U;
constexpr unsigned LEAD_OF_2 = 0xC0U;
constexpr unsigned LEAD_OF_3 = 0xE0U;
constexpr unsigned LEAD_OF_4 = 0xF0U;

bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & CONTINUATION_MASK) == CONTINUATION;
}

// Returns where a name cut after `length` bytes must end so that it does not split a UTF-8
// character: at the last character's lead byte when that character runs past the cut.
int utf8Boundary(const char* name, int length) {
  int start = length - 1;
  for (int back = 0; start > 0 && back < 3 && isContinuation(name[start]); ++back) {
    --start;
  }
  const auto lead = static_cast<unsigned char>(name[start]);
  const int size = lead >= LEAD_OF_4 ? 4 : lead >= LEAD_OF_3 ? 3 : lead >= LEAD_OF_2 ? 2 : 1;
  return start + size > length ? start : length;
}

// Reads the word that starts with `c` into `name`, zero-filled. A word longer than the field
// keeps what fits, up to a whole UTF-8 character, and the rest of it is skipped unseen.
// Returns true when the word was shortened.
bool readName(Input& in, int c, char (&name)[NAME_SIZE]) {
  int length = 0;
  while (isWordByte(c) && length < NAME_LENGTH) {
    name[length++] = static_cast<char>(c);
    c = in.buf->snextc();
  }
  const bool shortened = isWordByte(c);
  if (shortened) {
    length = utf8Boundary(name, length);
    while (isWordByte(c)) {
      c = in.buf->snextc();
    }
  }
  std::memset(name + length, 0, static_cast<std::size_t>(NAME_SIZE - length));
  return shortened;
}

// Reads a decimal integer with an optional sign after leading whitespace: the longest such
// prefix, which must fit in 32 bits. What was read of a field that fails is kept in `shown`.
Number readNumber(Input& in, std::int32_t& value, Shown& shown) {
  int c = skipSpace(in);
  if (c == END) {
    return Number::missing;
  }
  const bool negative = c == '-';
  if (c == '+' || c == '-') {
    keep(shown, c);
    c = in.buf->snextc();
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
    c = in.buf->snextc();
  }
  if (tooLarge) {
    keepWord(in, c, shown);
    return Number::invalid;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return Number::read;
}

// Writes `text` in double quotes, with quotes, backslashes and every byte that is not printable
// ASCII escaped, and "..." after the closing quote when `cut`.
void writeQuoted(std::ostream& out, const char* text, std::size_t length, bool cut) {
  static constexpr char hex[] = "0123456789abcdef";
  constexpr unsigned base = sizeof hex - 1;
  out << '"';
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    switch (byte) {
      case '"':
        out << "\\\"";
        break;
      case '\\':
        out << "\\\\";
        break;
      case '\t':
        out << "\\t";
        break;
      case '\n':
        out << "\\n";
        break;
      case '\r':
        out << "\\r";
        break;
      default:
        if (byte >= ' ' && byte <= '~') {
          out << static_cast<char>(byte);
        } else {
          out << "\\x" << hex[byte / base] << hex[byte % base];
        }
    }
  }
  out << '"' << (cut ? "..." : "");
}

// Starts a warning about the record that begins on `line`.
std::ostream& warn(std::ostream& out, std::int64_t line) {
  return out << PROGRAM_NAME << ": " << DATA_FILE << ':' << line << ": ";
}

// Reads one number field of `record`; on failure writes why reading stops and returns false.
bool readField(Input& in, const char* field, std::int32_t& value, const Country& record,
               std::int64_t line, int count, std::ostream& warnings) {
  Shown shown{};
  switch (readNumber(in, value, shown)) {
    case Number::read:
      return true;
    case Number::missing:
      warn(warnings, line) << "input ends before the " << field << " of ";
      writeQuoted(warnings, record.name, std::strlen(record.name), false);
      break;
    case Number::invalid:
      warn(warnings, line) << field << ' ';
      writeQuoted(warnings, shown.text, static_cast<std::size_t>(shown.length), shown.cut);
      warnings << " is not a whole number in the 32-bit range";
      break;
  }
  warnings << "; reading stopped after " << count << (count == 1 ? " record" : " records") << '\n';
  return false;
}

// Fills `countries` from `buf` and sets `count`, writing a warning for every record it shortens
// or cannot read, and for records beyond the last slot.
void readRecords(std::streambuf* buf, Country countries[], int& count, std::ostream& warnings) {
  Input in{buf, 1};
  while (count < MAX_COUNTRIES) {
    const int first = skipSpace(in);
    if (first == END) {
      return;
    }
    const std::int64_t line = in.line;
    Country& record = countries[count];
    const bool shortened = readName(in, first, record.name);
    if (!readField(in, "population", record.population, record, line, count, warnings) ||
        !readField(in, "area", record.area, record, line, count, warnings)) {
      return;
    }
    record.density = record.area > 0
                         ? static_cast<double>(record.population) / static_cast<double>(record.area)
                         : 0.0;
    ++count;
    if (shortened) {
      warn(warnings, line) << "name longer than " << NAME_LENGTH << " bytes shortened to ";
      writeQuoted(warnings, record.name, std::strlen(record.name), false);
      warnings << '\n';
    }
  }
  if (skipSpace(in) != END) {
    warn(warnings, in.line) << "more than " << MAX_COUNTRIES
                            << " records; the rest of the file was not read\n";
  }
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
    readRecords(infile.rdbuf(), countries, count, warnings);
  } catch (const std::exception&) {
    // A failed read (a directory, an I/O error) is not the end of the data.
    count = 0;
    return false;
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
