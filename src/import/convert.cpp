// SPDX-License-Identifier: MIT
// The conversion from a table's bytes to the data file.
#include "convert.h"

#include <cstddef>
#include <string>

#include "document.h"
#include "encoding.h"
#include "format.h"
#include "messages.h"
#include "record_writer.h"
#include "table_reader.h"

namespace density_report::importer {

namespace {

// Says every kind of change that `writer` counted, and what became of the encoding.
void sayChanges(const RecordWriter& writer, const Decoder& decoder, std::string_view file,
                std::ostream& err) {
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

// Feeds the decoded text, from `block` on, to `reader`. Returns false when the conversion
// stopped, having said why.
bool readTable(Decoder& decoder, std::string& block, TableReader& reader,
               const RecordWriter& writer, std::string_view file, std::ostream& err) {
  do {
    if (!reader.feed(block)) {
      sayFieldTooLong(err, file, reader.line(), MAX_FIELD_BYTES);
      return false;
    }
    if (writer.stopped()) {
      return false;
    }
  } while (decoder.next(block));
  if (decoder.failed()) {
    sayReadError(err, file, decoder.error());
    return false;
  }
  if (!reader.finish()) {
    sayFieldTooLong(err, file, reader.line(), MAX_FIELD_BYTES);
    return false;
  }
  return !writer.stopped();
}

}  // namespace

Converted convert(Source& source, std::string_view file, const Settings& settings,
                  std::ostream& out, std::ostream& err) {
  PeekedSource peeked(source);
  if (const std::optional<Converted> read = convertDocument(peeked, file, settings, out, err)) {
    return *read;
  }
  Decoder decoder(peeked);
  if (!decoder.start()) {
    sayReadError(err, file, decoder.failed() ? decoder.error() : "no converter from its encoding");
    return Converted::failed;
  }
  const bool guessed = decoder.encoding() == Encoding::windows1252;
  if (guessed) {
    sayEncodingGuessed(err, file, decoder.encoding());
  }
  std::string block;
  static_cast<void>(decoder.next(block));
  const Layout layout = settings.layout ? *settings.layout : detectLayout(block, decoder.ended());
  RecordWriter writer(layout, settings.columns, file, out, err);
  TableReader reader(layout, writer);
  const bool read = readTable(decoder, block, reader, writer, file, err);
  sayChanges(writer, decoder, file, err);
  if (!read) {
    return Converted::failed;
  }
  if (writer.records() == 0) {
    sayNoRecords(err, file);
    return Converted::failed;
  }
  const bool changed = guessed || decoder.replaced() > 0 || writer.changes().any();
  return changed ? Converted::changed : Converted::clean;
}

}  // namespace density_report::importer
