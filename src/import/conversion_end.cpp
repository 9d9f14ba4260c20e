// SPDX-License-Identifier: MIT
// The end of a conversion.
#include "conversion_end.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "messages.h"

namespace density_report::importer {

namespace {

// The rows left out that could have been records. A row of totals and the lines around a table
// are left out too, but hold no country.
constexpr std::array<Change, 4> RECORDS_LEFT_OUT = {Change::rowFieldMissing, Change::rowNameEmpty,
                                                    Change::rowNotANumber, Change::rowOutOfRange};

// Returns how many rows that could have been records were left out.
std::int64_t rowsLeftOut(const Changes& changes) {
  std::int64_t count = 0;
  for (const Change kind : RECORDS_LEFT_OUT) {
    count += changes.of(kind).count;
  }
  return count;
}

}  // namespace

Conversion endConversion(const RecordWriter& writer, std::optional<Failure> failure,
                         bool changedBefore, std::string_view file, std::ostream& err) {
  for (const ColumnChoice& choice : writer.choices()) {
    sayColumnChoice(err, file, choice);
  }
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
