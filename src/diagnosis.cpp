// SPDX-License-Identifier: MIT
// The diagnosis of a record that stops the reading: its likely cause, a look at the rest of the
// file, and the warnings.
#include "diagnosis.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "mistake.h"
#include "utf8.h"

namespace density_report {

namespace {

// The lines of one mistake, in file order.
struct Tally {
  int lines = 0;
  std::int64_t listed[LINES_LISTED + 1] = {};  // the first few, the quoted one included
  std::int64_t last = 0;
  LineWords first{};  // the line quoted
  Finding finding{};
};

// What the look at the file, from the stopping line on, has found.
struct Look {
  Tally tallies[MISTAKE_KINDS] = {};
  int records = 0;            // lines that look like records
  bool beforeRecords = true;  // no line so far looks like a record
  std::int64_t endedAt = 0;   // the line where the byte budget ran out, or 0
  std::int64_t binaryAt = 0;  // the first line after the stop that holds control bytes, or 0
  std::int64_t budget = LOOK_BYTES;
};

// The formats told by the first bytes of a file.
struct Signature {
  std::string_view start;
  Format format;
};

constexpr Signature SIGNATURES[] = {
    {"PK\x03\x04", Format::zip}, {"\x1f\x8b", Format::gzip},
    {"%PDF", Format::pdf},       {"\xd0\xcf\x11\xe0", Format::office},
    {"{\\rtf", Format::rtf},     {"<", Format::html},
    {"[", Format::json},         {"{", Format::json},
};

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

// Returns the words `from` to `to` - 1 of `line` joined by `glue`, as far as an excerpt holds.
Excerpt joinWords(const LineWords& line, int from, int to, std::string_view glue) {
  Excerpt joined{};
  for (int i = from; i < to && i < line.kept; ++i) {
    if (i > from) {
      addText(joined, glue, false);
    }
    addText(joined, wordOf(line, i), line.words[i].cut);
  }
  if (to > line.kept) {
    joined.cut = true;
  }
  return joined;
}

// Returns the format that the file's first bytes show, when they show one.
bool findFormat(const FileStart& start, Format& format) {
  std::string_view bytes = textOf(start);
  bytes.remove_prefix(std::min(bytes.find_first_not_of(" \t\r\n"), bytes.size()));
  for (const Signature& signature : SIGNATURES) {
    if (bytes.substr(0, signature.start.size()) == signature.start) {
      format = signature.format;
      return true;
    }
  }
  return false;
}

// Returns true for a byte that text holds no more than binary data: a control byte that is no
// whitespace.
bool isBinaryByte(int c) { return (c >= 0 && c < ' ' && !isSpace(c)) || c == '\x7f'; }

// Moves past the rest of the current line and its line end, adding its words to `line` and
// counting its bytes against `budget`; sets `binary` when the line holds a control byte. Returns
// false when the budget ran out first.
bool readRestOfLine(Cursor& cursor, LineWords& line, std::int64_t& budget, bool& binary) {
  int c = peekByte(cursor);
  Excerpt word{};
  bool inWord = false;
  while (c != END_OF_INPUT && c != '\n' && c != '\r') {
    if (--budget < 0) {
      return false;
    }
    binary = binary || isBinaryByte(c);
    if (isSpace(c)) {
      if (inWord) {
        addWord(line, word);
        word = Excerpt{};
        inWord = false;
      }
    } else if (word.length < EXCERPT_SIZE) {
      word.text[word.length++] = static_cast<char>(c);
      inWord = true;
    } else {
      word.cut = true;
    }
    c = nextByte(cursor);
  }
  if (inWord) {
    addWord(line, word);
  }
  if (c == '\r') {
    c = nextByte(cursor);
  }
  if (c == '\n') {
    nextByte(cursor);
  }
  return true;
}

// Counts `line` in the look: as a record, or as the mistake it shows.
void noteLine(Look& look, const LineWords& line, const Finding& finding) {
  if (finding.mistake == Mistake::none) {
    ++look.records;
    look.beforeRecords = false;
    return;
  }
  Tally& tally = look.tallies[static_cast<int>(finding.mistake)];
  if (tally.lines == 0) {
    tally.first = line;
    tally.finding = finding;
  }
  if (tally.lines <= LINES_LISTED) {
    tally.listed[tally.lines] = line.number;
  }
  ++tally.lines;
  tally.last = line.number;
}

// Looks at the lines after the one numbered `previous`, up to the look's byte budget.
void lookAtRest(Cursor& cursor, Look& look, std::int64_t previous) {
  LineWords line{};
  std::int64_t number = previous;
  while (peekByte(cursor) != END_OF_INPUT) {
    line.number = ++number;
    line.kept = 0;
    line.total = 0;
    bool binary = false;
    if (!readRestOfLine(cursor, line, look.budget, binary)) {
      look.endedAt = number;
      return;
    }
    if (binary) {
      look.binaryAt = number;  // what follows tells nothing of a table's mistakes
      return;
    }
    if (line.total > 0) {
      noteLine(look, line, findMistake(line, look.beforeRecords));
    }
  }
}

// Splits the words of the stopping record by line: those on the line where it begins into
// `first`, those on a later line into `next`; then adds the rest of the last of these lines.
// Returns false when the look's budget ran out.
bool gatherStop(Cursor& cursor, const RecordReading& reading, LineWords& first, LineWords& next,
                Look& look) {
  first.number = reading.line;
  addWord(first, reading.name.word);
  LineWords* last = &first;
  for (const NumberField* field : {&reading.population, &reading.area}) {
    if (field->outcome == Outcome::missing) {
      return true;  // the input ended
    }
    if (field->outcome == Outcome::unread) {
      break;  // an earlier field stopped the reading
    }
    if (field->line != reading.line && next.total == 0) {
      next.number = field->line;
    }
    last = field->line == reading.line ? &first : &next;
    if (field == &reading.area && reading.population.outcome == Outcome::glued) {
      break;  // the area's word is the rest of the population's, which is already added
    }
    addWord(*last, field->word);
  }
  skipWord(cursor);
  bool binary = false;
  return readRestOfLine(cursor, *last, look.budget, binary);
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
  if (file.count > 0 && !file.ownLines) {
    return {Mistake::other, 0, 0, {}};
  }
  const Finding finding = findMistake(line, file.count == 0);
  const bool ended = stoppingField(reading).outcome == Outcome::missing;
  const bool header =
      finding.mistake == Mistake::header || finding.mistake == Mistake::headerReordered;
  if (finding.mistake == Mistake::none || (ended && header)) {
    return {Mistake::other, 0, 0, {}};  // a word alone at the end tells no header
  }
  return finding;
}

// Moves the lines of separators into those of quoted fields, when the file has both: the
// converter mends both at once, and the command for separators would harm quoted fields.
void foldSeparators(Look& look) {
  Tally& quoted = look.tallies[static_cast<int>(Mistake::quotedFields)];
  Tally& plain = look.tallies[static_cast<int>(Mistake::separators)];
  if (quoted.lines == 0 || plain.lines == 0) {
    return;
  }
  std::int64_t merged[2 * (LINES_LISTED + 1)] = {};
  const int fromQuoted = std::min(quoted.lines, LINES_LISTED + 1);
  const int fromPlain = std::min(plain.lines, LINES_LISTED + 1);
  std::merge(quoted.listed, quoted.listed + fromQuoted, plain.listed, plain.listed + fromPlain,
             merged);
  std::copy(merged, merged + LINES_LISTED + 1, quoted.listed);
  if (plain.listed[0] < quoted.listed[0] || plain.first.number < quoted.first.number) {
    quoted.first = plain.first;
  }
  quoted.lines += plain.lines;
  quoted.last = std::max(quoted.last, plain.last);
  plain = Tally{};
}

// Returns the effect of the mistake of `tally` on the reading, its first line quoted.
Effect effectOf(const Tally& tally, bool stopped, int count) {
  Effect effect{stopped, count, {}};
  effect.same.more = tally.lines - 1;
  for (int i = 0; i < LINES_LISTED && i + 1 < tally.lines; ++i) {
    effect.same.lines[i] = tally.listed[i + 1];
  }
  return effect;
}

// Returns the last line of the file's header, of either kind.
std::int64_t headerEnd(const Look& look) {
  return std::max(look.tallies[static_cast<int>(Mistake::header)].last,
                  look.tallies[static_cast<int>(Mistake::headerReordered)].last);
}

// Warns of a name with spaces on `line`, quoting it with its spaces and joined.
void warnOfSpacedName(std::ostream& warnings, const LineWords& line, const Effect& effect) {
  const Excerpt spaced = joinWords(line, 0, line.total - 2, " ");
  const Excerpt joined = joinWords(line, 0, line.total - 2, "_");
  const bool tooLong = joined.cut || joined.length > NAME_LENGTH;
  warnSpacesInName(warnings, line.number, quoteOf(spaced), quoteOf(joined), tooLong, effect);
}

// Returns true when the character at the start of `word`'s foreign space stands between digits.
bool spaceInNumber(std::string_view word) { return !word.empty() && isDigit(word[0]); }

// Writes the warning of one mistake, found first on `line`.
void warnOfMistake(std::ostream& out, const LineWords& line, const Finding& finding,
                   const Effect& effect, std::int64_t through) {
  const std::int64_t at = line.number;
  const Quote word = quoteOf(line.words[std::min(finding.word, line.kept - 1)]);
  const Excerpt all = joinWords(line, 0, line.total, " ");
  switch (finding.mistake) {
    case Mistake::markdown:
      return warnMarkdown(out, at, quoteOf(all), effect);
    case Mistake::header:
      return warnHeaderLine(out, at, quoteOf(all), through, effect);
    case Mistake::headerReordered:
      return warnHeaderOrder(out, at, quoteOf(all), finding.columns, through, effect);
    case Mistake::comment:
      return warnComment(out, at, word, effect);
    case Mistake::quotedFields:
      return warnQuotedFields(out, at, quoteOf(all), effect);
    case Mistake::separators:
      return warnSeparators(out, at, word, effect);
    case Mistake::quotes:
      return warnQuotes(out, at, word, effect);
    case Mistake::otherDigits:
      return warnOtherDigits(out, at, word, finding.code, effect);
    case Mistake::otherMinus:
      return warnOtherMinus(out, at, word, finding.code, effect);
    case Mistake::otherSpace:
      return warnOtherSpace(out, at, word, finding.code, spaceInNumber(word.text), effect);
    case Mistake::groupedDigits:
      return warnGroupedDigits(out, at, quoteOf(all), effect);
    case Mistake::rankOrCode:
      return warnRankOrCode(out, at, word, effect);
    case Mistake::spacedName:
      return warnOfSpacedName(out, line, effect);
    case Mistake::fieldTooMany:
      return warnFieldTooMany(out, at, word, effect);
    case Mistake::areaMissing:
      return warnAreaMissing(out, at, word, effect);
    case Mistake::nameMissing:
      return warnNameMissing(out, at, word, effect);
    case Mistake::outOfRange:
      return warnOutOfRange(out, at, finding.word == 1 ? Field::population : Field::area, word,
                            effect);
    case Mistake::none:
    case Mistake::other:
      return warnNotARecord(out, at, quoteOf(all), effect);
  }
}

// Warns of the field that stopped the reading after `count` records, as it was read.
void warnOfField(std::ostream& warnings, const RecordReading& reading, const Effect& effect) {
  const NumberField& number = stoppingField(reading);
  const Field field = isRead(reading.population) ? Field::area : Field::population;
  const Quote name = quoteName(reading.name);
  if (number.outcome == Outcome::missing) {
    warnInputEnds(warnings, reading.line, field, name, effect);
  } else if (number.outcome == Outcome::outOfRange) {
    warnOutOfRange(warnings, reading.line, field, quoteOf(number.word), effect);
  } else {
    warnNotANumber(warnings, reading.line, field, quoteOf(number.word), effect);
  }
}

// Writes the warning of the stopping line, then those of the other mistakes of the look, each
// once, in the order of their kinds, then how many lines look like records.
void warnOfLook(std::ostream& warnings, const RecordReading& reading, const FileSoFar& file,
                const Finding& stop, Look& look) {
  foldSeparators(look);
  Mistake stopped = stop.mistake;
  if (stopped == Mistake::separators && look.tallies[static_cast<int>(stopped)].lines == 0) {
    stopped = Mistake::quotedFields;
  }
  if (stopped == Mistake::other && file.lastGlued) {
    warnRestOfNumber(warnings, reading.line, quoteName(reading.name), {true, file.count, {}});
  } else if (stopped == Mistake::other) {
    warnOfField(warnings, reading, {true, file.count, {}});
  } else {
    const Tally& tally = look.tallies[static_cast<int>(stopped)];
    warnOfMistake(warnings, tally.first, tally.finding, effectOf(tally, true, file.count),
                  headerEnd(look));
  }
  for (int kind = 0; kind < MISTAKE_KINDS && look.binaryAt == 0; ++kind) {
    const Tally& tally = look.tallies[kind];
    if (tally.lines > 0 && static_cast<Mistake>(kind) != stopped) {
      warnOfMistake(warnings, tally.first, tally.finding, effectOf(tally, false, file.count),
                    headerEnd(look));
    }
  }
  if (look.binaryAt > 0) {
    warnBinaryData(warnings, look.binaryAt);
  } else if (look.records > 0) {
    warnRecordsNotRead(warnings, look.records);
  }
  if (look.endedAt > 0) {
    warnLookEnded(warnings, look.endedAt, LOOK_BYTES);
  }
}

}  // namespace

std::string headOf(Cursor& cursor) {
  std::string head(cursor.ahead + cursor.aheadAt,
                   static_cast<std::size_t>(cursor.aheadEnd - cursor.aheadAt));
  Cursor buffered = cursor;  // the same position, past the bytes held ahead
  buffered.aheadAt = buffered.aheadEnd;
  head += peekBuffered(buffered);
  return head;
}

FileStart startOf(std::string_view head) {
  FileStart start{};
  start.length = static_cast<int>(std::min(head.size(), std::size_t{FILE_START_SIZE}));
  std::memcpy(start.bytes, head.data(), static_cast<std::size_t>(start.length));
  return start;
}

std::string_view textOf(const FileStart& start) {
  return {start.bytes, static_cast<std::size_t>(start.length)};
}

Quote quoteName(const NameField& name) { return {shownName(name), name.cut}; }

void warnOfGlue(std::ostream& warnings, const RecordReading& reading, Field field) {
  const NumberField& number = field == Field::population ? reading.population : reading.area;
  if (number.outcome != Outcome::glued) {
    return;
  }
  if (!number.word.cut && isGroupedNumber(textOf(number.word))) {
    warnNumberGrouped(warnings, reading.line, field, quoteOf(number.word), number.value);
  } else {
    warnNumberGlued(warnings, reading.line, field, quoteOf(number.word), number.value);
  }
}

void warnOfKeptRecord(std::ostream& warnings, const RecordReading& reading, FileSoFar& file) {
  const std::string_view name = shownName(reading.name);
  if (name.substr(0, 1) == "#") {
    warnCommentedRecord(warnings, reading.line, quoteName(reading.name));
  }
  if (reading.name.numeric && file.count > 0 && file.ownLines && reading.line == file.lastEnd) {
    warnDigitsInGroups(warnings, reading.line, quoteName(reading.name));
  }
  if (!file.quotesWarned && name.size() > 1 && name.front() == '"' && name.back() == '"') {
    warnQuotedName(warnings, reading.line, quoteName(reading.name));
    file.quotesWarned = true;
  }
}

void warnOfStop(Cursor& cursor, std::ostream& warnings, const RecordReading& reading,
                const FileSoFar& file) {
  Format format{};
  if (file.count == 0 && findFormat(file.start, format)) {
    warnOfGlue(warnings, reading, Field::population);
    warnFormat(warnings, format);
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
  const Finding stop = findStopMistake(reading, first, file);
  if (reading.name.numeric && stop.mistake == Mistake::other) {
    warnNameIsNumber(warnings, reading.line, quoteName(reading.name));
  }
  if (stop.mistake != Mistake::groupedDigits && stop.mistake != Mistake::otherSpace) {
    warnOfGlue(warnings, reading, Field::population);  // else the stop's warning tells of it
  }
  if (stop.mistake != Mistake::other) {
    noteLine(look, first, stop);
  }
  look.beforeRecords = file.count == 0;
  if (next.total > 0) {
    noteLine(look, next, findMistake(next, look.beforeRecords));
  }
  if (look.endedAt == 0 && stoppingField(reading).outcome != Outcome::missing) {
    lookAtRest(cursor, look, lastLine);
  }
  warnOfLook(warnings, reading, file, stop, look);
}

}  // namespace density_report
