// SPDX-License-Identifier: MIT
// File text quoted for a terminal: what a message shows of a name, a line or a file's name.
#ifndef DENSITY_REPORT_QUOTE_H_
#define DENSITY_REPORT_QUOTE_H_

#include <ostream>
#include <string>
#include <string_view>

namespace density_report {

// Writes `text` in double quotes, then "..." when `cut`. Well-formed UTF-8 characters are
// written as they are, except the hidden ones (see isHidden); those, and each byte that is no
// part of a well-formed character, are written as \xHH, and a quote, a backslash, a tab, a line
// feed and a return as \", \\, \t, \n and \r.
// What is written is printable ASCII and well-formed UTF-8, at most four bytes a byte of `text`
// and five more.
void writeQuoted(std::ostream& out, std::string_view text, bool cut);

// Adds `text` to the end of `quoted` as writeQuoted writes it. Throws std::bad_alloc when
// `quoted` cannot grow.
void appendQuoted(std::string& quoted, std::string_view text, bool cut);

}  // namespace density_report

#endif  // DENSITY_REPORT_QUOTE_H_
