// SPDX-License-Identifier: MIT
// Warnings about the data file and the command line. Each kind of warning is one function that
// writes one whole line, "density-report: lab1data1.txt:LINE: message" (without LINE for the file
// as a whole, and without the file for an argument), from the facts it is given. File text and
// arguments in a warning are quoted so that a terminal shows them as they are.
#ifndef DENSITY_REPORT_WARNING_H_
#define DENSITY_REPORT_WARNING_H_

#include <cstdint>
#include <ostream>
#include <string_view>

#include "contract.h"
#include "quote.h"
#include "utf8.h"

namespace density_report {

// The number fields of a record.
enum class Field { population, area };

// File text to quote, and whether more of it followed.
struct Quote {
  std::string_view text;
  bool cut;
};

// A name that is a whole number: the fields seem out of step.
void warnNameIsNumber(std::ostream& out, std::int64_t line, Quote name);

// A name longer than `limit` bytes, kept as `name`.
void warnNameShortened(std::ostream& out, std::int64_t line, int limit, std::string_view name);

// A number directly followed by more text, `word` being the whole word; read as `value`.
void warnNumberGlued(std::ostream& out, std::int64_t line, Field field, Quote word,
                     std::int32_t value);

// A number whose digits are grouped by separators, `word` being the whole word; read as `value`.
void warnNumberGrouped(std::ostream& out, std::int64_t line, Field field, Quote word,
                       std::int32_t value);

// A population below 0, `value`, used as it is.
void warnNegativePopulation(std::ostream& out, std::int64_t line, std::int32_t value);

// An area below 0, `value`: the density is shown as 0 and the area counts in the total.
void warnNegativeArea(std::ostream& out, std::int64_t line, std::int32_t value);

// An area of 0 for a `population` above 0: the density is shown as 0, the population counts in
// the total.
void warnZeroArea(std::ostream& out, std::int64_t line, std::int32_t population);

// A name that is not well-formed UTF-8: the file may be in another encoding.
void warnNotUtf8(std::ostream& out, std::int64_t line, Quote name);

// A name that holds control bytes or invisible characters, which a terminal is shown as '?'.
void warnHiddenInName(std::ostream& out, std::int64_t line, Quote name);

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

// Each warning below is about a mistake on `line`: what the mistake is, quoting `word` or the
// line's words, what it did (`effect`), and the one mend for every line of it.

// Fields separated by commas or semicolons, each line one word.
void warnSeparators(std::ostream& out, std::int64_t line, Quote word, const Effect& effect);

// CSV with quoted fields, or with spaces in names.
void warnQuotedFields(std::ostream& out, std::int64_t line, Quote words, const Effect& effect);

// A row of a Markdown table.
void warnMarkdown(std::ostream& out, std::int64_t line, Quote words, const Effect& effect);

// Lines without numbers before the first record, the last of them on line `through`.
void warnHeaderLine(std::ostream& out, std::int64_t line, Quote words, std::int64_t through,
                    const Effect& effect);

// A header naming the columns of name, population and area as `columns` (1-based), in another
// order; the header lines end on line `through`.
void warnHeaderOrder(std::ostream& out, std::int64_t line, Quote words, const int columns[3],
                     std::int64_t through, const Effect& effect);

// A word that begins with '#', which begins no comment here.
void warnComment(std::ostream& out, std::int64_t line, Quote word, const Effect& effect);

// A name in quotes.
void warnQuotes(std::ostream& out, std::int64_t line, Quote word, const Effect& effect);

// Digits of the script whose zero is `zero`.
void warnOtherDigits(std::ostream& out, std::int64_t line, Quote word, char32_t zero,
                     const Effect& effect);

// The minus sign `code`, which is not '-'.
void warnOtherMinus(std::ostream& out, std::int64_t line, Quote word, char32_t code,
                    const Effect& effect);

// The space `code`, which is not whitespace here: between digits when `inNumber`, else between
// fields.
void warnOtherSpace(std::ostream& out, std::int64_t line, Quote word, char32_t code, bool inNumber,
                    const Effect& effect);

// Numbers written in groups of digits split by spaces.
void warnGroupedDigits(std::ostream& out, std::int64_t line, Quote words, const Effect& effect);

// Four fields, the first, `word`, a rank or a code.
void warnRankOrCode(std::ostream& out, std::int64_t line, Quote word, const Effect& effect);

// A name with spaces, `spaced`; `joined` is its words joined by '_', longer than the name field
// holds when `tooLong`.
void warnSpacesInName(std::ostream& out, std::int64_t line, Quote spaced, Quote joined,
                      bool tooLong, const Effect& effect);

// `word` is a fourth field after a record.
void warnFieldTooMany(std::ostream& out, std::int64_t line, Quote word, const Effect& effect);

// The line ends after the population of the record named `name`.
void warnAreaMissing(std::ostream& out, std::int64_t line, Quote name, const Effect& effect);

// The line begins with the number `word`: the name is missing.
void warnNameMissing(std::ostream& out, std::int64_t line, Quote word, const Effect& effect);

// `field`, whose `word` starts with a whole number, does not fit in 32 bits.
void warnOutOfRange(std::ostream& out, std::int64_t line, Field field, Quote word,
                    const Effect& effect);

// `field`, whose `word` holds no leading whole number, is not a number.
void warnNotANumber(std::ostream& out, std::int64_t line, Field field, Quote word,
                    const Effect& effect);

// The input ended before `field` of the record named `name`.
void warnInputEnds(std::ostream& out, std::int64_t line, Field field, Quote name,
                   const Effect& effect);

// `word`, which begins the record, is the rest of a number glued to more text before it.
void warnRestOfNumber(std::ostream& out, std::int64_t line, Quote word, const Effect& effect);

// A line after the stop, `words`, that is no record and shows none of the mistakes above.
void warnNotARecord(std::ostream& out, std::int64_t line, Quote words, const Effect& effect);

// What the file is when it is no text table.
enum class Format { zip, gzip, pdf, office, rtf, html, json };

// The file is in `format`, and no record was read.
void warnFormat(std::ostream& out, Format format);

// The line `line`, after the stop, holds control bytes: the file holds binary data.
void warnBinaryData(std::ostream& out, std::int64_t line);

// `lines` lines after the stop look like records, and were not read.
void warnRecordsNotRead(std::ostream& out, int lines);

// The look after the stop ended at `line`, after `bytes` bytes, before the end of the file.
void warnLookEnded(std::ostream& out, std::int64_t line, std::int64_t bytes);

// The file holds more records, from `line` on, than the `capacity` that were read.
void warnTooManyRecords(std::ostream& out, std::int64_t line, int capacity);

// Reading the file failed for `reason`.
void warnReadError(std::ostream& out, std::string_view reason);

// The file holds no record at all.
void warnNoRecords(std::ostream& out);

// The file is UTF-16 text in the byte `order`, and was not read.
// Requires: order is not Utf16::none.
void warnUtf16(std::ostream& out, Utf16 order);

// The command-line `argument` was ignored: the data file is always the same.
void warnArgumentIgnored(std::ostream& out, std::string_view argument);

// The option `option` was ignored: there are no options; says the program's `version`.
void warnOptionIgnored(std::ostream& out, std::string_view option, std::string_view version);

// The argument `argument`, DEBUG in another case, was ignored.
void warnDebugCase(std::ostream& out, std::string_view argument);

// The data file could not be opened, for `reason`.
void warnOpenFailure(std::ostream& out, std::string_view reason);

// A file named `name`, near the data file's name, is in the current directory; `compressed`
// when it is the data file compressed with gzip.
void warnNearName(std::ostream& out, std::string_view name, bool compressed);

// The record named `name`, a number, begins on the line where the one before it ended: the line's
// numbers seem written in groups of digits.
void warnDigitsInGroups(std::ostream& out, std::int64_t line, Quote name);

// The record named `name` is kept with the quotes around its name. Said once a file.
void warnQuotedName(std::ostream& out, std::int64_t line, Quote name);

// The record named `name` seems commented out: it is kept with the '#' in its name.
void warnCommentedRecord(std::ostream& out, std::int64_t line, Quote name);

// An argument DEBUG that is not the last one was ignored.
void warnDebugNotLast(std::ostream& out);

}  // namespace density_report

#endif  // DENSITY_REPORT_WARNING_H_
