// SPDX-License-Identifier: MIT
// Warnings about the data file and the command line: the text of every kind, and file text
// quoted for a terminal.
#include "warning.h"

#include "utf8.h"

namespace density_report {

namespace {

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

// Writes the start of a warning about the command line, and returns `out`.
std::ostream& startProgram(std::ostream& out) { return out << PROGRAM_NAME << ": "; }

// Writes the start of a warning about the data file as a whole, and returns `out`.
std::ostream& startFile(std::ostream& out) { return startProgram(out) << DATA_FILE << ": "; }

// Writes the start of a warning about the record that begins on `line`, and returns `out`.
std::ostream& startLine(std::ostream& out, std::int64_t line) {
  return startProgram(out) << DATA_FILE << ':' << line << ": ";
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
    const std::string_view rest = text.substr(at);
    const std::size_t wellFormed = decodeCharacter(rest).length;
    const std::size_t length = wellFormed == 0 ? 1 : wellFormed;
    // A well-formed character is written as it is unless a terminal must not be given it.
    const bool shown = wellFormed > 0 && hiddenLength(rest) == 0 && byte != '"' && byte != '\\';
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

void warnNegativePopulation(std::ostream& out, std::int64_t line, std::int32_t value) {
  startLine(out, line) << "population " << value
                       << " is negative; it is used as it is, in this record's density and in the "
                          "total density\n";
}

void warnNegativeArea(std::ostream& out, std::int64_t line, std::int32_t value) {
  startLine(out, line) << "area " << value
                       << " is negative; this record's density is shown as 0.00, and the area is "
                          "subtracted from the total density's sum of areas\n";
}

void warnZeroArea(std::ostream& out, std::int64_t line, std::int32_t population) {
  startLine(out, line) << "area 0 with a population of " << population
                       << "; this record's density is shown as 0.00, and its population counts "
                          "in the total density without an area\n";
}

void warnNotUtf8(std::ostream& out, std::int64_t line, Quote name) {
  startLine(out, line) << "name " << name
                       << " is not UTF-8: the file may be in Latin-1 or Windows-1252; names are "
                          "written as read; save it as UTF-8, e.g. with iconv -f WINDOWS-1252 -t "
                          "UTF-8\n";
}

void warnHiddenInName(std::ostream& out, std::int64_t line, Quote name) {
  startLine(out, line) << "name " << name
                       << " holds control or invisible characters; a terminal is shown \"?\" in "
                          "their place\n";
}

void warnSeparators(std::ostream& out, std::int64_t line, Quote name, int count) {
  startLine(out, line) << "name " << name
                       << " holds a comma or a semicolon: the fields of a record are separated by "
                          "whitespace, not by commas or semicolons";
  endReading(out, count);
}

void warnCommentLine(std::ostream& out, std::int64_t line, Quote name, int count) {
  startLine(out, line) << "name " << name
                       << " begins with \"#\", but the file has no comment lines; remove the line";
  endReading(out, count);
}

void warnSpacesInName(std::ostream& out, std::int64_t line, Quote joined, int count) {
  startLine(out, line) << "the name seems to hold spaces, which separate fields; write it "
                       << joined;
  endReading(out, count);
}

void warnHeaderLine(std::ostream& out, std::int64_t line, Quote name, int count) {
  startLine(out, line) << "name " << name
                       << " begins a line without numbers, but the file has no header line; "
                          "remove the line";
  endReading(out, count);
}

void warnFieldTooMany(std::ostream& out, std::int64_t line, Quote word, int count) {
  startLine(out, line) << "the line has a fourth field, " << word
                       << ": a record is a name, a population and an area";
  endReading(out, count);
}

void warnNotANumber(std::ostream& out, std::int64_t line, Field field, Quote word, int count) {
  startLine(out, line) << fieldName(field) << ' ' << word << " is not a number";
  endReading(out, count);
}

void warnOutOfRange(std::ostream& out, std::int64_t line, Field field, Quote word, int count) {
  startLine(out, line) << fieldName(field) << ' ' << word
                       << " is outside the 32-bit range of -2147483648 to 2147483647";
  endReading(out, count);
}

void warnInputEnds(std::ostream& out, std::int64_t line, Field field, Quote name, int count) {
  startLine(out, line) << "input ends before the " << fieldName(field) << " of " << name;
  endReading(out, count);
}

void warnTooManyRecords(std::ostream& out, std::int64_t line, int capacity) {
  startLine(out, line) << "more than " << capacity
                       << " records; the rest of the file was not read\n";
}

void warnReadError(std::ostream& out, std::string_view reason) {
  startFile(out) << "read error: " << reason << '\n';
}

void warnNoRecords(std::ostream& out) {
  startFile(out)
      << "no records, so the median, the average and the total density are not a number\n";
}

void warnUtf16(std::ostream& out, Utf16 order) {
  const char* const encoding = order == Utf16::littleEndian ? "UTF-16LE" : "UTF-16BE";
  startFile(out) << "the file is in " << encoding
                 << ", not UTF-8, so no record was read; save it as UTF-8, e.g. with iconv -f "
                 << encoding << " -t UTF-8\n";
}

void warnArgumentIgnored(std::ostream& out, std::string_view argument) {
  startProgram(out) << "argument " << Quote{argument, false} << " ignored: the data file is always "
                    << DATA_FILE << " in the current directory\n";
}

void warnDebugNotLast(std::ostream& out) {
  startProgram(out) << "argument \"DEBUG\" ignored: DEBUG counts only as the last argument\n";
}

}  // namespace density_report
