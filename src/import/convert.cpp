// SPDX-License-Identifier: MIT
// The conversion from a table's bytes to the data file.
#include "convert.h"

#include <cstddef>
#include <string>

#include "conversion_end.h"
#include "document.h"
#include "encoding.h"
#include "format.h"
#include "messages.h"
#include "record_writer.h"
#include "table_reader.h"

namespace density_report::importer {

namespace {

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

}  // namespace

Conversion convert(Source& source, std::string_view file, const Settings& settings,
                   std::ostream& out, std::ostream& err) {
  PeekedSource peeked(source);
  if (std::optional<Conversion> read = convertDocument(peeked, file, settings, out, err)) {
    return *read;
  }
  Decoder decoder(peeked);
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
  if (decoder.replaced() > 0) {
    sayBytesReplaced(err, file, decoder.encoding(), decoder.replaced(),
                     decoder.firstReplacedLine());
  }
  return endConversion(writer, failure, guessed || decoder.replaced() > 0, file, err);
}

}  // namespace density_report::importer
