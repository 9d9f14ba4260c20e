// SPDX-License-Identifier: MIT
// The diagnosis of a record that stops the reading: its likely cause, and the warnings.
#include "diagnosis.h"

#include <string_view>

namespace density_report {

namespace {

// What a record that stops the reading seems to show.
enum class Cause { unknown, separators, comment, spacesInName, header, fieldTooMany };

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

}  // namespace

Quote quoteName(const NameField& name) { return {shownName(name), name.cut}; }

void warnOfGlue(std::ostream& warnings, const RecordReading& reading, Field field) {
  const NumberField& number = field == Field::population ? reading.population : reading.area;
  if (number.outcome == Outcome::glued) {
    warnNumberGlued(warnings, reading.line, field, quoteOf(number.word), number.value);
  }
}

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

}  // namespace density_report
