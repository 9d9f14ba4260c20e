// SPDX-License-Identifier: MIT
// The conversion from a table's bytes to the data file.
#include "convert.h"

#include <array>
#include <cstddef>
#include <string>

#include "encoding.h"
#include "messages.h"
#include "record_writer.h"
#include "table_reader.h"

namespace density_report::importer {

namespace {

// Says the choices of columns that `writer` made, every kind of change that it counted, and
// what became of the encoding.
void sayChanges(const RecordWriter& writer, const Decoder& decoder, std::string_view file,
                std::ostream& err) {
  for (const ColumnChoice& choice : writer.choices()) {
    sayColumnChoice(err, file, choice);
  }
  if (decoder.replaced() > 0) {
    sayBytesReplaced(err, file, decoder.encoding(), decoder.replaced(),
                     decoder.firstReplacedLine());
  }
  for (std::size_t kind = 0; kind < CHANGE_KINDS; ++kind) {
    const Tally& tally = writer.changes().of(static_cast<Change>(kind));
    if (tally.count > 0) {
      sayChange(err, file, static_cast<Change>(kind), tally);
    }
  }
}

Failure fieldTooLong(const TableReader& reader) {
  Failure failure = failureOf(FailureKind::fieldTooLong);
  failure.line = reader.line();
  failure.number = MAX_FIELD_BYTES;
  return failure;
}

Failure readError(const Decoder& decoder) {
  Failure failure = failureOf(FailureKind::readError);
  failure.error = decoder.error();
  return failure;
}

// Feeds the decoded text, from `block` on, to `reader`. Returns why the conversion stopped, if
// it did; none when it read the whole table, or when writing to `out` failed.
std::optional<Failure> readTable(Decoder& decoder, std::string& block, TableReader& reader,
                                 const RecordWriter& writer, const std::ostream& out) {
  do {
    if (!reader.feed(block)) {
      return fieldTooLong(reader);
    }
    if (writer.stopped()) {
      return writer.failure();
    }
    if (!out) {
      return std::nullopt;
    }
  } while (decoder.next(block));
  if (decoder.failed()) {
    return readError(decoder);
  }
  if (!reader.finish()) {
    return fieldTooLong(reader);
  }
  if (writer.stopped()) {
    return writer.failure();
  }
  return std::nullopt;
}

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

Conversion convert(Source& source, std::string_view file, const Settings& settings,
                   std::ostream& out, std::ostream& err) {
  Decoder decoder(source);
  if (!decoder.start()) {
    const bool read = !decoder.failed();
    return {Converted::failed, read ? failureOf(FailureKind::noConverter) : readError(decoder)};
  }
  const bool guessed = decoder.encoding() == Encoding::windows1252;
  if (guessed) {
    sayEncodingGuessed(err, file, decoder.encoding());
  }
  std::string block;
  static_cast<void>(decoder.next(block));
  const Layout layout = settings.layout ? *settings.layout : detectLayout(block, decoder.ended());
  RecordWriter writer(layout, settings.columns, out);
  TableReader reader(layout, writer);
  const std::optional<Failure> failure = readTable(decoder, block, reader, writer, out);
  if (!out.flush()) {
    return {};  // the reader has gone, or the output cannot be written
  }
  sayChanges(writer, decoder, file, err);
  if (failure) {
    return {Converted::failed, failure};
  }
  if (writer.records() == 0) {
    return {Converted::failed, failureOf(FailureKind::noRecords)};
  }
  if (const std::int64_t skipped = rowsLeftOut(writer.changes()); skipped > 0) {
    sayRowsLeftOut(err, file, skipped);
    return {Converted::skipped, std::nullopt};
  }
  const bool changed = guessed || decoder.replaced() > 0 || writer.changes().any();
  return {changed ? Converted::changed : Converted::clean, std::nullopt};
}

}  // namespace density_report::importer
