// SPDX-License-Identifier: MIT
// Country records: what a record is made of, what is warned about, and the order by density.
#include "country.h"

#include <cstring>
#include <exception>
#include <new>
#include <string_view>
#include <system_error>

#include "input.h"
#include "utf8.h"
#include "warning.h"

namespace {

constexpr int NAME_LENGTH = NAME_SIZE - 1;

// How reading a number field ended.
enum class Outcome {
  whole,      // a whole number, ended by whitespace or the end of the input
  glued,      // a number directly followed by more of its word
  missing,    // the input ended first
  notNumber,  // no number, or one outside the 32-bit range
  unread,     // an earlier field stopped the reading
};

// A number field as read, with the start of its word for a warning.
struct NumberField {
  Outcome outcome;
  std::int32_t value;
  Excerpt word;
};

// What reading a name found.
struct NameField {
  bool shortened;  // the word was longer than the field
  bool numeric;    // the word is a whole number: an optional sign and digits only
};

// The facts that a record's warnings need, gathered while it is read, so that the warnings can
// be written in the order of the text they quote once the record is complete.
struct RecordReading {
  std::int64_t line;  // where the record begins
  NameField name;
  NumberField population;
  NumberField area;
};

bool isSign(int c) { return c == '+' || c == '-'; }

bool isRead(const NumberField& field) {
  return field.outcome == Outcome::whole || field.outcome == Outcome::glued;
}

std::string_view textOf(const Excerpt& excerpt) {
  return {excerpt.text, static_cast<std::size_t>(excerpt.length)};
}

// Returns the first EXCERPT_LENGTH bytes of `excerpt`, or fewer not to split a character.
Quote quoteOf(const Excerpt& excerpt) {
  std::size_t shown = textOf(excerpt).size();
  if (excerpt.length > EXCERPT_LENGTH) {
    shown = cutLength(textOf(excerpt), EXCERPT_LENGTH);
  }
  return {textOf(excerpt).substr(0, shown), excerpt.more || shown < textOf(excerpt).size()};
}

void addByte(Excerpt& excerpt, int c) {
  if (excerpt.length < EXCERPT_ROOM) {
    excerpt.text[excerpt.length++] = static_cast<char>(c);
  }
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

// Reads the current word into `name`, zero-filled. A word longer than the field keeps what fits
// without splitting a character, and the rest of it is skipped.
NameField readName(Cursor& cursor, char (&name)[NAME_SIZE]) {
  Excerpt word{};
  takeExcerpt(cursor, word);
  bool numeric = isWholeNumber(textOf(word));
  if (word.more) {
    const bool digitsOnly = numeric && !isWordByte(skipDigits(cursor));
    numeric = digitsOnly;
    skipWord(cursor);
  }
  const bool shortened = word.more || word.length > NAME_LENGTH;
  const std::size_t length = shortened ? cutLength(textOf(word), NAME_LENGTH) : textOf(word).size();
  std::memcpy(name, word.text, length);
  std::memset(name + length, 0, NAME_SIZE - length);
  return {shortened, numeric};
}

// Reads a decimal integer with an optional sign after leading whitespace: the longest such
// prefix, which must fit in 32 bits.
NumberField readNumber(Cursor& cursor) {
  NumberField field{Outcome::missing, 0, {}};
  int c = skipSpace(cursor);
  if (c == END_OF_INPUT) {
    return field;
  }
  field.outcome = Outcome::notNumber;
  const bool negative = c == '-';
  if (isSign(c)) {
    addByte(field.word, c);
    c = nextByte(cursor);
  }
  if (!isDigit(c)) {
    takeExcerpt(cursor, field.word);
    return field;
  }
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT32_MIN) : INT32_MAX;
  std::int64_t magnitude = 0;
  while (isDigit(c)) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) {
      takeExcerpt(cursor, field.word);  // the rest of the word, from this digit on
      return field;
    }
    addByte(field.word, c);
    c = nextByte(cursor);
  }
  field.value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  field.outcome = Outcome::whole;
  if (isWordByte(c)) {
    peekExcerpt(cursor, field.word);
    field.outcome = Outcome::glued;
  }
  return field;
}

// Reads one record into `record`, from the word the cursor stands on.
RecordReading readRecord(Cursor& cursor, Country& record) {
  RecordReading reading{cursor.line, readName(cursor, record.name), {}, {}};
  reading.population = readNumber(cursor);
  reading.area.outcome = Outcome::unread;
  if (isRead(reading.population)) {
    reading.area = readNumber(cursor);
  }
  record.population = reading.population.value;
  record.area = reading.area.value;
  return reading;
}

// Warns of a number field of the record: of a number glued to more text, or of the reason the
// field stopped the reading after `count` records.
void warnOfField(std::ostream& warnings, const RecordReading& reading, Field field, Quote name,
                 int count) {
  const NumberField& number = field == Field::population ? reading.population : reading.area;
  switch (number.outcome) {
    case Outcome::glued:
      warnNumberGlued(warnings, reading.line, field, quoteOf(number.word), number.value);
      break;
    case Outcome::missing:
      warnInputEnds(warnings, reading.line, field, name, count);
      break;
    case Outcome::notNumber:
      warnNotANumber(warnings, reading.line, field, quoteOf(number.word), count);
      break;
    case Outcome::whole:
    case Outcome::unread:
      break;
  }
}

// Writes the warnings about one record, in the order of the text they quote; `count` records
// were read before it.
void warnOfRecord(std::ostream& warnings, const RecordReading& reading, const Country& record,
                  int count) {
  const Quote name{record.name, reading.name.shortened};
  if (reading.name.numeric) {
    warnNameIsNumber(warnings, reading.line, name);
  }
  if (reading.name.shortened && isRead(reading.area)) {
    warnNameShortened(warnings, reading.line, NAME_LENGTH, record.name);
  }
  warnOfField(warnings, reading, Field::population, name, count);
  warnOfField(warnings, reading, Field::area, name, count);
}

// Fills `countries` from the cursor and sets `count`, warning of what the records do not keep as
// written, of a record that cannot be read, and of records beyond the last slot.
void readRecords(Cursor& cursor, Country countries[], int& count, std::ostream& warnings) {
  while (count < MAX_COUNTRIES) {
    if (skipSpace(cursor) == END_OF_INPUT) {
      return;
    }
    Country& record = countries[count];
    const RecordReading reading = readRecord(cursor, record);
    warnOfRecord(warnings, reading, record, count);
    if (!isRead(reading.area)) {
      return;
    }
    record.density = record.area > 0
                         ? static_cast<double>(record.population) / static_cast<double>(record.area)
                         : 0.0;
    ++count;
  }
  if (skipSpace(cursor) != END_OF_INPUT) {
    warnTooManyRecords(warnings, cursor.line, MAX_COUNTRIES);
  }
}

// Says that reading failed and why, and keeps no record; returns false.
bool failRead(std::string_view reason, int& count, std::ostream& warnings) {
  warnReadError(warnings, reason);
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
    Cursor cursor = startReading(infile.rdbuf());
    readRecords(cursor, countries, count, warnings);
    const char* failure = peekByte(cursor) == END_OF_INPUT ? readFailure() : nullptr;
    if (failure != nullptr) {
      return failRead(failure, count, warnings);
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::system_error& error) {
    // A failed read (a directory, an I/O error) is not the end of the data.
    return failRead(error.code().message(), count, warnings);
  } catch (const std::exception& error) {
    return failRead(error.what(), count, warnings);
  } catch (...) {
    return failRead("unknown error", count, warnings);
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
