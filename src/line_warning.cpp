// SPDX-License-Identifier: MIT
// The warning of a mistake that a line shows.
#include "line_warning.h"

#include <algorithm>
#include <string_view>

#include "field.h"
#include "utf8.h"

namespace density_report {

namespace {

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
    case Mistake::gluedNumber:
      return WarningKind::gluedInLine;
    default:
      return WarningKind::notARecord;
  }
}

}  // namespace

// Returns the first QUOTE_LENGTH bytes of `excerpt`, or fewer not to split a character.
Quote quoteOf(const Excerpt& excerpt) {
  std::size_t shown = textOf(excerpt).size();
  if (excerpt.length > QUOTE_LENGTH) {
    shown = cutLength(textOf(excerpt), QUOTE_LENGTH);
  }
  return {textOf(excerpt).substr(0, shown), excerpt.cut || shown < textOf(excerpt).size()};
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
  if (finding.mistake == Mistake::outOfRange || finding.mistake == Mistake::gluedNumber) {
    warning.field = finding.word == 1 ? Field::population : Field::area;
  }
  return warning;
}

}  // namespace density_report
