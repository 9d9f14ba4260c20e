// SPDX-License-Identifier: MIT
// The stop policy: the likely cause of a stop, and the warnings of the look after it.
#include "stop.h"

#include <algorithm>
#include <cstdint>

#include "line_warning.h"
#include "look.h"
#include "mistake.h"

namespace density_report {

namespace {

// Returns the field that stopped the reading of a record that could not be read.
const NumberField& stoppingField(const RecordReading& reading) {
  return isRead(reading.population) ? reading.area : reading.population;
}

// Returns true when the words of `line` show binary data (see holdsBinary).
bool showsBinary(const LineWords& line) {
  for (int i = 0; i < line.kept; ++i) {
    if (holdsBinary(line.words[i])) {
      return true;
    }
  }
  return false;
}

// Splits the words of the stopping record by line: those on the line where it begins into
// `first`, those on the line of its last field, when that is a later one, into `next` (a line
// between them holds the record's fields alone); then adds the rest of the last of these lines.
// Sets the look's binaryAt to the first of these lines whose words show binary data. Returns
// false when the look's budget ran out.
bool gatherStop(Cursor& cursor, const RecordReading& reading, LineWords& first, LineWords& next,
                Look& look) {
  first.number = reading.line;
  addWord(first, reading.name.word);
  LineWords* last = &first;
  bool ended = false;
  for (const NumberField* field : {&reading.population, &reading.area}) {
    ended = field->outcome == Outcome::missing;  // the input ended
    if (ended || field->outcome == Outcome::unread) {
      break;  // or an earlier field stopped the reading
    }
    if (field->line != reading.line && field->line != next.number) {
      next = LineWords{};  // a line of the record's fields alone, before this field's line
      next.number = field->line;
    }
    last = field->line == reading.line ? &first : &next;
    if (field == &reading.area && reading.population.outcome == Outcome::glued) {
      break;  // the area's word is the rest of the population's, which is already added
    }
    addWord(*last, field->word);
  }
  bool binary = false;
  const bool within = ended || (skipRestOfWord(cursor, look.budget, binary) &&
                                readRestOfLine(cursor, *last, look.budget, binary));
  if (showsBinary(first)) {
    look.binaryAt = first.number;
  } else if (next.total > 0 && showsBinary(next)) {
    look.binaryAt = next.number;
  }
  return within;
}

// Returns what the stopping line shows, or Mistake::other when it tells nothing more than the
// field that stopped the reading.
Finding findStopMistake(const RecordReading& reading, const LineWords& line,
                        const FileSoFar& file) {
  if (file.lastGlued) {
    return {Mistake::other, 0, 0, {}};
  }
  if (file.count > 0 && file.ownLines && reading.line == file.lastEnd) {
    const bool comment = shownName(reading.name).substr(0, 1) == "#";
    return {comment ? Mistake::comment : Mistake::fieldTooMany, 0, 0, {}};
  }
  if (file.count > 0 && !file.ownLines && reading.line == file.lastEnd) {
    return {Mistake::other, 0, 0, {}};
  }
  const Finding finding = findMistake(line, file.count == 0);
  const bool ended = stoppingField(reading).outcome == Outcome::missing;
  const bool header =
      finding.mistake == Mistake::header || finding.mistake == Mistake::headerReordered;
  // A glued number on the stopping line is told by the field it stopped at, as it was read.
  if (finding.mistake == Mistake::none || finding.mistake == Mistake::gluedNumber ||
      (ended && (header || finding.mistake == Mistake::longWord))) {
    return {Mistake::other, 0, 0, {}};  // a word alone at the end tells no header
  }
  return finding;
}

// Returns the warning of the field that stopped the reading, as it was read.
Warning warningOfField(const RecordReading& reading) {
  const NumberField& number = stoppingField(reading);
  Warning warning{};
  if (number.outcome == Outcome::missing) {
    warning = makeWarning(WarningKind::inputEnds, reading.line, {quoteName(reading.name)});
  } else {
    const WarningKind kind =
        number.outcome == Outcome::outOfRange ? WarningKind::outOfRange : WarningKind::notANumber;
    warning = makeWarning(kind, reading.line, {quoteOf(number.word)});
  }
  warning.field = isRead(reading.population) ? Field::area : Field::population;
  return warning;
}

// Returns true when the stop is told by the warning of a glued number that the converter reads:
// the population of the stopping record, or the number of the record before it, whose rest the
// stopping record begins with. Then makes that warning say the stop, and the look's lines of
// glued numbers as its own.
bool toldByGlue(Warnings& warnings, const RecordReading& reading, const FileSoFar& file,
                const MistakeLines& glued) {
  Warning* told = nullptr;
  if (file.lastGlued && file.lastGlueWarning >= 0) {
    Warning& last = warnings[static_cast<std::size_t>(file.lastGlueWarning)];
    told = last.kind == WarningKind::numberGlued ? nullptr : &last;
  } else if (!file.lastGlued && isConvertedGlue(reading, Field::population)) {
    warnings.push_back(warningOfGlue(reading, Field::population));
    told = &warnings.back();
  }
  if (told == nullptr) {
    return false;
  }
  told->effect.stopped = true;
  told->effect.count = file.count;
  for (int i = 0; i < glued.lines && i <= LINES_LISTED; ++i) {
    addSighting(told->effect.same, glued.listed[i]);
  }
  told->effect.same.more += glued.lines - std::min(glued.lines, LINES_LISTED + 1);
  return true;
}

// Adds the warning of the stopping line, which shows `stopped`, or makes that of a glued number
// say the stop. Returns true when the look's lines of glued numbers are told by it.
bool warnOfStoppingLine(Warnings& warnings, const RecordReading& reading, const FileSoFar& file,
                        Mistake stopped, const Look& look) {
  const MistakeLines& glued = look.mistakes[static_cast<int>(Mistake::gluedNumber)];
  if (stopped == Mistake::other && toldByGlue(warnings, reading, file, glued)) {
    return true;
  }
  Warning first{};
  const bool restOfNumber = stopped == Mistake::other && file.lastGlued;
  if (restOfNumber) {
    // The rest of a number glued to more text: the lines with such numbers after it are its.
    first = makeWarning(WarningKind::restOfNumber, reading.line, {quoteName(reading.name)});
    first.effect.same = sightingsOf(glued);
  } else if (stopped == Mistake::other) {
    first = warningOfField(reading);
  } else {
    const MistakeLines& seen = look.mistakes[static_cast<int>(stopped)];
    first = warningOfMistake(seen.first, seen.finding, headerEnd(look));
    first.effect = effectOf(seen, true, file.count);
  }
  first.effect.stopped = true;
  first.effect.count = file.count;
  warnings.push_back(first);
  return restOfNumber;
}

// Adds the warning of populations that seem written in millions, when most of the lines of a name
// and two numbers, the records read, the stopping one and those of the look, show one.
void warnOfMillions(Warnings& warnings, const RecordReading& reading, const FileSoFar& file,
                    const Look& look) {
  const bool stopping = reading.population.outcome == Outcome::glued &&
                        seemsMillions(textOf(reading.population.word));
  const int millions = look.millions + (stopping ? 1 : 0);
  const int lines =
      file.count + 1 + look.records + look.mistakes[static_cast<int>(Mistake::gluedNumber)].lines;
  if (lines >= COLUMNS_JUDGED && 2 * millions > lines) {
    warnings.push_back(
        makeWarning(WarningKind::populationsMillions, 0, {}, {millions, lines, MILLIONS_BELOW}));
  }
}

// Adds the warning of the stopping line, then those of the other mistakes of the look, each
// once, in the order of their kinds, then how many lines look like records.
void warnOfLook(Warnings& warnings, const RecordReading& reading, const FileSoFar& file,
                const Finding& stop, Look& look) {
  foldSeparators(look);
  const Mistake stopped = foldedInto(look, stop.mistake);
  const MistakeLines& glued = look.mistakes[static_cast<int>(Mistake::gluedNumber)];
  const bool gluedTold = warnOfStoppingLine(warnings, reading, file, stopped, look);
  warnOfMillions(warnings, reading, file, look);
  for (int kind = 0; kind < MISTAKE_KINDS; ++kind) {
    const MistakeLines& seen = look.mistakes[kind];
    // A stop told by its field alone is no line of the look's: the look's lines of no mistake
    // are said after it, as after any other stop.
    const bool told = (static_cast<Mistake>(kind) == stopped && stopped != Mistake::other) ||
                      (gluedTold && &seen == &glued);
    if (seen.lines > 0 && !told) {
      warnings.push_back(warningOfMistake(seen.first, seen.finding, headerEnd(look)));
      warnings.back().effect = effectOf(seen, false, file.count);
    }
  }
  if (look.binaryAt > 0) {
    warnings.push_back(makeWarning(WarningKind::binaryData, look.binaryAt));
  }
  if (look.records > 0) {
    warnings.push_back(makeWarning(WarningKind::recordsNotRead, 0, {}, {look.records}));
  }
  if (look.endedAt > 0) {
    warnings.push_back(makeWarning(WarningKind::lookEnded, look.endedAt, {}, {LOOK_BYTES}));
  }
}

}  // namespace

void warnOfStop(Cursor& cursor, Warnings& warnings, const RecordReading& reading,
                const FileSoFar& file) {
  WarningKind format{};
  if (file.count == 0 && findFormat(file.start, format)) {
    warnOfGlue(warnings, reading, Field::population);
    warnings.push_back(makeWarning(format));
    return;
  }
  Look look{};
  LineWords first{};
  LineWords next{};
  std::int64_t lastLine = reading.line;
  if (gatherStop(cursor, reading, first, next, look)) {
    lastLine = next.total > 0 ? next.number : first.number;
  } else {
    look.endedAt = next.total > 0 ? next.number : first.number;
  }
  if (look.binaryAt > 0) {
    Warning binary = makeWarning(WarningKind::binaryStop, look.binaryAt);
    binary.effect = {true, file.count, {}};
    warnings.push_back(binary);
    return;  // no cause of a table's is told from binary data
  }
  const Finding stop = findStopMistake(reading, first, file);
  const bool inGroups = file.digitsInGroups && reading.line == file.lastEnd;  // already said
  if (reading.name.numeric && stop.mistake == Mistake::other && !inGroups) {
    warnings.push_back(
        makeWarning(WarningKind::nameIsNumber, reading.line, {quoteName(reading.name)}));
  }
  const bool toldByStop =
      stop.mistake == Mistake::groupedDigits || stop.mistake == Mistake::otherSpace ||
      stop.mistake == Mistake::separators || stop.mistake == Mistake::quotedFields;
  if (!toldByStop &&
      !(stop.mistake == Mistake::other && isConvertedGlue(reading, Field::population))) {
    warnOfGlue(warnings, reading, Field::population);  // else the stop's warning tells of it
  }
  if (stop.mistake != Mistake::other) {
    noteLine(look, first, stop);
  } else {
    look.onlyHeaders = false;  // the stopping line is no header
  }
  look.beforeRecords = file.count == 0;
  if (next.total > 0) {
    const Finding shown = findMistake(next, look.beforeRecords);
    if (shown.mistake != Mistake::other || stop.mistake != Mistake::other) {
      noteLine(look, next, shown);  // else the field's warning tells of the line
    }
  }
  if (look.endedAt == 0 && stoppingField(reading).outcome != Outcome::missing) {
    lookAtRest(cursor, look, lastLine);
  }
  warnOfLook(warnings, reading, file, stop, look);
}

}  // namespace density_report
