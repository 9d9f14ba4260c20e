// SPDX-License-Identifier: MIT
// The stop policy: the likely cause of a stop, and the warnings of the look after it.
#include "stop.h"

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
      (ended && header)) {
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

// Adds the warning of the stopping line, then those of the other mistakes of the look, each
// once, in the order of their kinds, then how many lines look like records.
void warnOfLook(Warnings& warnings, const RecordReading& reading, const FileSoFar& file,
                const Finding& stop, Look& look) {
  foldSeparators(look);
  Mistake stopped = stop.mistake;
  const bool folded = stopped == Mistake::separators || stopped == Mistake::header ||
                      stopped == Mistake::headerReordered;
  if (folded && look.mistakes[static_cast<int>(stopped)].lines == 0) {
    stopped = Mistake::quotedFields;
  }
  Warning first{};
  const MistakeLines& glued = look.mistakes[static_cast<int>(Mistake::gluedNumber)];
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
  for (int kind = 0; kind < MISTAKE_KINDS; ++kind) {
    const MistakeLines& seen = look.mistakes[kind];
    // A stop told by its field alone is no line of the look's: the look's lines of no mistake
    // are said after it, as after any other stop.
    const bool told = (static_cast<Mistake>(kind) == stopped && stopped != Mistake::other) ||
                      (restOfNumber && &seen == &glued);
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
  if (reading.name.numeric && stop.mistake == Mistake::other) {
    warnings.push_back(
        makeWarning(WarningKind::nameIsNumber, reading.line, {quoteName(reading.name)}));
  }
  const bool toldByStop =
      stop.mistake == Mistake::groupedDigits || stop.mistake == Mistake::otherSpace ||
      stop.mistake == Mistake::separators || stop.mistake == Mistake::quotedFields;
  if (!toldByStop) {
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
