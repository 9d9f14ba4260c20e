// SPDX-License-Identifier: MIT
// Warnings about the data file. Each kind of warning is one function that writes one whole line,
// "density-report: lab1data1.txt:LINE: message" (or without LINE, for the file as a whole), from
// the facts it is given. File text in a warning is quoted so that a terminal shows it as it is.
#ifndef DENSITY_REPORT_WARNING_H_
#define DENSITY_REPORT_WARNING_H_

#include <cstdint>
#include <ostream>
#include <string_view>

// The program's name, as it introduces its messages on standard error.
constexpr const char* PROGRAM_NAME = "density-report";

// The data file, looked up in the current working directory.
constexpr const char* DATA_FILE = "lab1data1.txt";

// The number fields of a record.
enum class Field { population, area };

// File text to quote, and whether more of it followed.
struct Quote {
  std::string_view text;
  bool cut;
};

// Writes `text` in double quotes, then "..." when `cut`. Well-formed UTF-8 characters are
// written as they are, except the invisible ones (see isInvisible); those, every other byte that
// is not printable ASCII, and each byte that is no part of a well-formed character are written
// as \xHH, and a quote, a backslash, a tab, a line feed and a return as \", \\, \t, \n and \r.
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

// Reading stopped at `field`, whose `word` is no whole number in the 32-bit range, after `count`
// records.
void warnNotANumber(std::ostream& out, std::int64_t line, Field field, Quote word, int count);

// Reading stopped because the input ended before `field` of the record named `name`, after
// `count` records.
void warnInputEnds(std::ostream& out, std::int64_t line, Field field, Quote name, int count);

// The file holds more records, from `line` on, than the `kept` that were read.
void warnTooManyRecords(std::ostream& out, std::int64_t line, int kept);

// Reading the file failed for `reason`.
void warnReadError(std::ostream& out, std::string_view reason);

#endif  // DENSITY_REPORT_WARNING_H_
