// SPDX-License-Identifier: MIT
// The end of a conversion.
#include "conversion_end.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "messages.h"

namespace density_report::importer {

namespace {

// Returns how many rows were left out.
std::int64_t rowsLeftOut(const Changes& changes) {
  std::int64_t count = 0;
  for (std::size_t kind = static_cast<std::size_t>(Change::rowFieldMissing); kind < CHANGE_KINDS;
       ++kind) {
    count += changes.of(static_cast<Change>(kind)).count;
  }
  return count;
}

}  // namespace

Conversion endConversion(const RecordWriter& writer, std::optional<Failure> failure,
                         bool changedBefore, std::string_view file, std::ostream& err) {
  for (std::size_t kind = 0; kind < CHANGE_KINDS; ++kind) {
    const Tally& tally = writer.changes().of(static_cast<Change>(kind));
    if (tally.count > 0) {
      sayChange(err, file, static_cast<Change>(kind), tally);
    }
  }
  if (failure) {
    return {Converted::failed, std::move(failure)};
  }
  if (writer.records() == 0) {
    return {Converted::failed, failureOf(FailureKind::noRecords)};
  }
  if (const std::int64_t skipped = rowsLeftOut(writer.changes()); skipped > 0) {
    sayRowsLeftOut(err, file, skipped);
    return {Converted::skipped, std::nullopt};
  }
  const bool changed = changedBefore || writer.changes().any();
  return {changed ? Converted::changed : Converted::clean, std::nullopt};
}

}  // namespace density_report::importer
