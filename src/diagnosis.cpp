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
  WarningKind format;  // the warning that names the format
};

constexpr Signature SIGNATURES[] = {
    {"PK\x03\x04", WarningKind::zipFile}, {"\x1f\x8b", WarningKind::gzipFile},
    {"%PDF", WarningKind::pdfFile},       {"\xd0\xcf\x11\xe0", WarningKind::officeFile},
    {"{\\rtf", WarningKind::rtfFile},     {"<", WarningKind::htmlFile},
    {"[", WarningKind::jsonFile},         {"{", WarningKind::jsonFile},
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
bool findFormat(const FileStart& start, WarningKind& format) {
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

// Returns the warning of a name with spaces on `line`, quoting it with its spaces and joined.
Warning spacedNameOf(const LineWords& line) {
  const Excerpt spaced = joinWords(line, 0, line.total - 2, " ");
  const Excerpt joined = joinWords(line, 0, line.total - 2, "_");
  if (joined.cut || joined.length > NAME_LENGTH) {
    return makeWarning(WarningKind::spacedNameTooLong, line.number,
                       {quoteOf(spaced), quoteOf(joined)}, {NAME_LENGTH});
  }
  return makeWarning(WarningKind::spacedName, line.number, {quoteOf(spaced)});
}

// Returns true when the character at the start of `word`'s foreign space stands between digits.
bool spaceInNumber(std::string_view word) { return !word.empty() && isDigit(word[0]); }

// Returns the kind of warning of the mistakes that quote one word of their line, or notARecord.
WarningKind kindOfWordMistake(const Finding& finding, std::string_view word) {
  switch (finding.mistake) {
    case Mistake::comment:
      return WarningKind::comment;
    case Mistake::separators:
      return WarningKind::separators;
    case Mistake::quotes:
      return WarningKind::quotes;
    case Mistake::otherDigits:
      return WarningKind::otherDigits;
    case Mistake::otherMinus:
      return WarningKind::otherMinus;
    case Mistake::otherSpace:
      return spaceInNumber(word) ? WarningKind::spaceInNumber : WarningKind::otherSpace;
    case Mistake::rankOrCode:
      return WarningKind::rankOrCode;
    case Mistake::fieldTooMany:
      return WarningKind::fieldTooMany;
    case Mistake::areaMissing:
      return WarningKind::areaMissing;
    case Mistake::nameMissing:
      return WarningKind::nameMissing;
    case Mistake::outOfRange:
      return WarningKind::outOfRange;
    default:
      return WarningKind::notARecord;
  }
}

// Returns the warning of one mistake, found first on `line`, without its effect; `through` is
// the last line of the file's header.
Warning warningOfMistake(const LineWords& line, const Finding& finding, std::int64_t through) {
  const std::int64_t at = line.number;
  const Excerpt words = joinWords(line, 0, line.total, " ");
  const Quote all = quoteOf(words);
  switch (finding.mistake) {
    case Mistake::markdown:
      return makeWarning(WarningKind::markdown, at, {all});
    case Mistake::header:
      return makeWarning(WarningKind::headerLine, at, {all}, {through});
    case Mistake::headerReordered:
      return makeWarning(WarningKind::headerOrder, at, {all},
                         {finding.columns[0], finding.columns[1], finding.columns[2], through});
    case Mistake::quotedFields:
      return makeWarning(WarningKind::quotedFields, at, {all});
    case Mistake::groupedDigits:
      return makeWarning(WarningKind::groupedDigits, at, {all});
    case Mistake::spacedName:
      return spacedNameOf(line);
    case Mistake::none:
    case Mistake::other:
      return makeWarning(WarningKind::notARecord, at, {all});
    default:
      break;
  }
  const Quote word = quoteOf(line.words[std::min(finding.word, line.kept - 1)]);
  const WarningKind kind = kindOfWordMistake(finding, word.text);
  const char32_t last = finding.mistake == Mistake::otherDigits ? finding.code + 9 : 0;
  Warning warning = makeWarning(kind, at, {word}, {finding.code, last});
  if (finding.mistake == Mistake::outOfRange) {
    warning.field = finding.word == 1 ? Field::population : Field::area;
  }
  return warning;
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
  if (stopped == Mistake::separators && look.tallies[static_cast<int>(stopped)].lines == 0) {
    stopped = Mistake::quotedFields;
  }
  Warning first{};
  if (stopped == Mistake::other && file.lastGlued) {
    first = makeWarning(WarningKind::restOfNumber, reading.line, {quoteName(reading.name)});
  } else if (stopped == Mistake::other) {
    first = warningOfField(reading);
  } else {
    const Tally& tally = look.tallies[static_cast<int>(stopped)];
    first = warningOfMistake(tally.first, tally.finding, headerEnd(look));
    first.effect = effectOf(tally, true, file.count);
  }
  first.effect.stopped = true;
  first.effect.count = file.count;
  warnings.push_back(first);
  for (int kind = 0; kind < MISTAKE_KINDS && look.binaryAt == 0; ++kind) {
    const Tally& tally = look.tallies[kind];
    if (tally.lines > 0 && static_cast<Mistake>(kind) != stopped) {
      warnings.push_back(warningOfMistake(tally.first, tally.finding, headerEnd(look)));
      warnings.back().effect = effectOf(tally, false, file.count);
    }
  }
  if (look.binaryAt > 0) {
    warnings.push_back(makeWarning(WarningKind::binaryData, look.binaryAt));
  } else if (look.records > 0) {
    warnings.push_back(makeWarning(WarningKind::recordsNotRead, 0, {}, {look.records}));
  }
  if (look.endedAt > 0) {
    warnings.push_back(makeWarning(WarningKind::lookEnded, look.endedAt, {}, {LOOK_BYTES}));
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
  const Finding stop = findStopMistake(reading, first, file);
  if (reading.name.numeric && stop.mistake == Mistake::other) {
    warnings.push_back(
        makeWarning(WarningKind::nameIsNumber, reading.line, {quoteName(reading.name)}));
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
