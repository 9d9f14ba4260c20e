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

#include "program.h"
#include "utf8.h"

namespace density_report {

// The number fields of a record.
enum class Field { population, area };

// File text to quote, and whether more of it followed.
struct Quote {
  std::string_view text;
  bool cut;
};

// Writes `text` in double quotes, then "..." when `cut`. Well-formed UTF-8 characters are
// written as they are, except the hidden ones (see isHidden); those, and each byte that is no
// part of a well-formed character, are written as \xHH, and a quote, a backslash, a tab, a line
// feed and a return as \", \\, \t, \n and \r.
// What is written is printable ASCII and well-formed UTF-8, at most four bytes a byte of `text`
// and five more.
void writeQuoted(std::ostream& out, std::string_view text, bool cut);

// A name that is a whole number: the fields seem out of step.
void warnNameIsNumber(std::ostream& out, std::int64_t line, Quote name);

// A name longer than `limit` bytes, kept as `name`.
void warnNameShortened(std::ostream& out, std::int64_t line, int limit, std::string_view name);

// A number directly followed by more text, `word` being the whole word; read as `value`.
void warnNumberGlued(std::ostream& out, std::int64_t line, Field field, Quote word,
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

// Each warning below says why reading stopped, after `count` records, at the record that begins
// on `line`; the first ones name what seems to be the cause.

// The record's `name` holds a comma or a semicolon: the fields seem separated by them.
void warnSeparators(std::ostream& out, std::int64_t line, Quote name, int count);

// The record's `name` begins with '#': the line seems to be a comment.
void warnCommentLine(std::ostream& out, std::int64_t line, Quote name, int count);

// The record's name seems to hold spaces; `joined` is its words joined by '_'.
void warnSpacesInName(std::ostream& out, std::int64_t line, Quote joined, int count);

// The first record, named `name`, stands on a line that holds no number: a header line.
void warnHeaderLine(std::ostream& out, std::int64_t line, Quote name, int count);

// The record began on the line where the one before it ended: `word` is a fourth field.
void warnFieldTooMany(std::ostream& out, std::int64_t line, Quote word, int count);

// `field`, whose `word` holds no leading whole number, is not a number.
void warnNotANumber(std::ostream& out, std::int64_t line, Field field, Quote word, int count);

// `field`, whose `word` starts with a whole number, does not fit in 32 bits.
void warnOutOfRange(std::ostream& out, std::int64_t line, Field field, Quote word, int count);

// The input ended before `field` of the record named `name`.
void warnInputEnds(std::ostream& out, std::int64_t line, Field field, Quote name, int count);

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

// An argument DEBUG that is not the last one was ignored.
void warnDebugNotLast(std::ostream& out);

}  // namespace density_report

#endif  // DENSITY_REPORT_WARNING_H_
