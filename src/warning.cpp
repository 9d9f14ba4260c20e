// SPDX-License-Identifier: MIT
// Warnings about the data file: the text of every kind, and file text quoted for a terminal.
#include "warning.h"

#include "utf8.h"

namespace {

constexpr unsigned char DELETE = 0x7F;

// Returns true for a byte of printable ASCII that stands for itself in quotes.
bool isPlain(unsigned char byte) {
  return byte >= ' ' && byte < DELETE && byte != '"' && byte != '\\';
}

void writeEscaped(std::ostream& out, unsigned char byte) {
  static constexpr char hex[] = "0123456789abcdef";
  constexpr unsigned base = sizeof hex - 1;
  switch (byte) {
    case '"':
      out << "\\\"";
      break;
    case '\\':
      out << "\\\\";
      break;
    case '\t':
      out << "\\t";
      break;
    case '\n':
      out << "\\n";
      break;
    case '\r':
      out << "\\r";
      break;
    default:
      out << "\\x" << hex[byte / base] << hex[byte % base];
  }
}

const char* fieldName(Field field) { return field == Field::population ? "population" : "area"; }

// Writes the start of a warning about the record that begins on `line`, and returns `out`.
std::ostream& startLine(std::ostream& out, std::int64_t line) {
  return out << PROGRAM_NAME << ": " << DATA_FILE << ':' << line << ": ";
}

std::ostream& operator<<(std::ostream& out, Quote quote) {
  writeQuoted(out, quote.text, quote.cut);
  return out;
}

// The end of a warning about a record that stopped the reading.
std::ostream& endReading(std::ostream& out, int count) {
  return out << "; reading stopped after " << count << (count == 1 ? " record\n" : " records\n");
}

}  // namespace

void writeQuoted(std::ostream& out, std::string_view text, bool cut) {
  out << '"';
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const Character character = decodeCharacter(text.substr(at));
    const std::size_t length = character.length == 0 ? 1 : character.length;
    const bool shown = character.length > 1 ? !isInvisible(character.code) : isPlain(byte);
    if (shown) {
      out << text.substr(at, length);
    } else {
      for (std::size_t i = at; i < at + length; ++i) {
        writeEscaped(out, static_cast<unsigned char>(text[i]));
      }
    }
    at += length;
  }
  out << '"' << (cut ? "..." : "");
}

void warnNameIsNumber(std::ostream& out, std::int64_t line, Quote name) {
  startLine(out, line) << "name " << name
                       << " is a number: a record before it seems to have more or fewer than "
                          "three fields\n";
}

void warnNameShortened(std::ostream& out, std::int64_t line, int limit, std::string_view name) {
  startLine(out, line) << "name longer than " << limit << " bytes shortened to "
                       << Quote{name, false} << '\n';
}

void warnNumberGlued(std::ostream& out, std::int64_t line, Field field, Quote word,
                     std::int32_t value) {
  startLine(out, line) << fieldName(field) << ' ' << word << " is not a whole number; read as "
                       << value << '\n';
}

void warnNotANumber(std::ostream& out, std::int64_t line, Field field, Quote word, int count) {
  startLine(out, line) << fieldName(field) << ' ' << word
                       << " is not a whole number in the 32-bit range";
  endReading(out, count);
}

void warnInputEnds(std::ostream& out, std::int64_t line, Field field, Quote name, int count) {
  startLine(out, line) << "input ends before the " << fieldName(field) << " of " << name;
  endReading(out, count);
}

void warnTooManyRecords(std::ostream& out, std::int64_t line, int kept) {
  startLine(out, line) << "more than " << kept << " records; the rest of the file was not read\n";
}

void warnReadError(std::ostream& out, std::string_view reason) {
  out << PROGRAM_NAME << ": " << DATA_FILE << ": read error: " << reason << '\n';
}
