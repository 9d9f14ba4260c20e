// SPDX-License-Identifier: MIT
// The warnings of a record that is read and kept.
#include "record_warnings.h"

#include <algorithm>
#include <string_view>

#include "line_warning.h"
#include "mistake.h"
#include "utf8.h"

namespace density_report {

namespace {

// Adds `warning`, or, when an earlier warning is of its kind and its second fact, its line to
// that warning's lines. Returns the index of the warning that tells it.
int addOnce(Warnings& warnings, const Warning& warning) {
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    Warning& same = warnings[i];
    if (same.kind == warning.kind && same.facts[1] == warning.facts[1]) {
      const Sightings& seen = same.effect.same;
      const int listed = std::min(seen.more, LINES_LISTED);
      if (same.line != warning.line && (listed == 0 || seen.lines[listed - 1] != warning.line)) {
        addSighting(same.effect.same, warning.line);
      }
      return static_cast<int>(i);
    }
  }
  warnings.push_back(warning);
  return static_cast<int>(warnings.size()) - 1;
}

// Returns true when the kept record's name is a number on the line of the record before it, in a
// file whose records began lines of their own until numbers were first read so: the numbers seem
// written in groups of digits.
bool inGroupsOfDigits(const RecordReading& reading, const FileSoFar& file) {
  return reading.name.numeric && file.count > 0 && (file.ownLines || file.digitsInGroups) &&
         reading.line == file.lastEnd;
}

// Adds the warnings about the name of a record that is kept.
void warnOfName(Warnings& warnings, const RecordReading& reading, const FileSoFar& file) {
  const std::int64_t line = reading.line;
  if (reading.name.numeric && !inGroupsOfDigits(reading, file)) {
    warnings.push_back(makeWarning(WarningKind::nameIsNumber, line, {quoteName(reading.name)}));
  }
  if (reading.name.cut) {
    warnings.push_back(makeWarning(WarningKind::nameShortened, line,
                                   {{shownName(reading.name), false}}, {NAME_LENGTH}));
  }
  const Quote stored{reading.name.bytes, reading.name.cut};
  if (!isWellFormed(stored.text)) {
    addOnce(warnings, makeWarning(WarningKind::notUtf8, line, {stored}));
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
  if (inGroupsOfDigits(reading, file)) {
    addOnce(warnings,
            makeWarning(WarningKind::digitsInGroups, reading.line, {quoteName(reading.name)}));
    file.digitsInGroups = true;
  }
  if (!file.quotesWarned && name.size() > 1 && name.front() == '"' && name.back() == '"') {
    warnings.push_back(
        makeWarning(WarningKind::quotedName, reading.line, {quoteName(reading.name)}));
    file.quotesWarned = true;
  }
}

// Adds the warning of a glued number in `field` of a kept record, if it is, or its line to the
// warning of an earlier number glued the same way.
void warnOfKeptGlue(Warnings& warnings, const RecordReading& reading, Field field,
                    FileSoFar& file) {
  const NumberField& number = field == Field::population ? reading.population : reading.area;
  if (number.outcome != Outcome::glued) {
    return;
  }
  const Warning glued = warningOfGlue(reading, field);
  if (glued.kind == WarningKind::numberGlued) {
    file.lastGlueWarning = static_cast<int>(warnings.size());
    warnings.push_back(glued);
  } else {
    file.lastGlueWarning = addOnce(warnings, glued);
  }
}

// Adds the warnings about the numbers of a record that is kept.
void warnOfNumbers(Warnings& warnings, const RecordReading& reading, FileSoFar& file) {
  const std::int32_t population = reading.population.value;
  const std::int32_t area = reading.area.value;
  warnOfKeptGlue(warnings, reading, Field::population, file);
  if (population < 0) {
    warnings.push_back(
        makeWarning(WarningKind::negativePopulation, reading.line, {}, {population}));
  }
  warnOfKeptGlue(warnings, reading, Field::area, file);
  if (area < 0) {
    warnings.push_back(makeWarning(WarningKind::negativeArea, reading.line, {}, {area}));
  } else if (area == 0 && population > 0) {
    warnings.push_back(makeWarning(WarningKind::zeroArea, reading.line, {}, {population}));
  }
}

// Returns true when a kept record gives no warning of its own: a name of printable ASCII that is
// no number, not shortened and begins with neither '#' nor a quote, and two numbers read whole, a
// population of 0 or more and an area above 0. The commonest record takes this test alone.
bool isPlainRecord(const RecordReading& reading) {
  const NameField& name = reading.name;
  return !name.numeric && !name.cut && !name.bytes.empty() && name.bytes.front() != '#' &&
         name.bytes.front() != '"' && reading.population.outcome == Outcome::whole &&
         reading.area.outcome == Outcome::whole && reading.population.value >= 0 &&
         reading.area.value > 0 && isPrintableAscii(name.bytes);
}

}  // namespace

Quote quoteName(const NameField& name) { return {name.bytes, name.cut}; }

bool isConvertedGlue(const RecordReading& reading, Field field) {
  const NumberField& number = field == Field::population ? reading.population : reading.area;
  return number.outcome == Outcome::glued &&
         warningOfGlue(reading, field).kind != WarningKind::numberGlued;
}

Warning warningOfGlue(const RecordReading& reading, Field field) {
  const NumberField& number = field == Field::population ? reading.population : reading.area;
  const std::string_view word = textOf(number.word);
  const bool grouped = !number.word.cut && isGroupedNumber(word);
  const Glue glue = grouped ? Glue::other : glueOf(word);
  const WarningKind kind = grouped             ? WarningKind::numberGrouped
                           : isConverted(glue) ? WarningKind::numberMarked
                                               : WarningKind::numberGlued;
  Warning warning = makeWarning(kind, reading.line, {quoteOf(number.word)},
                                {number.value, static_cast<std::int64_t>(glue)});
  warning.field = field;
  return warning;
}

void warnOfGlue(Warnings& warnings, const RecordReading& reading, Field field) {
  const NumberField& number = field == Field::population ? reading.population : reading.area;
  if (number.outcome == Outcome::glued) {
    warnings.push_back(warningOfGlue(reading, field));
  }
}

void warnOfColumns(Warnings& warnings, const FileSoFar& file) {
  const int records = file.count;
  if (records < COLUMNS_JUDGED) {
    return;
  }
  if (file.smallPopulations == records && 2 * file.largeAreas > records) {
    warnings.push_back(
        makeWarning(WarningKind::populationsSmall, 0, {}, {records, SMALL_POPULATION, LARGE_AREA}));
  } else if (2 * file.areasAbove > records) {
    warnings.push_back(makeWarning(WarningKind::columnsSwapped, 0, {}, {file.areasAbove, records}));
  }
}

namespace {

// Adds the warnings of a kept record that isPlainRecord does not accept. Kept out of line, so
// that the test of a plain record needs no more of a stack frame than its own.
[[gnu::noinline]] void warnOfOtherRecord(Warnings& warnings, const RecordReading& reading,
                                         FileSoFar& file) {
  warnOfName(warnings, reading, file);
  warnOfHidden(warnings, reading, file);
  warnOfNumbers(warnings, reading, file);
}

}  // namespace

void warnOfKeptRecord(Warnings& warnings, const RecordReading& reading, FileSoFar& file) {
  const std::int32_t population = reading.population.value;
  const std::int32_t area = reading.area.value;
  file.smallPopulations += population >= 0 && population < SMALL_POPULATION ? 1 : 0;
  file.largeAreas += area >= LARGE_AREA ? 1 : 0;
  file.areasAbove += area > population ? 1 : 0;
  if (!isPlainRecord(reading)) {
    warnOfOtherRecord(warnings, reading, file);
  }
}

}  // namespace density_report
