// SPDX-License-Identifier: MIT
// Warnings as values: what kind of warning, about which line, quoting which file text and
// stating which facts. The code that takes a decision makes the value; the catalogue
// (catalogue.h) alone turns it into its line of text.
#ifndef DENSITY_REPORT_WARNING_H_
#define DENSITY_REPORT_WARNING_H_

#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "contract.h"
#include "quote.h"

namespace density_report {

// The number fields of a record.
enum class Field { population, area };

// File text to quote, and whether more of it followed.
struct Quote {
  std::string_view text;
  bool cut;
};

// Lines that show the same mistake as the one a warning quotes.
constexpr int LINES_LISTED = 5;
struct Sightings {
  int more = 0;                           // further lines of the mistake
  std::int64_t lines[LINES_LISTED] = {};  // the first of them
};

// What the line of a mistake did to the reading: it stopped the reading after `count` records,
// or (`stopped` false) it came after the stop and was not read; and where else it is.
struct Effect {
  bool stopped = false;
  int count = 0;
  Sightings same{};
};

// Every kind of warning. The comment of each names what its value holds: the quoted texts
// (text 0, text 1), the facts (fact 0 to fact 3), the field, the detail and the effect; a kind
// with an effect is about a mistake that stopped the reading or that the look after it found.
enum class WarningKind {
  // A record that is read.
  nameIsNumber,        // text 0 the name, a whole number: the fields seem out of step
  nameShortened,       // text 0 the name as kept; fact 0 the most bytes a name has
  numberGlued,         // field; text 0 its word, a number glued to more text; fact 0 its value
  numberGrouped,       // field; text 0 its word, digits grouped by separators; fact 0 its value
  negativePopulation,  // fact 0 the population
  negativeArea,        // fact 0 the area
  zeroArea,            // fact 0 the population above 0 of an area of 0
  notUtf8,             // text 0 the name, not well-formed UTF-8
  hiddenInName,        // text 0 the name, holding control bytes or invisible characters
  commentedRecord,     // text 0 the name, beginning with '#'
  digitsInGroups,      // text 0 the name, a number on the line of the record before it
  quotedName,          // text 0 the name, in quotes; said once a file
  // A mistake on the stopping line or on a line after it; each has an effect.
  separators,         // text 0 the word, holding commas or semicolons
  quotedFields,       // text 0 the line, CSV with quoted fields or spaces in names
  markdown,           // text 0 the line, a row of a Markdown table
  headerLine,         // text 0 the line; fact 0 the last line of the header
  headerOrder,        // text 0 the line; facts 0-2 the columns of name, population, area;
                      // fact 3 the last line of the header
  comment,            // text 0 the word that begins with '#'
  quotes,             // text 0 the name in quotes
  otherDigits,        // text 0 the word; facts 0 and 1 the script's zero and nine
  otherMinus,         // text 0 the word; fact 0 the minus sign
  otherSpace,         // text 0 the word; fact 0 the space, between fields
  spaceInNumber,      // text 0 the word; fact 0 the space, between digits
  groupedDigits,      // text 0 the line, numbers in groups of digits split by spaces
  rankOrCode,         // text 0 the first of four fields
  spacedName,         // text 0 the name with its spaces
  spacedNameTooLong,  // as spacedName; text 1 the name joined by '_'; fact 0 the most bytes
  fieldTooMany,       // text 0 the fourth field
  areaMissing,        // text 0 the name of a record without its area
  nameMissing,        // text 0 the number that begins the line
  outOfRange,         // field; text 0 its word, a number past 32 bits
  gluedInLine,        // field; text 0 its word, a number with more text after its digits
  notANumber,         // field; text 0 its word
  inputEnds,          // field, which the input ended before; text 0 the record's name
  restOfNumber,       // text 0 the word, the rest of a number glued to more text
  notARecord,         // text 0 the line, showing no mistake above
  // The file as a whole, and what the look after a stop found.
  zipFile,         // the file is a zip archive; no record was read
  gzipFile,        // the file is compressed with gzip
  pdfFile,         // a PDF document
  officeFile,      // an Office document of the old binary kind
  rtfFile,         // an RTF document
  htmlFile,        // an HTML or XML page
  jsonFile,        // JSON data
  bzip2File,       // compressed with bzip2
  xzFile,          // compressed with xz
  zstdFile,        // compressed with zstd
  sevenZipFile,    // a 7z archive
  binaryData,      // the line holds control bytes: the rest was not looked at
  binaryStop,      // the stopping line holds control bytes; has an effect
  endlessWord,     // text 0 the start of a word longer than fact 0 bytes; has an effect
  recordsNotRead,  // fact 0 the lines after the stop that look like records
  lookEnded,       // fact 0 the bytes the look after a stop ends after
  tooManyRecords,  // fact 0 the records that were read, all the list holds
  readError,       // detail the reason
  noRecords,       // the file holds no record
  utf16,           // detail the encoding, UTF-16LE or UTF-16BE
  openFailure,     // detail the reason the data file could not be opened
  nearName,        // text 0 a file of a near name, in the current directory
  nearNameGzip,    // text 0 the data file compressed with gzip, in the current directory
  // The command line.
  argumentIgnored,  // text 0 the argument
  optionIgnored,    // text 0 the option; detail the program's version
  debugCase,        // text 0 the argument, DEBUG in another case
  debugNotLast,     // an argument DEBUG before the last
};

// Number of kinds in WarningKind.
constexpr int WARNING_KINDS = static_cast<int>(WarningKind::debugNotLast) + 1;

// File text that a warning quotes, held by the warning.
struct QuotedText {
  std::string text;
  bool cut = false;  // more of it followed
};

// Facts a warning can state.
constexpr int WARNING_FACTS = 4;

// One warning, as the code that decided it made it.
struct Warning {
  WarningKind kind = WarningKind::noRecords;
  std::int64_t line = 0;  // the line it is about; 0 for the file as a whole or the command line
  Field field = Field::population;
  std::array<QuotedText, 2> texts{};
  std::int64_t facts[WARNING_FACTS] = {};
  std::string detail;  // a reason or a version, text of the system or the program
  Effect effect{};
};

// The warnings of a run, in the order in which they are written.
using Warnings = std::vector<Warning>;

// Returns a warning of `kind` about `line` that quotes `texts` and states `facts`, in order;
// the rest of its members are left as they start.
// Requires: at most two texts and WARNING_FACTS facts.
Warning makeWarning(WarningKind kind, std::int64_t line = 0,
                    std::initializer_list<Quote> texts = {},
                    std::initializer_list<std::int64_t> facts = {});

}  // namespace density_report

#endif  // DENSITY_REPORT_WARNING_H_
