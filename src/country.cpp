// SPDX-License-Identifier: MIT
// Country records: what a record is made of, the reading loop, and the order by density.
#include "country.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <system_error>

#include "catalogue.h"
#include "field.h"
#include "file_start.h"
#include "input.h"
#include "line_warning.h"
#include "record_warnings.h"
#include "stop.h"
#include "utf8.h"
#include "warning.h"

namespace density_report {

namespace {

static_assert(NAME_SIZE <= QUOTE_LENGTH, "a name is read from the excerpt of its word");

// Reads one record into `record`, from the word the cursor stands on.
RecordReading readRecord(Cursor& cursor, Country& record) {
  RecordReading reading{cursor.line, readName(cursor, record.name, NAME_SIZE), {}, {}};
  reading.population.outcome = Outcome::unread;
  reading.area.outcome = Outcome::unread;
  if (reading.name.endlessPast == 0) {
    readNumber(cursor, reading.population);
  }
  if (isRead(reading.population)) {
    readNumber(cursor, reading.area);
  }
  record.nameLength = static_cast<int>(reading.name.bytes.size());
  record.population = reading.population.value;
  record.area = reading.area.value;
  return reading;
}

// Fills `countries` from the cursor and sets `count`, warning of what the records do not keep as
// written, of what makes the figures wrong, of a record that cannot be read, and of records
// beyond the last slot. Returns false when the input holds no word at all.
bool readEachRecord(Cursor& cursor, FileSoFar& file, Country countries[], int& count,
                    Warnings& warnings) {
  while (count < MAX_COUNTRIES) {
    if (skipSpace(cursor) == END_OF_INPUT) {
      return count > 0;
    }
    Country& record = countries[count];
    const RecordReading reading = readRecord(cursor, record);
    if (reading.name.endlessPast > 0) {
      Warning endless = makeWarning(WarningKind::endlessWord, reading.line,
                                    {quoteOf(reading.name.word)}, {reading.name.endlessPast});
      endless.effect = {true, count, {}};
      warnings.push_back(endless);
      return true;
    }
    if (!isRead(reading.area)) {
      warnOfStop(cursor, warnings, reading, file);
      return true;
    }
    warnOfKeptRecord(warnings, reading, file);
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
    warnings.push_back(makeWarning(WarningKind::tooManyRecords, cursor.line, {}, {MAX_COUNTRIES}));
  }
  return true;
}

// Reads the records as readEachRecord does, then, when they were read without a warning, warns
// of what they show of the file's columns as a whole.
bool readRecords(Cursor& cursor, const FileStart& start, Country countries[], int& count,
                 Warnings& warnings) {
  FileSoFar file{};
  file.start = start;
  const std::size_t before = warnings.size();
  const bool any = readEachRecord(cursor, file, countries, count, warnings);
  if (warnings.size() == before) {
    warnOfColumns(warnings, file);
  }
  return any;
}

// Reads the records of the input, unless it is UTF-16 text, and warns when it holds none.
void readInput(Cursor& cursor, Country countries[], int& count, Warnings& warnings) {
  const std::string head = headOf(cursor);
  const Utf16 order = findUtf16(head);
  if (order != Utf16::none) {
    warnings.push_back(makeWarning(WarningKind::utf16));
    warnings.back().detail = order == Utf16::littleEndian ? "UTF-16LE" : "UTF-16BE";
  } else if (!readRecords(cursor, startOf(head), countries, count, warnings)) {
    warnings.push_back(makeWarning(WarningKind::noRecords));
  }
}

}  // namespace

bool readCountries(std::ifstream& infile, Country countries[], int& count, std::ostream& warnings) {
  if (!infile.is_open()) {
    return false;
  }
  return readCountries(static_cast<std::istream&>(infile), countries, count, warnings);
}

bool readCountries(std::ifstream& infile, Country countries[], int& count, Warnings& warnings) {
  if (!infile.is_open()) {
    return false;
  }
  return readCountries(static_cast<std::istream&>(infile), countries, count, warnings);
}

bool readCountries(std::istream& infile, Country countries[], int& count, Warnings& warnings) {
  if (!infile.good() || infile.rdbuf() == nullptr) {
    return false;
  }
  count = 0;
  try {
    Cursor cursor = startReading(infile.rdbuf());
    readInput(cursor, countries, count, warnings);
  } catch (const std::system_error& failure) {
    warnings.push_back(makeWarning(WarningKind::readError));
    warnings.back().detail = failure.code().message();
    count = 0;
    return false;
  }
  sortByDensity(countries, count);
  return true;
}

bool readCountries(std::istream& infile, Country countries[], int& count, std::ostream& warnings) {
  Warnings found;
  const bool read = readCountries(infile, countries, count, found);
  writeWarnings(warnings, found);
  return read;
}

bool mustFollow(const Country& a, const Country& b) {
  return a.density > b.density || (a.density == b.density && std::strcmp(a.name, b.name) < 0);
}

namespace {

// Orders the first `count` records as sortByDensity's exchanges do when no two of them tie on
// both density and name, and returns true; returns false, the list untouched, when two do.
// Without such a tie mustFollow is a strict total order on the records (a density is never a
// NaN), so they have one ascending order only. The exchanges reach it too: after the pass for
// slot i, slot i holds the least of slots i to count - 1, since each exchange puts the lesser
// record there. Any correct sort of the same records therefore gives the same list.
bool sortDistinct(Country countries[], int count) {
  // The keys sorted: each record's density beside its slot, so that most comparisons read the
  // keys alone.
  struct Key {
    double density;
    int slot;
  };
  Key keys[MAX_COUNTRIES];
  for (int k = 0; k < count; ++k) {
    keys[k] = {countries[k].density, k};
  }
  std::sort(keys, keys + count, [countries](const Key& a, const Key& b) {
    return a.density < b.density ||
           (a.density == b.density && mustFollow(countries[b.slot], countries[a.slot]));
  });
  for (int k = 0; k + 1 < count; ++k) {
    if (!mustFollow(countries[keys[k + 1].slot], countries[keys[k].slot])) {
      return false;
    }
  }
  // Slot k takes the record from slot keys[k].slot: each cycle of such moves is followed from
  // its first slot, whose record is held aside, and each slot moved into is marked as its own.
  for (int k = 0; k < count; ++k) {
    if (keys[k].slot == k) {
      continue;
    }
    const Country held = countries[k];
    int to = k;
    for (int from = keys[to].slot; from != k; from = keys[to].slot) {
      countries[to] = countries[from];
      keys[to].slot = to;
      to = from;
    }
    countries[to] = held;
    keys[to].slot = to;
  }
  return true;
}

}  // namespace

void sortByDensity(Country countries[], int count) {
  if (sortDistinct(countries, count)) {
    return;
  }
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
