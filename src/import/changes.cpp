// SPDX-License-Identifier: MIT
// Counting the converter's changes.
#include "changes.h"

#include <algorithm>

#include "utf8.h"

namespace density_report::importer {

// Keeps one tally per kind of change, with short excerpts copied only for its first occurrence, so
// memory stays bounded however many changes a file needs.
Excerpt excerptOf(std::string_view text) {
  if (text.size() <= MAX_EXAMPLE_BYTES) {
    return {std::string(text), false};
  }
  return {std::string(text.substr(0, cutLength(text, MAX_EXAMPLE_BYTES))), true};
}

void Changes::note(Change kind, std::int64_t line, std::string_view before,
                   std::string_view after) {
  Tally& tally = tallies_[static_cast<std::size_t>(kind)];
  // The old count is tested, so later changes of this kind only add to it.
  if (tally.count++ == 0) {
    tally.line = line;
    tally.before = excerptOf(before);
    tally.after = excerptOf(after);
  }
}

void Changes::noteEach(ChangeSet kinds, std::int64_t line, std::string_view before,
                       std::string_view after) {
  // With kinds 0b1010, bit 1 is noted, 0b1010 & 0b1001 leaves 0b1000, then bit 3 is noted.
  for (; kinds != 0; kinds &= kinds - 1) {  // each bit set, the lowest first
    ChangeSet kind = 0;
    // Ends because the outer loop guarantees a set bit.
    while ((kinds & bitOf(static_cast<Change>(kind))) == 0U) {
      ++kind;
    }
    note(static_cast<Change>(kind), line, before, after);
  }
}

bool Changes::any() const {
  return std::any_of(tallies_.begin(), tallies_.end(),
                     [](const Tally& tally) { return tally.count > 0; });
}

}  // namespace density_report::importer
