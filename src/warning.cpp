// SPDX-License-Identifier: MIT
// Warnings as values.
#include "warning.h"

namespace density_report {

Warning makeWarning(WarningKind kind, std::int64_t line, std::initializer_list<Quote> texts,
                    std::initializer_list<std::int64_t> facts) {
  Warning warning{};
  warning.kind = kind;
  warning.line = line;
  std::size_t next = 0;
  for (const Quote& text : texts) {
    QuotedText& quoted = warning.texts.at(next++);
    // Copies the bytes, so the warning stays valid after the viewed text is gone.
    quoted.text.assign(text.text.data(), text.text.size());
    quoted.cut = text.cut;
  }
  next = 0;
  for (const std::int64_t fact : facts) {
    warning.facts[next++] = fact;
  }
  return warning;
}

// Keeps counting once the list is full: after seven calls `more` is 7 while `lines` holds the
// first five, so `more` alone is no bound for indexing `lines`.
void addSighting(Sightings& same, std::int64_t line) {
  if (same.more < LINES_LISTED) {
    same.lines[same.more] = line;
  }
  ++same.more;
}

}  // namespace density_report
