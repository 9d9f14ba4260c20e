// SPDX-License-Identifier: MIT
// The bounded look at the rest of the file after a stop.
#include "look.h"

#include <algorithm>

namespace density_report {

namespace {

// Returns true for a byte that text holds no more than binary data: a control byte that is no
// whitespace.
bool isBinaryByte(int c) { return (c >= 0 && c < ' ' && !isSpace(c)) || c == '\x7f'; }

}  // namespace

bool holdsBinary(const Excerpt& word) {
  const std::string_view text = textOf(word);
  return std::any_of(text.begin(), text.end(), [](char c) {
    return c != '\0' && isBinaryByte(static_cast<unsigned char>(c));
  });
}

bool skipRestOfWord(Cursor& cursor, std::int64_t& budget, bool& binary) {
  for (int c = peekByte(cursor); isWordByte(c); c = nextByte(cursor)) {
    if (--budget < 0) {
      return false;
    }
    binary = binary || isBinaryByte(c);
  }
  return true;
}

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
  // The line end counts against the budget too, so that blank lines end the look.
  if (c == '\r') {
    if (--budget < 0) {
      return false;
    }
    c = nextByte(cursor);
  }
  if (c == '\n') {
    if (--budget < 0) {
      return false;
    }
    nextByte(cursor);
  }
  return true;
}

void noteLine(Look& look, const LineWords& line, const Finding& finding) {
  const bool header =
      finding.mistake == Mistake::header || finding.mistake == Mistake::headerReordered;
  const bool topHeader = header && look.onlyHeaders;
  look.onlyHeaders = topHeader;
  if (finding.mistake == Mistake::none) {
    ++look.records;
    look.beforeRecords = false;
    return;
  }
  const Finding shown = header && !topHeader ? Finding{Mistake::other, 0, 0, {}} : finding;
  MistakeLines& seen = look.mistakes[static_cast<int>(shown.mistake)];
  if (seen.lines == 0) {
    seen.first = line;
    seen.finding = shown;
  }
  if (seen.lines <= LINES_LISTED) {
    seen.listed[seen.lines] = line.number;
  }
  ++seen.lines;
  seen.last = line.number;
}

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

namespace {

// Moves the lines of `from` into those of `into`, which then quotes the first line of both.
void foldLines(MistakeLines& into, MistakeLines& from) {
  std::int64_t merged[2 * (LINES_LISTED + 1)] = {};
  const int fromInto = std::min(into.lines, LINES_LISTED + 1);
  const int fromFrom = std::min(from.lines, LINES_LISTED + 1);
  std::merge(into.listed, into.listed + fromInto, from.listed, from.listed + fromFrom, merged);
  std::copy(merged, merged + LINES_LISTED + 1, into.listed);
  if (from.first.number < into.first.number) {
    into.first = from.first;
  }
  into.lines += from.lines;
  into.last = std::max(into.last, from.last);
  from = MistakeLines{};
}

}  // namespace

void foldSeparators(Look& look) {
  MistakeLines& quoted = look.mistakes[static_cast<int>(Mistake::quotedFields)];
  if (quoted.lines == 0) {
    return;
  }
  for (const Mistake folded : {Mistake::separators, Mistake::header, Mistake::headerReordered}) {
    MistakeLines& lines = look.mistakes[static_cast<int>(folded)];
    if (lines.lines > 0) {
      foldLines(quoted, lines);
    }
  }
}

Sightings sightingsOf(const MistakeLines& seen) {
  Sightings same{};
  same.more = seen.lines;
  for (int i = 0; i < LINES_LISTED && i < seen.lines; ++i) {
    same.lines[i] = seen.listed[i];
  }
  return same;
}

Effect effectOf(const MistakeLines& seen, bool stopped, int count) {
  Effect effect{stopped, count, {}};
  effect.same.more = seen.lines - 1;
  for (int i = 0; i < LINES_LISTED && i + 1 < seen.lines; ++i) {
    effect.same.lines[i] = seen.listed[i + 1];
  }
  return effect;
}

std::int64_t headerEnd(const Look& look) {
  return std::max(look.mistakes[static_cast<int>(Mistake::header)].last,
                  look.mistakes[static_cast<int>(Mistake::headerReordered)].last);
}

}  // namespace density_report
