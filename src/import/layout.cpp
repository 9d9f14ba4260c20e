// SPDX-License-Identifier: MIT
// The layouts' records, and finding a table's layout from the start of its text.
#include "layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>

#include "number.h"

namespace density_report::importer {

namespace {

// The separators looked for, in the order of preference: a tab is never part of a value, and a
// file separated by ';' often has ',' as its decimal point.
constexpr std::array<char, 3> CANDIDATES = {'\t', ';', ','};

// Whitespace-separated text has more than this many lines that end in two numbers for each that
// does not.
constexpr int NUMBERED_SHARE = 4;

// What the records of a sample hold of each candidate.
struct SeparatorCounts {
  std::array<int, CANDIDATES.size()> holding{};                     // records that hold it
  std::array<int, CANDIDATES.size()> holdingTwice{};                // ... at least twice
  std::array<bool, CANDIDATES.size()> sameCount{true, true, true};  // as often in each of them
  std::array<int, CANDIDATES.size()> firstCount{};   // how often the first holding it holds it
  std::array<int, CANDIDATES.size()> headerCount{};  // how often the first record holds it
  int records = 0;
};

void addRecord(SeparatorCounts& tally, const std::array<int, CANDIDATES.size()>& counts) {
  for (std::size_t i = 0; i < CANDIDATES.size(); ++i) {
    if (tally.firstCount[i] == 0) {
      tally.firstCount[i] = counts[i];
    }
    if (tally.records == 0) {
      tally.headerCount[i] = counts[i];
    }
    tally.holding[i] += counts[i] > 0 ? 1 : 0;
    tally.holdingTwice[i] += counts[i] > 1 ? 1 : 0;
    tally.sameCount[i] = tally.sameCount[i] && (counts[i] == 0 || counts[i] == tally.firstCount[i]);
  }
  ++tally.records;
}

bool isCandidate(char c) {
  return std::find(CANDIDATES.begin(), CANDIDATES.end(), c) != CANDIDATES.end();
}

constexpr std::size_t BYTE_VALUES = 256;

// Returns true for each byte that tallySample reads alike: no quote, line end, candidate or
// space.
const std::array<bool, BYTE_VALUES>& plainBytes() {
  static const std::array<bool, BYTE_VALUES> plain = [] {
    std::array<bool, BYTE_VALUES> table{};
    for (std::size_t byte = 0; byte < BYTE_VALUES; ++byte) {
      const auto c = static_cast<char>(byte);
      table[byte] = c != '"' && c != '\n' && c != '\r' && c != ' ' && !isCandidate(c);
    }
    return table;
  }();
  return plain;
}

// Returns the position of the first quote or line end in `text` from `at` on; npos when none.
std::size_t nextQuoteOrLineEnd(std::string_view text, std::size_t at) {
  for (; at < text.size(); ++at) {
    if (text[at] == '"' || text[at] == '\n' || text[at] == '\r') {
      return at;
    }
  }
  return std::string_view::npos;
}

// Counts the candidates outside quotes in each record of `sample` that is not blank. A quote
// opens a quoted field only at a field's start, so that a stray one inside a field swallows
// nothing; a quoted field may hold line ends when `quotedLines`. A last record that the
// sample's end may have cut (not `complete`) is left out.
SeparatorCounts tallySample(std::string_view sample, bool complete, bool quotedLines) {
  SeparatorCounts tally;
  std::array<int, CANDIDATES.size()> counts{};
  bool quoted = false;
  bool blank = true;
  bool fieldStart = true;
  const std::array<bool, BYTE_VALUES>& plain = plainBytes();
  for (std::size_t at = 0; at < sample.size(); ++at) {
    if (quoted) {
      // Inside quotes each byte but the closing quote (and a line end, unless quoted fields
      // hold them) counts nothing, and the record is no longer blank: on to that byte at once.
      at = quotedLines ? sample.find('"', at) : nextQuoteOrLineEnd(sample, at);
      if (at == std::string_view::npos) {
        break;
      }
    } else if (plain[static_cast<unsigned char>(sample[at])]) {
      // A run of them, at once: each ends a field's start and a blank line, and counts nothing.
      while (at + 1 < sample.size() && plain[static_cast<unsigned char>(sample[at + 1])]) {
        ++at;
      }
      fieldStart = false;
      blank = false;
      continue;
    }
    const char c = sample[at];
    if (c == '"' && (quoted || fieldStart)) {
      quoted = !quoted;
    } else if ((!quoted || !quotedLines) && (c == '\n' || c == '\r')) {
      quoted = false;
      if (!blank) {
        addRecord(tally, counts);
      }
      counts = {};
      blank = true;
      fieldStart = true;
      continue;
    }
    for (std::size_t i = 0; i < CANDIDATES.size(); ++i) {
      counts[i] += !quoted && c == CANDIDATES[i] ? 1 : 0;
    }
    fieldStart = !quoted && (isCandidate(c) || (fieldStart && c == ' '));
    blank = blank && (c == ' ' || c == '\t');
  }
  if (complete && !blank) {
    addRecord(tally, counts);
  }
  return tally;
}

// Returns true when `line`, split at spaces, is words that end in two numbers, with no tab, ';'
// or '"', and no ',' but inside a number.
bool endsInTwoNumbers(std::string_view line) {
  if (line.find_first_of("\t;\"") != std::string_view::npos) {
    return false;
  }
  std::vector<std::string_view> words;
  for (std::size_t start = 0; start < line.size();) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) {
      words.push_back(line.substr(start, end - start));
    }
    start = end + 1;
  }
  const auto isNumber = [](std::string_view word) {
    return parseNumber(word, Unit::one).status != NumberStatus::notANumber;
  };
  return words.size() >= 3 && isNumber(words[words.size() - 2]) && isNumber(words.back()) &&
         std::all_of(words.begin(), words.end(), [&isNumber](std::string_view word) {
           return word.find(',') == std::string_view::npos || isNumber(word);
         });
}

// Calls `visit` with each line of `sample` that is not blank, without its line end; a last
// line that the sample's end may have cut (not `complete`) is left out. Stops when `visit`
// returns false.
template <typename Visit>
void eachLine(std::string_view sample, bool complete, Visit visit) {
  if (!complete) {
    sample = sample.substr(0, sample.rfind('\n') + 1);
  }
  for (std::size_t start = 0; start < sample.size();) {
    const std::size_t end = std::min(sample.find('\n', start), sample.size());
    std::string_view line = sample.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.find_first_not_of(" \t") != std::string_view::npos && !visit(line)) {
      return;
    }
  }
}

// Whitespace-separated text whose numbers may have ',' between thousands: the lines but the
// first (a header, perhaps) end in two numbers (see endsInTwoNumbers), all of them or more than
// NUMBERED_SHARE of them, so that a name with a quote or a ';' does not make the file CSV.
std::optional<Layout> detectNumberedText(std::string_view sample, bool complete) {
  int lines = 0;
  int numbered = 0;
  int others = 0;
  eachLine(sample, complete, [&](std::string_view line) {
    const bool first = lines++ == 0;
    if (endsInTwoNumbers(line)) {
      ++numbered;
    } else if (!first) {
      ++others;
    }
    return true;
  });
  const bool whitespace = numbered > 0 && (others == 0 || numbered > NUMBERED_SHARE * others);
  return whitespace ? std::optional<Layout>(Layout{LayoutKind::whitespace, ' '}) : std::nullopt;
}

std::string_view trimStart(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  return line;
}

bool isRuleLine(std::string_view line) {
  line = trimStart(line);
  return !line.empty() && line[0] == '|' && line.find('-') != std::string_view::npos &&
         line.find_first_not_of("|-: \t") == std::string_view::npos;
}

// A Markdown table: the first line starts with '|', or a line that does is followed by a rule.
std::optional<Layout> detectMarkdown(std::string_view sample, bool /*complete*/) {
  bool first = true;
  bool found = false;
  bool afterPipe = false;
  eachLine(sample, true, [&](std::string_view line) {
    const bool pipe = trimStart(line)[0] == '|';
    found = (first && pipe) || (afterPipe && isRuleLine(line));
    first = false;
    afterPipe = pipe;
    return !found;
  });
  return found ? std::optional<Layout>(Layout{LayoutKind::markdown, '|'}) : std::nullopt;
}

// Returns the best separator by the counts of `tally`, or none.
std::optional<char> bestSeparator(const SeparatorCounts& tally) {
  // The rank of each candidate: more is better, the order of preference breaking ties.
  const auto rank = [&tally](std::size_t i) {
    const bool splits = 2 * tally.holdingTwice[i] > tally.records;
    const bool separates = 2 * tally.holding[i] > tally.records;
    return std::make_tuple(splits, separates, separates && tally.sameCount[i],
                           tally.headerCount[i] > 0, -static_cast<int>(i));
  };
  std::size_t best = 0;
  for (std::size_t i = 1; i < CANDIDATES.size(); ++i) {
    best = rank(i) > rank(best) ? i : best;
  }
  return 2 * tally.holding[best] > tally.records ? std::optional<char>(CANDIDATES[best])
                                                 : std::nullopt;
}

std::optional<Layout> detectSeparated(std::string_view sample, bool complete) {
  const std::optional<char> separator = detectSeparator(sample, complete);
  return separator ? std::optional<Layout>(Layout{LayoutKind::separated, *separator})
                   : std::nullopt;
}

// Returns true for a Markdown table's rule under its header: dashes, colons and spaces.
bool isMarkdownRule(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(), [](const std::string& field) {
    return field.find('-') != std::string::npos &&
           field.find_first_not_of("-: ") == std::string::npos;
  });
}

bool noRule(const std::vector<std::string>& /*fields*/) { return false; }

// The records, each field named as LayoutRecord declares it.
constexpr LayoutRecord SEPARATED = {
    /*kind=*/LayoutKind::separated,
    /*detect=*/detectSeparated,
    /*reader=*/{/*whitespaceRuns=*/false, /*outerPipes=*/false},
    /*isRule=*/noRule,
    /*lastTwoAreNumbers=*/false,
    /*oneFieldIsText=*/false};
constexpr LayoutRecord WHITESPACE = {
    /*kind=*/LayoutKind::whitespace,
    /*detect=*/detectNumberedText,
    /*reader=*/{/*whitespaceRuns=*/true, /*outerPipes=*/false},
    /*isRule=*/noRule,
    /*lastTwoAreNumbers=*/true,
    /*oneFieldIsText=*/false};
constexpr LayoutRecord MARKDOWN = {
    /*kind=*/LayoutKind::markdown,
    /*detect=*/detectMarkdown,
    /*reader=*/{/*whitespaceRuns=*/false, /*outerPipes=*/true},
    /*isRule=*/isMarkdownRule,
    /*lastTwoAreNumbers=*/false,
    /*oneFieldIsText=*/true};

// The layouts in the order they are tried on a sample.
constexpr std::array<LayoutKind, 3> DETECTION_ORDER = {LayoutKind::markdown, LayoutKind::whitespace,
                                                       LayoutKind::separated};

// The values of --separator.
struct SeparatorValue {
  std::string_view value;
  Layout layout;
};
constexpr std::array<SeparatorValue, 6> SEPARATOR_OPTIONS = {{
    {",", {LayoutKind::separated, ','}},
    {";", {LayoutKind::separated, ';'}},
    {"tab", {LayoutKind::separated, '\t'}},
    {"\t", {LayoutKind::separated, '\t'}},
    {"space", {LayoutKind::whitespace, ' '}},
    {"|", {LayoutKind::markdown, '|'}},
}};

}  // namespace

const LayoutRecord& layoutRecord(LayoutKind kind) {
  switch (kind) {
    case LayoutKind::separated:
      return SEPARATED;
    case LayoutKind::whitespace:
      return WHITESPACE;
    case LayoutKind::markdown:
      return MARKDOWN;
  }
  return SEPARATED;
}

std::optional<char> detectSeparator(std::string_view sample, bool complete) {
  // Quoted fields may hold line ends; but where a stray quote leaves no separator, the lines
  // are counted alone.
  for (const bool quotedLines : {true, false}) {
    SeparatorCounts tally = tallySample(sample, complete, quotedLines);
    if (tally.records == 0) {
      tally = tallySample(sample, true, quotedLines);  // one record longer than the sample
    }
    if (const std::optional<char> separator = bestSeparator(tally)) {
      return separator;
    }
  }
  return std::nullopt;
}

Layout detectLayout(std::string_view sample, bool complete) {
  for (const LayoutKind kind : DETECTION_ORDER) {
    if (const std::optional<Layout> layout = layoutRecord(kind).detect(sample, complete)) {
      return *layout;
    }
  }
  return {LayoutKind::whitespace, ' '};
}

std::optional<Layout> layoutFromOption(std::string_view value) {
  const auto found =
      std::find_if(SEPARATOR_OPTIONS.begin(), SEPARATOR_OPTIONS.end(),
                   [value](const SeparatorValue& option) { return option.value == value; });
  return found == SEPARATOR_OPTIONS.end() ? std::nullopt : std::optional<Layout>(found->layout);
}

}  // namespace density_report::importer
