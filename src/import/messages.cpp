// SPDX-License-Identifier: MIT
// The converter's messages.
#include "messages.h"

#include <array>

#include "layout.h"
#include "utf8.h"

namespace density_report::importer {

namespace {

constexpr const char* COLUMNS_HINT =
    "; say which with --columns NAME,POPULATION,AREA (column numbers, from 1); nothing was "
    "written";

// Writes `text` in double quotes, then "..." when `cut`: well-formed characters as they are, but
// for the invisible ones, which with control bytes and bad bytes are written \xHH; a quote, a
// backslash, a tab, a line feed and a return as \", \\, \t, \n and \r.
void writeQuoted(std::ostream& out, std::string_view text, bool cut) {
  out << '"';
  while (!text.empty()) {
    const char c = text[0];
    const Character character = decodeCharacter(text);
    std::size_t length = character.length == 0 ? 1 : character.length;
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c == '\t' || c == '\n' || c == '\r') {
      out << (c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r");
    } else if (character.length == 0 || hiddenLength(text) > 0) {
      length = character.length == 0 ? 1 : hiddenLength(text);
      static constexpr std::string_view digits = "0123456789abcdef";
      for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        out << "\\x" << digits[byte / digits.size()] << digits[byte % digits.size()];
      }
    } else {
      out << text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  out << '"' << (cut ? "..." : "");
}

void writeQuoted(std::ostream& out, const Excerpt& excerpt) {
  writeQuoted(out, excerpt.text, excerpt.cut);
}

std::ostream& start(std::ostream& err) { return err << IMPORT_PROGRAM << ": "; }

std::ostream& start(std::ostream& err, std::string_view file) { return start(err) << file << ": "; }

std::ostream& start(std::ostream& err, std::string_view file, std::int64_t line) {
  return start(err) << file << ':' << line << ": ";
}

const char* roleWord(Role role) {
  switch (role) {
    case Role::name:
      return "name";
    case Role::population:
      return "population";
    case Role::area:
      return "area";
    case Role::other:
      break;
  }
  return "other";
}

// How each kind of change is said: the thing counted (singular, plural), what happened to it,
// and whether its example shows what was written (a number, unquoted, or text, quoted).
struct Wording {
  const char* one;
  const char* many;
  const char* what;
  enum { none, number, text } after;
};

// Returns how `kind` is said.
Wording wordingOf(Change kind) {
  constexpr const char* rounded =
      "had a decimal part, rounded to a whole number (halves away from 0)";
  constexpr const char* converted =
      "in the unit their column's heading states, converted to people or square kilometres";
  constexpr const char* outOfRange =
      "had a population or area outside the 32-bit range of -2147483648 to 2147483647, skipped";
  switch (kind) {
    case Change::spacesJoined:
      return {"name", "names", "held spaces, joined with _", Wording::text};
    case Change::spacesTrimmed:
      return {"name", "names", "had spaces at its ends, removed", Wording::text};
    case Change::quotesRemoved:
      return {"name", "names", "held double quotes, removed", Wording::text};
    case Change::hiddenRemoved:
      return {"name", "names", "held control or invisible characters, removed", Wording::text};
    case Change::nameFootnoteRemoved:
      return {"name", "names", "ended in a footnote mark, removed", Wording::text};
    case Change::nameShortened:
      return {"name", "names", "longer than 31 bytes, shortened", Wording::text};
    case Change::rankRemoved:
      return {"name", "names", "began with a rank or a code, left out", Wording::text};
    case Change::separatorsRemoved:
      return {"number", "numbers", "had thousands separators, removed", Wording::number};
    case Change::decimalsRounded:
      return {"number", "numbers", rounded, Wording::number};
    case Change::exponentApplied:
      return {"number", "numbers", "had an exponent, written out", Wording::number};
    case Change::plusRemoved:
      return {"number", "numbers", "had a leading +, removed", Wording::number};
    case Change::minusReplaced:
      return {"number", "numbers", "had the minus sign U+2212, written -", Wording::number};
    case Change::digitsReplaced:
      return {"number", "numbers", "had digits of another script, written 0-9", Wording::number};
    case Change::numberFootnoteRemoved:
      return {"number", "numbers", "had a footnote mark, removed", Wording::number};
    case Change::unitApplied:
      return {"number", "numbers", converted, Wording::number};
    case Change::quoteNeverClosed:
      return {"quote", "quotes",
              "opened a field and never closed, read as a plain character, and the lines after "
              "it as rows",
              Wording::none};
    case Change::unitAfterNumber:
      return {"area", "areas",
              "had a unit written after the number (km², mi², ha, acres), removed and converted "
              "to square kilometres",
              Wording::number};
    case Change::groupsSplit:
      return {"row", "rows",
              "had numbers in groups of digits split by spaces, read as the population and the "
              "area",
              Wording::text};
    case Change::rowOutsideTable:
      return {"line", "lines", "outside the table, left out", Wording::none};
    case Change::rowTotal:
      return {"row", "rows", "held a total, skipped", Wording::none};
    case Change::rowFieldMissing:
      return {"row", "rows", "had too few fields, skipped", Wording::none};
    case Change::rowNameEmpty:
      return {"row", "rows", "had no name left once cleaned, skipped", Wording::none};
    case Change::rowNotANumber:
      return {"row", "rows", "had a population or area that is no number, skipped", Wording::none};
    case Change::rowOutOfRange:
      return {"row", "rows", outOfRange, Wording::none};
  }
  return {"", "", "", Wording::none};
}

}  // namespace

void writeHelp(std::ostream& out) {
  out << "Usage: density-report-import [--separator SEP] [--columns NAME,POPULATION,AREA] [FILE]\n"
         "Converts a table of countries (CSV, whitespace-separated text or a Markdown table, in\n"
         "UTF-8, UTF-16 or Windows-1252) read from FILE, or standard input, to density-report's\n"
         "data file format on standard output: one line \"Name Population Area\" per country.\n"
         "\n"
         "  --separator SEP   the fields are separated by SEP: "
      << SEPARATOR_VALUES
      << "\n"
         "                    (found from the file when not given)\n"
         "  --columns N,P,A   the name, population and area are in the columns N, P and A,\n"
         "                    counted from 1 (found from the header or the first row when not\n"
         "                    given)\n"
         "  --help            shows this text\n"
         "  --version         shows the version\n"
         "\n"
         "Every change made to a name or a number is said on standard error, with its count and\n"
         "an example. Exit status: 0 converted unchanged, 2 converted with changes said, 1 not\n"
         "converted.\n"
         "\n"
         "Example: density-report-import countries.csv > lab1data1.txt && density-report\n";
}

void writeVersion(std::ostream& out, std::string_view version) {
  out << IMPORT_PROGRAM << ' ' << version << '\n';
}

void sayUnknownOption(std::ostream& err, std::string_view option) {
  start(err) << "unknown option ";
  writeQuoted(err, option, false);
  err << "; see --help\n";
}

void sayMissingValue(std::ostream& err, std::string_view option) {
  start(err) << option << " needs a value; see --help\n";
}

void sayBadSeparator(std::ostream& err, std::string_view value) {
  start(err) << "--separator ";
  writeQuoted(err, value, false);
  err << " is none of " << SEPARATOR_VALUES << '\n';
}

void sayBadColumns(std::ostream& err, std::string_view value, std::size_t largest) {
  start(err) << "--columns ";
  writeQuoted(err, value, false);
  err << " is not three different column numbers from 1 to " << largest
      << ", for the name, the population and the area, as in --columns 2,4,3\n";
}

void sayExtraArgument(std::ostream& err, std::string_view argument) {
  start(err) << "one file at a time: ";
  writeQuoted(err, argument, false);
  err << " is a second one\n";
}

void sayCannotOpen(std::ostream& err, std::string_view file, std::string_view reason) {
  start(err, file) << "cannot open: " << reason << '\n';
}

void sayReadError(std::ostream& err, std::string_view file, std::string_view reason) {
  start(err, file) << "read error: " << reason << "; the conversion is incomplete\n";
}

void sayWriteError(std::ostream& err, std::string_view reason) {
  start(err) << "write error: " << reason << '\n';
}

void sayFieldTooLong(std::ostream& err, std::string_view file, std::int64_t line,
                     std::size_t limit) {
  start(err, file, line) << "a field is longer than " << limit
                         << " bytes; the conversion stopped there\n";
}

void sayAmbiguousColumns(std::ostream& err, std::string_view file, std::int64_t line, Role role,
                         std::size_t first, std::string_view firstText, std::size_t second,
                         std::string_view secondText) {
  const Excerpt one = excerptOf(firstText);
  const Excerpt other = excerptOf(secondText);
  start(err, file, line) << "two columns could be the " << roleWord(role) << ", " << first + 1
                         << ' ';
  writeQuoted(err, one);
  err << " and " << second + 1 << ' ';
  writeQuoted(err, other);
  err << COLUMNS_HINT << '\n';
}

void sayColumnChoice(std::ostream& err, std::string_view file, std::int64_t line,
                     const Choice& choice, std::string_view takenText, std::string_view otherText) {
  start(err, file, line) << "column " << choice.taken + 1 << ' ';
  writeQuoted(err, excerptOf(takenText));
  switch (choice.reason) {
    case Reason::latestYear:
      err << " taken, of the latest year, over " << choice.other + 1 << ' ';
      writeQuoted(err, excerptOf(otherText));
      break;
    case Reason::squareKilometres:
      err << " taken, in square kilometres, over " << choice.other + 1 << ' ';
      writeQuoted(err, excerptOf(otherText));
      break;
    case Reason::rankOrCode:
      err << " seems a rank or a code beside the name: left out";
      break;
    case Reason::onlyUnknown:
      err << " taken as the name, the one column whose heading names nothing known";
      break;
  }
  err << "; say otherwise with --columns NAME,POPULATION,AREA\n";
}

void sayMissingColumn(std::ostream& err, std::string_view file, std::int64_t line, Role role,
                      bool header, std::size_t fields) {
  start(err, file, line);
  if (header) {
    err << "no column of the header is the " << roleWord(role);
  } else if (role == Role::name) {
    err << "no field of the first row is a name, and no header names the columns";
  } else {
    err << "the first row holds fewer than two numbers, and no header names the columns";
  }
  if (fields < 3) {
    err << "; its " << fields << " fields are too few: say how fields are separated with "
        << "--separator SEP (" << SEPARATOR_VALUES << "); nothing was written\n";
    return;
  }
  err << COLUMNS_HINT << '\n';
}

void sayNoRecords(std::ostream& err, std::string_view file) {
  start(err, file) << "no records: nothing was written\n";
}

void sayEncodingGuessed(std::ostream& err, std::string_view file, Encoding encoding) {
  start(err, file) << "the file is not UTF-8: read as " << encodingName(encoding)
                   << " (Latin-1's letters are the same)\n";
}

void sayBytesReplaced(std::ostream& err, std::string_view file, Encoding encoding,
                      std::int64_t count, std::int64_t line) {
  start(err, file, line) << count << (count == 1 ? " byte sequence is" : " byte sequences are")
                         << " no text in " << encodingName(encoding)
                         << ", each written as U+FFFD\n";
}

void sayChange(std::ostream& err, std::string_view file, Change kind, const Tally& tally) {
  const Wording wording = wordingOf(kind);
  start(err, file, tally.line) << tally.count << ' '
                               << (tally.count == 1 ? wording.one : wording.many) << ' '
                               << wording.what << " (";
  writeQuoted(err, tally.before);
  if (wording.after == Wording::number) {
    err << " -> " << tally.after.text;
  } else if (wording.after == Wording::text) {
    err << " -> ";
    writeQuoted(err, tally.after);
  }
  err << ")\n";
}

}  // namespace density_report::importer
