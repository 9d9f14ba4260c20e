// SPDX-License-Identifier: MIT
// The warnings of a record that is read and kept.
#include "record_warnings.h"

#include <string_view>

#include "line_warning.h"
#include "mistake.h"
#include "utf8.h"

namespace density_report {

namespace {

// Adds the warnings about the name of a record that is kept.
void warnOfName(Warnings& warnings, const RecordReading& reading) {
  const std::int64_t line = reading.line;
  if (reading.name.numeric) {
    warnings.push_back(makeWarning(WarningKind::nameIsNumber, line, {quoteName(reading.name)}));
  }
  if (reading.name.cut) {
    warnings.push_back(makeWarning(WarningKind::nameShortened, line,
                                   {{shownName(reading.name), false}}, {NAME_LENGTH}));
  }
  const Quote stored{reading.name.bytes, reading.name.cut};
  if (!isWellFormed(stored.text)) {
    warnings.push_back(makeWarning(WarningKind::notUtf8, line, {stored}));
  }
  if (holdsHidden(stored.text)) {
    warnings.push_back(makeWarning(WarningKind::hiddenInName, line, {stored}));
  }
}

// Adds the warnings of what a kept record seems to hide.
void warnOfHidden(Warnings& warnings, const RecordReading& reading, FileSoFar& file) {
  const std::string_view name = shownName(reading.name);
  if (name.substr(0, 1) == "#") {
    warnings.push_back(
        makeWarning(WarningKind::commentedRecord, reading.line, {quoteName(reading.name)}));
  }
  if (reading.name.numeric && file.count > 0 && file.ownLines && reading.line == file.lastEnd) {
    warnings.push_back(
        makeWarning(WarningKind::digitsInGroups, reading.line, {quoteName(reading.name)}));
  }
  if (!file.quotesWarned && name.size() > 1 && name.front() == '"' && name.back() == '"') {
    warnings.push_back(
        makeWarning(WarningKind::quotedName, reading.line, {quoteName(reading.name)}));
    file.quotesWarned = true;
  }
}

// Adds the warnings about the numbers of a record that is kept.
void warnOfNumbers(Warnings& warnings, const RecordReading& reading) {
  const std::int32_t population = reading.population.value;
  const std::int32_t area = reading.area.value;
  warnOfGlue(warnings, reading, Field::population);
  if (population < 0) {
    warnings.push_back(
        makeWarning(WarningKind::negativePopulation, reading.line, {}, {population}));
  }
  warnOfGlue(warnings, reading, Field::area);
  if (area < 0) {
    warnings.push_back(makeWarning(WarningKind::negativeArea, reading.line, {}, {area}));
  } else if (area == 0 && population > 0) {
    warnings.push_back(makeWarning(WarningKind::zeroArea, reading.line, {}, {population}));
  }
}

}  // namespace

Quote quoteName(const NameField& name) { return {name.bytes, name.cut}; }

void warnOfGlue(Warnings& warnings, const RecordReading& reading, Field field) {
  const NumberField& number = field == Field::population ? reading.population : reading.area;
  if (number.outcome != Outcome::glued) {
    return;
  }
  const bool grouped = !number.word.cut && isGroupedNumber(textOf(number.word));
  warnings.push_back(makeWarning(grouped ? WarningKind::numberGrouped : WarningKind::numberGlued,
                                 reading.line, {quoteOf(number.word)}, {number.value}));
  warnings.back().field = field;
}

void warnOfKeptRecord(Warnings& warnings, const RecordReading& reading, FileSoFar& file) {
  warnOfName(warnings, reading);
  warnOfHidden(warnings, reading, file);
  warnOfNumbers(warnings, reading);
}

}  // namespace density_report
