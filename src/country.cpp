// SPDX-License-Identifier: MIT
// Country records: what a record is made of, what is warned about, and the order by density.
#include "country.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <system_error>

#include "field.h"
#include "input.h"
#include "utf8.h"
#include "warning.h"

namespace density_report {

namespace {

constexpr int NAME_LENGTH = NAME_SIZE - 1;
static_assert(NAME_SIZE <= QUOTE_LENGTH, "a name is read from the excerpt of its word");

// The facts that a record's warnings need, gathered while it is read, so that the warnings can
// be written in the order of the text they quote once the record is complete.
struct RecordReading {
  std::int64_t line;  // where the record begins
  NameField name;
  NumberField population;
  NumberField area;
};

// What the records read so far show of the file.
struct FileSoFar {
  int count;             // records read
  std::int64_t lastEnd;  // the line on which the last of them ended
  bool ownLines;         // each of them began a line of its own
  bool lastGlued;        // the last of them had a number glued to more text
};

// What a record that stops the reading seems to show.
enum class Cause { unknown, separators, comment, spacesInName, header, fieldTooMany };

// Returns the name as a warning quotes it: as the report writes it, cut when it was shortened.
Quote quoteName(const NameField& name) { return {shownName(name), name.cut}; }

// Returns the field that stopped the reading of a record that could not be read.
const NumberField& stoppingField(const RecordReading& reading) {
  return isRead(reading.population) ? reading.area : reading.population;
}

// Returns the first QUOTE_LENGTH bytes of `excerpt`, or fewer not to split a character.
Quote quoteOf(const Excerpt& excerpt) {
  std::size_t shown = textOf(excerpt).size();
  if (excerpt.length > QUOTE_LENGTH) {
    shown = cutLength(textOf(excerpt), QUOTE_LENGTH);
  }
  return {textOf(excerpt).substr(0, shown), excerpt.cut || shown < textOf(excerpt).size()};
}

// Reads one record into `record`, from the word the cursor stands on.
RecordReading readRecord(Cursor& cursor, Country& record) {
  RecordReading reading{cursor.line, readName(cursor, record.name, NAME_SIZE), {}, {}};
  reading.population = readNumber(cursor);
  reading.area.outcome = Outcome::unread;
  if (isRead(reading.population)) {
    reading.area = readNumber(cursor);
  }
  record.nameLength = static_cast<int>(reading.name.bytes.size());
  record.population = reading.population.value;
  record.area = reading.area.value;
  return reading;
}

// Returns true when the record's name seems to go on with spaces: its population is a word
// without digits on the name's line, and that line ends with two whole numbers.
bool seemsSpacedName(const RecordReading& reading, const LineRest& rest) {
  const std::string_view word = textOf(reading.population.word);
  return reading.population.outcome == Outcome::notNumber && !reading.name.cut &&
         reading.population.line == reading.line &&
         word.find_first_of("0123456789") == std::string_view::npos && rest.endsWithTwoNumbers;
}

// Returns true when the line on which the record begins holds a whole number.
bool startLineHoldsNumber(const RecordReading& reading, const LineRest& rest) {
  const NumberField& population = reading.population;
  if (startsWithNumber(shownName(reading.name))) {
    return true;
  }
  if (population.outcome == Outcome::missing || population.line != reading.line) {
    return false;
  }
  return population.outcome != Outcome::notNumber || rest.holdsNumber;
}

// Returns the words of a name that seems to hold spaces (see seemsSpacedName) joined by '_':
// the name, the population's word and the words of the rest of the line before its last two.
Excerpt joinedName(const RecordReading& reading, const LineRest& rest) {
  Excerpt joined{};
  addText(joined, shownName(reading.name), false);
  addText(joined, "_", false);
  addText(joined, textOf(reading.population.word), reading.population.word.cut);
  addText(joined, textOf(rest.middle), rest.middle.cut);
  return joined;
}

// Returns what most likely made the record stop the reading. After a number glued to more text,
// whose warning tells why the words that follow are out of step, that is all there is to say.
Cause findCause(const RecordReading& reading, const LineRest& rest, const FileSoFar& file) {
  const std::string_view name = shownName(reading.name);
  const NumberField& stop = stoppingField(reading);
  if (file.lastGlued) {
    return Cause::unknown;
  }
  if (name.find_first_of(",;") != std::string_view::npos) {
    return Cause::separators;
  }
  if (!name.empty() && name[0] == '#') {
    return Cause::comment;
  }
  if (seemsSpacedName(reading, rest)) {
    return Cause::spacesInName;
  }
  if (file.count == 0 && stop.outcome != Outcome::missing && !startLineHoldsNumber(reading, rest)) {
    return Cause::header;
  }
  if (file.count > 0 && file.ownLines && reading.line == file.lastEnd) {
    return Cause::fieldTooMany;
  }
  return Cause::unknown;
}

// Warns of a number glued to more text in `field` of the record.
void warnOfGlue(std::ostream& warnings, const RecordReading& reading, Field field) {
  const NumberField& number = field == Field::population ? reading.population : reading.area;
  if (number.outcome == Outcome::glued) {
    warnNumberGlued(warnings, reading.line, field, quoteOf(number.word), number.value);
  }
}

// Warns of the field that stopped the reading after `count` records, as it was read.
void warnOfField(std::ostream& warnings, const RecordReading& reading, int count) {
  const NumberField& number = stoppingField(reading);
  const Field field = isRead(reading.population) ? Field::area : Field::population;
  const Quote name = quoteName(reading.name);
  if (number.outcome == Outcome::missing) {
    warnInputEnds(warnings, reading.line, field, name, count);
  } else if (number.outcome == Outcome::outOfRange) {
    warnOutOfRange(warnings, reading.line, field, quoteOf(number.word), count);
  } else {
    warnNotANumber(warnings, reading.line, field, quoteOf(number.word), count);
  }
}

// Writes the warnings about a record that stops the reading, in the order of the text they
// quote, the last one naming what seems to be the cause.
void warnOfStop(Cursor& cursor, std::ostream& warnings, const RecordReading& reading,
                const FileSoFar& file) {
  const Quote name = quoteName(reading.name);
  if (reading.name.numeric) {
    warnNameIsNumber(warnings, reading.line, name);
  }
  warnOfGlue(warnings, reading, Field::population);
  const NumberField& stop = stoppingField(reading);
  const LineRest rest = stop.outcome != Outcome::missing ? readLineRest(cursor) : LineRest{};
  switch (findCause(reading, rest, file)) {
    case Cause::separators:
      return warnSeparators(warnings, reading.line, name, file.count);
    case Cause::comment:
      return warnCommentLine(warnings, reading.line, name, file.count);
    case Cause::spacesInName:
      return warnSpacesInName(warnings, reading.line, quoteOf(joinedName(reading, rest)),
                              file.count);
    case Cause::header:
      return warnHeaderLine(warnings, reading.line, name, file.count);
    case Cause::fieldTooMany:
      return warnFieldTooMany(warnings, reading.line, name, file.count);
    case Cause::unknown:
      return warnOfField(warnings, reading, file.count);
  }
}

// Writes the warnings about the name of a record that is kept.
void warnOfName(std::ostream& warnings, const RecordReading& reading) {
  const Quote name = quoteName(reading.name);
  if (reading.name.numeric) {
    warnNameIsNumber(warnings, reading.line, name);
  }
  if (reading.name.cut) {
    warnNameShortened(warnings, reading.line, NAME_LENGTH, shownName(reading.name));
  }
  const Quote stored{reading.name.bytes, reading.name.cut};
  if (!isWellFormed(stored.text)) {
    warnNotUtf8(warnings, reading.line, stored);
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
bool readRecords(Cursor& cursor, Country countries[], int& count, std::ostream& warnings) {
  FileSoFar file{0, 0, true, false};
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
    warnOfName(warnings, reading);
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
void readInput(Cursor& cursor, Country countries[], int& count, std::ostream& warnings) {
  const Utf16 order = findUtf16(peekBuffered(cursor));
  if (order != Utf16::none) {
    warnUtf16(warnings, order);
  } else if (!readRecords(cursor, countries, count, warnings)) {
    warnNoRecords(warnings);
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
    Cursor cursor = startReading(infile.rdbuf());
    readInput(cursor, countries, count, warnings);
  } catch (const std::system_error& failure) {
    if (warnings.bad()) {
      throw;  // a warning could not be written: no failure of the input
    }
    warnReadError(warnings, failure.code().message());
    count = 0;
    return false;
  }
  sortByDensity(countries, count);
  return true;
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
  int order[MAX_COUNTRIES];
  std::iota(order, order + count, 0);
  std::sort(order, order + count,
            [countries](int a, int b) { return mustFollow(countries[b], countries[a]); });
  for (int k = 0; k + 1 < count; ++k) {
    if (!mustFollow(countries[order[k + 1]], countries[order[k]])) {
      return false;
    }
  }
  Country sorted[MAX_COUNTRIES];
  for (int k = 0; k < count; ++k) {
    sorted[k] = countries[order[k]];
  }
  std::copy(sorted, sorted + count, countries);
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
