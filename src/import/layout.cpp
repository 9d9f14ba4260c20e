// SPDX-License-Identifier: MIT
// Finding a table's layout from the start of its text.
#include "layout.h"

#include <array>
#include <cstddef>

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
