// SPDX-License-Identifier: MIT
// The catalogue of warnings: for each kind, where its line starts, its text and its fix, and the
// one place that writes a warning's line from its value.
#ifndef DENSITY_REPORT_CATALOGUE_H_
#define DENSITY_REPORT_CATALOGUE_H_

#include <ostream>
#include <string>

#include "warning.h"

namespace density_report {

// How a warning's line starts: "density-report: " for the command line, then "lab1data1.txt: "
// for the file as a whole, or "lab1data1.txt:LINE: " for a line of it.
enum class Scope { program, file, line };

// One kind's entry. Its text and fix are written as they are but for these marks:
//   %q0 %q1   text 0 or 1 of the warning, quoted (see writeQuoted)
//   %s0       text 0 as one word for the shell, safe to show on a terminal (see writeShellWord)
//   %n0-%n3   fact 0 to 3 in decimal
//   %u0       fact 0 as a code point, U+XXXX
//   %p0 %p1   fact 0 or 1 as a code point as perl reads it, \x{XX}
//   %g1       fact 1 as what a number holds after its digits (see Glue): "a decimal part"
//   %[A|B]0   A when fact 0 is 1, else B
//   %f        the warning's field, population or area
//   %d        the warning's detail
//   %e        the warning's effect on the reading, and where else its mistake is
//   %a        the effect of a record that was read: the stop at it, if any, and where else
//   %c        the converter's fix: the data file converted in place
//   %D %N     the data file's name, and the name of a file written anew beside it
//   %P %C     the program's name, and the converter's
//   %R %M     the range a number must be in, and the most records the list holds
struct Entry {
  WarningKind kind;
  Scope scope;
  const char* text;
  const char* fix;  // nullptr when there is none
};

// Returns the entry of `kind`.
const Entry& entryOf(WarningKind kind);

// Writes `text` as one word that a POSIX shell reads back as `text` and that a terminal shows
// as it is: as it is when it holds only letters, digits and "_./+,:@%=-" (and does not begin with
// "-"); in single quotes, each "'" as '\'', when it is well-formed UTF-8 without hidden
// characters (see isHidden); otherwise as $'...', with each byte of what may not be shown as
// \xHH and "'" and "\" as \' and \\.
void writeShellWord(std::ostream& out, std::string_view text);

// Writes the whole line of `warning`: its start, its text, "; fix: " and its fix, a line feed.
void writeWarning(std::ostream& out, const Warning& warning);

// Writes the lines of `warnings`, in order.
void writeWarnings(std::ostream& out, const Warnings& warnings);

// Adds the lines of `warnings` to the end of `text`, as writeWarnings writes them. Throws
// std::bad_alloc when `text` cannot grow.
void appendWarnings(std::string& text, const Warnings& warnings);

}  // namespace density_report

#endif  // DENSITY_REPORT_CATALOGUE_H_
