// SPDX-License-Identifier: MIT
// Country records: what a record is made of, the reading loop, and the order by density.
#include "country.h"

#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "diagnosis.h"
#include "field.h"
#include "input.h"
#include "utf8.h"
#include "warning.h"

namespace density_report {

namespace {

constexpr int NAME_LENGTH = NAME_SIZE - 1;
static_assert(NAME_LENGTH == NAME_LENGTH_KEPT, "the diagnosis knows how long a name can be");
static_assert(NAME_SIZE <= QUOTE_LENGTH, "a name is read from the excerpt of its word");

// Reads one record into `record`, from the word the cursor stands on.
RecordReading readRecord(Cursor& cursor, Country& record) {
  RecordReading reading{cursor.line, readName(cursor, record.name, NAME_SIZE), {}, {}};
  reading.population = readNumber(cursor);
  reading.area.outcome = Outcome::unread;
  if (isRead(reading.population)) {
    reading.area = readNumber(cursor);
  }
  record.population = reading.population.value;
  record.area = reading.area.value;
  return reading;
}

// Writes the warnings about the name of a record that is kept.
void warnOfName(std::ostream& warnings, const RecordReading& reading, FileSoFar& file) {
  const Quote name = quoteName(reading.name);
  if (reading.name.numeric) {
    warnNameIsNumber(warnings, reading.line, name);
  }
  if (reading.name.cut) {
    warnNameShortened(warnings, reading.line, NAME_LENGTH, shownName(reading.name));
  }
  const Quote stored{reading.name.bytes, reading.name.cut};
  if (!file.encodingWarned && !isWellFormed(stored.text)) {
    warnNotUtf8(warnings, reading.line, stored);
    file.encodingWarned = true;
  }
  if (holdsHidden(stored.text)) {
    warnHiddenInName(warnings, reading.line, stored);
  }
}

// Writes the warnings about the numbers of a record that is kept.
void warnOfNumbers(std::ostream& warnings, const RecordReading& reading) {
  const std::int32_t population = reading.population.value;
  const std::int32_t area = reading.area.value;
  warnOfGlue(warnings, reading, Field::population);
  if (population < 0) {
    warnNegativePopulation(warnings, reading.line, population);
  }
  warnOfGlue(warnings, reading, Field::area);
  if (area < 0) {
    warnNegativeArea(warnings, reading.line, area);
  } else if (area == 0 && population > 0) {
    warnZeroArea(warnings, reading.line, population);
  }
}

// Fills `countries` from the cursor and sets `count`, warning of what the records do not keep as
// written, of what makes the figures wrong, of a record that cannot be read, and of records
// beyond the last slot. Returns false when the input holds no word at all.
bool readRecords(Cursor& cursor, const FileStart& start, Country countries[], int& count,
                 std::ostream& warnings) {
  FileSoFar file{};
  file.start = start;
  while (count < MAX_COUNTRIES) {
    if (skipSpace(cursor) == END_OF_INPUT) {
      return count > 0;
    }
    Country& record = countries[count];
    const RecordReading reading = readRecord(cursor, record);
    if (!isRead(reading.area)) {
      warnOfStop(cursor, warnings, reading, file);
      return true;
    }
    warnOfName(warnings, reading, file);
    warnOfKeptRecord(warnings, reading, file);
    warnOfNumbers(warnings, reading);
    file.ownLines = file.ownLines && (count == 0 || reading.line > file.lastEnd);
    file.lastEnd = reading.area.line;
    file.lastGlued =
        reading.population.outcome == Outcome::glued || reading.area.outcome == Outcome::glued;
    record.density = record.area > 0
                         ? static_cast<double>(record.population) / static_cast<double>(record.area)
                         : 0.0;
    file.count = ++count;
  }
  if (skipSpace(cursor) != END_OF_INPUT) {
    warnTooManyRecords(warnings, cursor.line, MAX_COUNTRIES);
  }
  return true;
}

// Reads the records of the input, unless it is UTF-16 text, and warns when it holds none.
// Returns why reading failed without an exception (see readFailure), or nullptr.
const char* readInput(Cursor& cursor, Country countries[], int& count, std::ostream& warnings) {
  const std::string head = headOf(cursor);
  const FileStart start = startOf(head);
  const Utf16 order = findUtf16(head);
  if (order != Utf16::none) {
    warnUtf16(warnings, order);
    return nullptr;
  }
  const bool held = readRecords(cursor, start, countries, count, warnings);
  const char* failure = peekByte(cursor) == END_OF_INPUT ? readFailure() : nullptr;
  if (failure == nullptr && !held) {
    warnNoRecords(warnings);
  }
  return failure;
}

// Returns the reason of the exception being handled. A failed read (a directory, an I/O error)
// throws a std::system_error, whose reason is its error code's.
// Requires: an exception is being handled.
std::string reasonOfCurrentException() {
  try {
    throw;
  } catch (const std::system_error& error) {
    return error.code().message();
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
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
    const char* failure = readInput(cursor, countries, count, warnings);
    if (failure != nullptr) {
      return failRead(failure, count, warnings);
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    if (warnings.bad()) {
      throw;  // a warning could not be stored: no failure of the input
    }
    return failRead(reasonOfCurrentException(), count, warnings);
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

}  // namespace density_report
