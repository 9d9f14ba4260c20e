// SPDX-License-Identifier: MIT
// Finding a table's layout from the start of its text.
#include "layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "number.h"

namespace density_report::importer {

namespace {

// The separators looked for, in the order of preference: a tab is never part of a value, and a
// file separated by ';' often has ',' as its decimal point.
constexpr std::array<char, 3> CANDIDATES = {'\t', ';', ','};

// What the records of a sample hold of each candidate.
struct Tally {
  std::array<int, CANDIDATES.size()> holding{};                     // records that hold it
  std::array<bool, CANDIDATES.size()> sameCount{true, true, true};  // as often in each of them
  std::array<int, CANDIDATES.size()> firstCount{};  // how often the first holding it holds it
  int records = 0;
};

void addRecord(Tally& tally, const std::array<int, CANDIDATES.size()>& counts) {
  for (std::size_t i = 0; i < CANDIDATES.size(); ++i) {
    if (tally.firstCount[i] == 0) {
      tally.firstCount[i] = counts[i];
    }
    tally.holding[i] += counts[i] > 0 ? 1 : 0;
    tally.sameCount[i] = tally.sameCount[i] && (counts[i] == 0 || counts[i] == tally.firstCount[i]);
  }
  ++tally.records;
}

// Returns true when the candidate `i` separates the records: more than half of them hold it (a
// title above the table or a note below it may not).
bool separates(const Tally& tally, std::size_t i) { return 2 * tally.holding[i] > tally.records; }

// Counts the candidates outside quotes in each record of `sample` that is not blank. A last
// record that the sample's end may have cut (not `complete`) is left out.
Tally tallySample(std::string_view sample, bool complete) {
  Tally tally;
  std::array<int, CANDIDATES.size()> counts{};
  bool quoted = false;
  bool blank = true;
  for (const char c : sample) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == '\n' || c == '\r')) {
      if (!blank) {
        addRecord(tally, counts);
      }
      counts = {};
      blank = true;
      continue;
    }
    for (std::size_t i = 0; i < CANDIDATES.size(); ++i) {
      counts[i] += !quoted && c == CANDIDATES[i] ? 1 : 0;
    }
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

// Returns true when every line of `sample` but the first (a header, perhaps) and a last one that
// the sample's end may have cut (not `complete`) ends in two numbers (see endsInTwoNumbers), and
// some line does: whitespace-separated text whose numbers may have ',' between thousands.
bool isNumberedText(std::string_view sample, bool complete) {
  if (!complete) {
    sample = sample.substr(0, sample.rfind('\n') + 1);
  }
  int lines = 0;
  int numbered = 0;
  for (std::size_t start = 0; start < sample.size();) {
    const std::size_t end = std::min(sample.find('\n', start), sample.size());
    std::string_view line = sample.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      continue;
    }
    const bool first = lines++ == 0;
    if (endsInTwoNumbers(line)) {
      ++numbered;
    } else if (!first) {
      return false;
    }
  }
  return numbered > 0;
}

bool startsMarkdown(std::string_view sample) {
  for (const char c : sample) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      return c == '|';
    }
  }
  return false;
}

}  // namespace

Layout detectLayout(std::string_view sample, bool complete) {
  if (startsMarkdown(sample)) {
    return {LayoutKind::markdown, '|'};
  }
  if (isNumberedText(sample, complete)) {
    return {LayoutKind::whitespace, ' '};
  }
  Tally tally = tallySample(sample, complete);
  if (tally.records == 0) {
    tally = tallySample(sample, true);  // one record longer than the sample
  }
  if (tally.records == 0) {
    return {LayoutKind::whitespace, ' '};
  }
  for (std::size_t i = 0; i < CANDIDATES.size(); ++i) {
    if (separates(tally, i) && tally.sameCount[i]) {
      return {LayoutKind::separated, CANDIDATES[i]};
    }
  }
  for (std::size_t i = 0; i < CANDIDATES.size(); ++i) {
    if (separates(tally, i)) {
      return {LayoutKind::separated, CANDIDATES[i]};
    }
  }
  return {LayoutKind::whitespace, ' '};
}

std::optional<Layout> layoutFromOption(std::string_view value) {
  if (value == "," || value == ";") {
    return Layout{LayoutKind::separated, value[0]};
  }
  if (value == "tab" || value == "\t") {
    return Layout{LayoutKind::separated, '\t'};
  }
  if (value == "space") {
    return Layout{LayoutKind::whitespace, ' '};
  }
  if (value == "|") {
    return Layout{LayoutKind::markdown, '|'};
  }
  return std::nullopt;
}

}  // namespace density_report::importer
