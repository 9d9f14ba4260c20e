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
    warning.texts.at(next++) = {std::string(text.text), text.cut};
  }
  next = 0;
  for (const std::int64_t fact : facts) {
    warning.facts[next++] = fact;
  }
  return warning;
}

}  // namespace density_report
