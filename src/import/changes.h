// SPDX-License-Identifier: MIT
// The changes the converter made to the data, counted by kind, with the first of each kind kept
// as an example.
#ifndef DENSITY_REPORT_IMPORT_CHANGES_H_
#define DENSITY_REPORT_IMPORT_CHANGES_H_

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace density_report::importer {

// The kinds of change, in the order they are said. A new kind needs its wording (messages.cpp),
// which the compiler asks for.
enum class Change {
  quoteNeverClosed,
  spacesJoined,
  spacesTrimmed,
  quotesRemoved,
  hiddenRemoved,
  nameFootnoteRemoved,
  nameShortened,
  rankRemoved,
  separatorsRemoved,
  decimalsRounded,
  exponentApplied,
  plusRemoved,
  minusReplaced,
  digitsReplaced,
  numberFootnoteRemoved,
  unitApplied,
  unitAfterNumber,
  groupsSplit,
  rowOutsideTable,
  rowTotal,
  rowFieldMissing,
  rowNameEmpty,
  rowNotANumber,
  rowOutOfRange,
};
constexpr std::size_t CHANGE_KINDS = static_cast<std::size_t>(Change::rowOutOfRange) + 1;

// A set of kinds of change, one bit each, as a name or a number made fit reports them.
using ChangeSet = std::uint32_t;
static_assert(CHANGE_KINDS <= sizeof(ChangeSet) * CHAR_BIT, "a ChangeSet holds every kind");

// Returns the bit of `kind` in a ChangeSet.
constexpr ChangeSet bitOf(Change kind) { return ChangeSet{1} << static_cast<unsigned>(kind); }

// The most bytes of an example's text that are kept.
constexpr std::size_t MAX_EXAMPLE_BYTES = 40;

// Text of the file kept for a message: its first bytes, and whether more followed.
struct Excerpt {
  std::string text;
  bool cut = false;
};

// Returns the start of `text`, at most MAX_EXAMPLE_BYTES, never cut inside a character.
Excerpt excerptOf(std::string_view text);

// How often a kind of change was made, and the first time it was.
struct Tally {
  std::int64_t count = 0;
  std::int64_t line = 0;  // the line of the first
  Excerpt before;         // what the file had
  Excerpt after;          // what was written in its place; empty for a row skipped
};

// The changes made so far.
class Changes {
 public:
  // Counts one change of `kind` on `line`, from `before` to `after`.
  void note(Change kind, std::int64_t line, std::string_view before, std::string_view after);
  // Counts one change of each kind in `kinds`, as note does.
  void noteAll(ChangeSet kinds, std::int64_t line, std::string_view before,
               std::string_view after) {
    if (kinds != 0) {  // the common case, at once
      noteEach(kinds, line, before, after);
    }
  }
  const Tally& of(Change kind) const { return tallies_[static_cast<std::size_t>(kind)]; }
  // Returns true when any change was counted.
  bool any() const;

 private:
  void noteEach(ChangeSet kinds, std::int64_t line, std::string_view before,
                std::string_view after);

  std::array<Tally, CHANGE_KINDS> tallies_{};
};

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_CHANGES_H_
