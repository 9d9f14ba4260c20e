// SPDX-License-Identifier: MIT
// The converter's messages.
#include "messages.h"

#include <cstring>
#include <sstream>
#include <string>

#include "contract.h"
#include "layout.h"
#include "quote.h"

namespace density_report::importer {

namespace {

// Turns what the converter has to tell its user into lines of text on a stream that the caller
// passes. A `Failure` enters at `sayFailure`, which switches on its kind and hands the fields that
// this kind uses to one helper; notices about a choice of column or table, an encoding, or a
// change made to the data each have their own function, called directly. Such messages open with
// one of the `start` overloads and end their own line, while the help and version texts are
// written bare. Nothing is kept between calls, so the functions can be called in whatever order
// the events happen.
constexpr const char* COLUMNS_HINT =
    "; say which with --columns NAME,POPULATION,AREA (column numbers, from 1); nothing was "
    "written";

using density_report::writeQuoted;

// Needs the using-declaration above it: a function of this name in the inner namespace would
// otherwise hide the outer `writeQuoted`, and the calls with three arguments would not compile.
void writeQuoted(std::ostream& out, const Excerpt& excerpt) {
  // Passes on whether the excerpt was shortened, so that the quoting can tell a whole text from
  // the beginning of one.
  writeQuoted(out, excerpt.text, excerpt.cut);
}

// For failures of the command line, where there is no file to name. `run` passes an empty file
// name for these, and the overload with a file would then print an empty place between two colons.
std::ostream& start(std::ostream& err) { return err << IMPORT_PROGRAM_NAME << ": "; }

// Writes the name of the file read: as it is when a terminal shows it so, quoted as file text
// otherwise (an escape sequence in a file's name never reaches the terminal raw).
void writeFileName(std::ostream& err, std::string_view file) {
  // Quotes into a buffer first, because whether the name needs quoting is known only from the
  // length of the result.
  std::ostringstream quoted;
  writeQuoted(quoted, file, false);
  const std::string text = quoted.str();
  // Two bytes more than the name means that only the surrounding quotes were added and nothing was
  // escaped: "data.csv" has 8 bytes and gives 10, so it is written bare. An escape makes the text
  // longer than that, and the quoted form is written instead.
  if (text.size() == file.size() + 2) {
    err << file;
  } else {
    err << text;
  }
}

// Returns the stream, as the other overloads do, so that a caller can go on with << in the same
// statement.
std::ostream& start(std::ostream& err, std::string_view file) {
  start(err);
  writeFileName(err, file);
  return err << ": ";
}

// The line follows the file after a colon without a space, as in "data.csv:12: ", the form that
// compilers use and that many editors can jump to.
std::ostream& start(std::ostream& err, std::string_view file, std::int64_t line) {
  start(err);
  writeFileName(err, file);
  return err << ':' << line << ": ";
}

// The switch has no default, so that a compiler that checks switches over enumerations can point
// out a role added without a word. `Role::other` leaves the switch and shares the final return,
// which the function needs in any case.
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
  // The words are joined as count, `one` or `many`, then `what`, so `what` must read well after
  // both: "1 name held spaces" and "3 names held spaces". Past tense does this; "holds" would not.
  const char* one;
  const char* many;
  const char* what;
  // With `none` the parentheses at the end of the message hold only the text as it was found,
  // which suits rows and lines that were skipped and so have no new form to show.
  enum { none, number, text } after;
};

// Returns how `kind` is said.
constexpr Wording wordingOf(Change kind) {
  // The function and these texts are constexpr because the static_asserts below read the wordings
  // while compiling.
  constexpr const char* rounded =
      "had a decimal part, rounded to a whole number (halves away from 0)";
  constexpr const char* converted =
      "in the unit their column's heading states, converted to people or square kilometres";
  // The limits are spelled out by hand here; a static_assert below requires the text to contain
  // `RECORD_NUMBER_RANGE` exactly, so the two have to change together.
  constexpr const char* outOfRange =
      "had a population or area outside the 32-bit range of -2147483648 to 2147483647, skipped";
  // Each kind of change needs a case here. One without a case would reach the empty wording at the
  // end, and its message would show a count and an example but not what happened.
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
      // The 31 is compared with `NAME_LENGTH` by a static_assert below.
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

// Returns true when `text` holds `number` written in the digits 0-9.
constexpr bool statesNumber(std::string_view text, int number) {
  // Reads each run of digits as a whole, so that 31 is not found inside 310 or 131. In "longer
  // than 31 bytes" the run starts at index 12, the value grows from 3 to 31, and `end` stops at
  // 14, on the space.
  for (std::size_t at = 0; at < text.size(); ++at) {
    int value = 0;
    std::size_t end = at;
    for (; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end) {
      value = value * 10 + (text[end] - '0');
    }
    // `end > at` requires at least one digit; without it a search for 0 would succeed on the first
    // character that is no digit, as `value` starts at 0.
    if (end > at && value == number) {
      return true;
    }
    // Jumps to the end of the run, so that its later digits are not read again as a number of
    // their own: after 31 the 1 is not tried. The loop's increment then steps over the character
    // that ended the run.
    at = end;
  }
  return false;
}

// The wordings that state the data file's contract say what it says.
static_assert(std::string_view(wordingOf(Change::rowOutOfRange).what).find(RECORD_NUMBER_RANGE) !=
                  std::string_view::npos,
              "the wording of a number out of range states the contract's range");
// Looks for the number and not for a fixed phrase, so the sentence can be reworded freely as long
// as it still states the limit in digits.
static_assert(statesNumber(wordingOf(Change::nameShortened).what, NAME_LENGTH),
              "the wording of a shortened name states the name's limit");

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

// `largest` arrives in the failure's `number`, so the limit in the message is the one the failure
// was made with and is not repeated here.
void sayBadColumns(std::ostream& err, std::string_view value, std::size_t largest) {
  start(err) << "--columns ";
  writeQuoted(err, value, false);
  err << " is not three different column numbers from 1 to " << largest
      << ", for the name, the population and the area, as in --columns 2,4,3\n";
}

void sayBadTable(std::ostream& err, std::string_view value) {
  start(err) << "--table ";
  writeQuoted(err, value, false);
  err << " is not a table's number, counted from 1\n";
}

void sayExtraArgument(std::ostream& err, std::string_view argument) {
  start(err) << "one file at a time: ";
  writeQuoted(err, argument, false);
  err << " is a second one\n";
}

void sayCannotOpen(std::ostream& err, std::string_view file, std::string_view reason) {
  start(err, file) << "cannot open: " << reason << '\n';
}

// Takes the reason as text, not as an error number, because `sayFailure` also uses it for an
// encoding without a converter, where the system has no error to describe.
void sayReadError(std::ostream& err, std::string_view file, std::string_view reason) {
  start(err, file) << "read error: " << reason << "; the conversion is incomplete\n";
}

void sayFieldTooLong(std::ostream& err, std::string_view file, std::int64_t line,
                     std::size_t limit) {
  start(err, file, line) << "a field is longer than " << limit
                         << " bytes; the conversion stopped there\n";
}

// `number` and `otherNumber` count columns from 0, while the message and --columns count from 1: 1
// and 3 are shown as columns 2 and 4, which the user can type back as they stand.
void sayAmbiguousColumns(std::ostream& err, std::string_view file, const Failure& failure) {
  const Excerpt one = excerptOf(failure.text);
  const Excerpt other = excerptOf(failure.otherText);
  start(err, file, failure.line) << "two columns could be the " << roleWord(failure.role) << ", "
                                 << failure.number + 1 << ' ';
  writeQuoted(err, one);
  err << " and " << failure.otherNumber + 1 << ' ';
  writeQuoted(err, other);
  err << COLUMNS_HINT << '\n';
}

// Here `number` is how many fields the row has, not the position of a column as in
// `sayAmbiguousColumns`, so it is printed without adding 1.
void sayMissingColumn(std::ostream& err, std::string_view file, const Failure& failure) {
  start(err, file, failure.line);
  // A header is tested for first, as it decides what was searched: headings when there is one,
  // otherwise the values of the first row, where a missing name and missing numbers are said
  // differently.
  if (failure.header) {
    err << "no column of the header is the " << roleWord(failure.role);
  } else if (failure.role == Role::name) {
    err << "no field of the first row is a name, and no header names the columns";
  } else {
    err << "the first row holds fewer than two numbers, and no header names the columns";
  }
  // A name, a population and an area need three fields. A row with fewer was probably split at the
  // wrong character, so choosing columns could not help and --separator is suggested instead,
  // unless `cells` is set.
  if (failure.number < 3 && !failure.cells) {
    err << "; its " << failure.number << " fields are too few: say how fields are separated with "
        << "--separator SEP (" << SEPARATOR_VALUES << "); nothing was written\n";
    // Leaves before `COLUMNS_HINT`, which would give a second, unsuitable piece of advice and say
    // again that nothing was written.
    return;
  }
  err << COLUMNS_HINT << '\n';
}

void sayNoRecords(std::ostream& err, std::string_view file) {
  start(err, file) << "no records: nothing was written\n";
}

// `emptied` comes from `outputIsInput` in main.cpp, which sets it when the file's size is already
// 0. The loss is mentioned only then; otherwise the file still has its content.
void sayOutputIsInput(std::ostream& err, std::string_view file, bool emptied) {
  start(err, file) << "standard output is this file itself";
  if (emptied) {
    err << ", which the shell emptied before the converter ran: its records are lost unless a "
           "copy, such as a .bak file, holds them";
  }
  err << "; nothing was written; convert a file into itself with --in-place FILE\n";
}

// Each phrase follows the file's name and a colon, so "it" and "the file" in them mean the file
// being converted. `ReplaceStep::rename` leaves the switch for the final return.
const char* stepWords(ReplaceStep step) {
  switch (step) {
    case ReplaceStep::makeTemporary:
      return "cannot make a temporary file beside it";
    case ReplaceStep::write:
      return "cannot write the converted file";
    case ReplaceStep::permissions:
      return "cannot give the converted file the file's permissions";
    case ReplaceStep::keepBackup:
      return "cannot keep a copy of it as its .bak";
    case ReplaceStep::rename:
      break;
  }
  return "cannot rename the converted file over it";
}

// Ends by promising that the file is unchanged, so a failure of this kind may be reported only for
// steps that leave the original in place.
void sayNotReplaced(std::ostream& err, std::string_view file, const Failure& failure) {
  start(err, file) << stepWords(failure.step) << ": " << std::strerror(failure.error)
                   << "; the file is as it was\n";
}

// A line of 0 or less means that the problem has no place in the text, and the prefix then names
// the file alone. What `text` holds depends on the problem: a detail of the damage, a limit in MiB
// or in levels, a sheet's name, or the number of the table asked for.
void sayUnreadableDocument(std::ostream& err, std::string_view file, const Failure& failure) {
  (failure.line > 0 ? start(err, file, failure.line) : start(err, file));
  switch (failure.problem) {
    case DocumentProblem::zipNotWorkbook:
      err << "the file is a zip archive, not a workbook";
      break;
    case DocumentProblem::compoundNotWorkbook:
      err << "the file is a compound document (as of an old word processor), not a workbook";
      break;
    case DocumentProblem::damaged:
      err << "the file is damaged or cut short: " << failure.text;
      break;
    case DocumentProblem::encrypted:
      err << "the workbook is protected by a password; save it without one";
      break;
    case DocumentProblem::stringsTooLarge:
      err << "the workbook's strings are larger than " << failure.text
          << " MiB; save the sheet as CSV and convert that";
      break;
    case DocumentProblem::noSheetNamed:
      err << "no sheet is named ";
      writeQuoted(err, failure.text, false);
      break;
    case DocumentProblem::noTableNumbered:
      // `text` is the number that was asked for, not the number of tables found: a request for
      // table 5 gives "fewer than 5 tables".
      err << "the file has fewer than " << failure.text << " tables";
      break;
    case DocumentProblem::noTable:
      err << "the file holds no table";
      break;
    case DocumentProblem::tooDeep:
      err << "the JSON is nested deeper than " << failure.text << " levels";
      break;
    case DocumentProblem::readFailed:
      err << "read error: " << std::strerror(failure.error);
      break;
    case DocumentProblem::spoolFailed:
      err << "a temporary copy of the input could not be made: " << std::strerror(failure.error);
      break;
    case DocumentProblem::none:
      break;
  }
  // Some problems show only after rows have gone out, so the ending depends on `written` and not
  // on the kind of problem. This is why the cases above stop without ending the line.
  err << (failure.written ? "; the conversion is incomplete\n" : "; nothing was written\n");
}

}  // namespace

// The same field means different things for different kinds: `number` is the largest column for
// `badColumns`, a limit in bytes for `fieldTooLong`, a column counted from 0 for
// `columnsAmbiguous` and a count of fields for `columnMissing`. Whoever makes a failure has to
// fill the fields that its case reads here.
void sayFailure(std::ostream& err, std::string_view file, const Failure& failure) {
  switch (failure.kind) {
    case FailureKind::unknownOption:
      sayUnknownOption(err, failure.text);
      break;
    case FailureKind::missingValue:
      sayMissingValue(err, failure.text);
      break;
    case FailureKind::badSeparator:
      sayBadSeparator(err, failure.text);
      break;
    case FailureKind::badColumns:
      sayBadColumns(err, failure.text, failure.number);
      break;
    case FailureKind::badTable:
      sayBadTable(err, failure.text);
      break;
    case FailureKind::extraArgument:
      sayExtraArgument(err, failure.text);
      break;
    case FailureKind::inPlaceWithoutFile:
      start(err) << "--in-place needs a FILE to convert into itself; see --help\n";
      break;
    case FailureKind::inPlaceDocument:
      start(err, file) << "--in-place replaces only a table in text, and this is a workbook, a "
                          "web page or JSON; convert it into a new file, as in > "
                       << DATA_FILE << "; the file is as it was\n";
      break;
    case FailureKind::cannotOpen:
      // Uses the error number stored in the failure, since errno itself may have been changed by
      // other calls between the failure and its message.
      sayCannotOpen(err, file, std::strerror(failure.error));
      break;
    case FailureKind::readError:
      sayReadError(err, file, std::strerror(failure.error));
      break;
    case FailureKind::noConverter:
      sayReadError(err, file, "no converter from its encoding");
      break;
    case FailureKind::fieldTooLong:
      sayFieldTooLong(err, file, failure.line, failure.number);
      break;
    case FailureKind::unreadableDocument:
      sayUnreadableDocument(err, file, failure);
      break;
    case FailureKind::columnsAmbiguous:
      sayAmbiguousColumns(err, file, failure);
      break;
    case FailureKind::columnMissing:
      sayMissingColumn(err, file, failure);
      break;
    case FailureKind::noRecords:
      sayNoRecords(err, file);
      break;
    case FailureKind::outputIsInput:
      sayOutputIsInput(err, file, failure.emptied);
      break;
    case FailureKind::notReplaced:
      sayNotReplaced(err, file, failure);
      break;
  }
}

// Neighbouring string literals are joined by the compiler, so << appears only where a shared
// constant goes in. The program names, the data file's name and the separator values come from
// those constants and follow them when they change.
void writeHelp(std::ostream& out) {
  const std::string_view program = IMPORT_PROGRAM_NAME;
  out << "Usage: " << program
      << " [--separator SEP] [--columns NAME,POPULATION,AREA] [FILE]\n"
         "       "
      << program
      << " [--separator SEP] [--columns N,P,A] --in-place FILE\n"
         "Converts a table of countries (CSV, whitespace-separated text or a Markdown table, in\n"
         "UTF-8, UTF-16 or Windows-1252; a workbook, .xlsx, .ods or .xls; an HTML table; a JSON\n"
         "array of records) read from FILE, or standard input, to "
      << PROGRAM_NAME
      << "'s\n"
         "data file format on standard output: one line \"Name Population Area\" per country.\n"
         "\n"
         "  --separator SEP   the fields are separated by SEP: "
      << SEPARATOR_VALUES
      << "\n"
         "                    (found from the file when not given)\n"
         "  --columns N,P,A   the name, population and area are in the columns N, P and A,\n"
         "                    counted from 1 (found from the header or the first row when not\n"
         "                    given)\n"
         "  --sheet NAME      reads the workbook's sheet NAME (else the first sheet that holds\n"
         "                    a name, a population and an area)\n"
         "  --table N         reads the web page's Nth table, counted from 1 (else the first\n"
         "                    that holds a name, a population and an area)\n"
         "  --in-place        FILE, a table in text, is replaced by its conversion, kept as\n"
         "                    FILE.bak, when the conversion succeeds (status 0 or 2); on failure\n"
         "                    FILE is left as it was\n"
         "  --help            shows this text\n"
         "  --version         shows the version\n"
         "\n"
         "Every change made to a name or a number is said on standard error, with its count and\n"
         "an example. Exit status: 0 every row converted (changes said), 2 rows left out (said),\n"
         "1 nothing converted.\n"
         "\n"
         "Examples: "
      << program << " countries.csv > " << DATA_FILE << " && " << PROGRAM_NAME
      << "\n"
         "          "
      << program << " --in-place " << DATA_FILE << " && " << PROGRAM_NAME << '\n';
}

void writeVersion(std::ostream& out, std::string_view version) {
  out << IMPORT_PROGRAM_NAME << ' ' << version << '\n';
}

// `taken` and `other` count from 0 and are shown from 1. `other` and `otherText` are read only for
// the two reasons that compare columns, so they need no meaningful value for the rest.
void sayColumnChoice(std::ostream& err, std::string_view file, const ColumnChoice& choice) {
  const Choice& chosen = choice.choice;
  start(err, file, choice.line) << "column " << chosen.taken + 1 << ' ';
  writeQuoted(err, excerptOf(choice.takenText));
  switch (chosen.reason) {
    case Reason::latestYear:
      err << " taken, of the latest year, over " << chosen.other + 1 << ' ';
      writeQuoted(err, excerptOf(choice.otherText));
      break;
    case Reason::squareKilometres:
      err << " taken, in square kilometres, over " << chosen.other + 1 << ' ';
      writeQuoted(err, excerptOf(choice.otherText));
      break;
    case Reason::rankOrCode:
      // For this reason `taken` is the column that was left out, not one that was used, so the
      // sentence does not say "taken".
      err << " seems a rank or a code beside the name: left out";
      break;
    case Reason::onlyUnknown:
      err << " taken as the name, the one column whose heading names nothing known";
      break;
  }
  err << "; say otherwise with --columns NAME,POPULATION,AREA\n";
}

void sayTableTaken(std::ostream& err, std::string_view file, std::size_t number,
                   std::string_view name) {
  // An empty name marks a table, which is known only by its number; a name marks a workbook's
  // sheet. The choice also decides which option is suggested at the end. `number` is printed as it
  // comes, so it must already count from 1.
  const bool sheet = !name.empty();
  start(err, file) << (sheet ? "sheet " : "table ") << number;
  if (sheet) {
    err << ' ';
    writeQuoted(err, excerptOf(name));
  }
  err << " converted, the first with a name, a population and an area; "
      << (sheet ? "--sheet NAME" : "--table N") << " converts another\n";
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

// Gives no line, because the count covers rows from all over the file. The verb and both pronouns
// follow the count: one row "was" left out and "it" is to be mended, two "were" and "them".
void sayRowsLeftOut(std::ostream& err, std::string_view file, std::int64_t count) {
  start(err, file) << count << (count == 1 ? " row was" : " rows were")
                   << " left out, as said above: a row is kept when it has a name, a population "
                      "and an area, numbers within "
                   << RECORD_NUMBER_RANGE << "; mend " << (count == 1 ? "it" : "them")
                   << " in the file and convert it again to keep " << (count == 1 ? "it" : "them")
                   << '\n';
}

// Writes one line for a whole kind of change, however often it happened: the count, the words from
// `wordingOf`, and a single example. Three numbers with separators give "3 numbers had thousands
// separators, removed", then the example in parentheses.
void sayChange(std::ostream& err, std::string_view file, Change kind, const Tally& tally) {
  const Wording wording = wordingOf(kind);
  start(err, file, tally.line) << tally.count << ' '
                               << (tally.count == 1 ? wording.one : wording.many) << ' '
                               << wording.what << " (";
  writeQuoted(err, tally.before);
  // A number's new form is written bare, as it consists of plain characters; a name's new form is
  // quoted like the original, so that its ends can be seen.
  if (wording.after == Wording::number) {
    err << " -> " << tally.after.text;
  } else if (wording.after == Wording::text) {
    err << " -> ";
    writeQuoted(err, tally.after);
  }
  err << ")\n";
}

}  // namespace density_report::importer
