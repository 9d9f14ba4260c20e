// SPDX-License-Identifier: MIT
// Warnings about the data file: how each line starts, and file text quoted so that a terminal
// shows it as it is.
#ifndef DENSITY_REPORT_WARNING_H_
#define DENSITY_REPORT_WARNING_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

// Writes "density-report: lab1data1.txt:LINE: " to `out` and returns `out`.
std::ostream& startWarning(std::ostream& out, std::int64_t line);

// Writes "density-report: lab1data1.txt: ", for what concerns the file as a whole, and returns
// `out`.
std::ostream& startWarning(std::ostream& out);

// Writes `text` in double quotes. Well-formed UTF-8 characters are written as they are, except
// the C1 controls and the invisible characters that change how a line reads (zero-width
// spaces and joiners, direction marks, embeddings, overrides and isolates, and the byte-order
// mark); those, every other byte that is not printable ASCII, and each byte of a malformed
// sequence are written as \xHH, and a quote, a backslash, a tab, a line feed and a return as
// \", \\, \t, \n and \r. When `cut` (more text followed), an incomplete character at the end is
// left out and "..." follows the closing quote. What is written is printable ASCII and UTF-8.
void writeQuoted(std::ostream& out, std::string_view text, bool cut);

// Returns where text cut after `length` bytes ends so as not to split a UTF-8 character. Going
// back from the end over at most three continuation bytes (10xxxxxx), if the byte reached is a
// lead byte (11xxxxxx) whose announced length (two for 110xxxxx, three for 1110xxxx, four from
// 11110xxx on) runs past `length`, the text ends before that lead byte; otherwise at `length`.
// So an incomplete last character goes whole, and continuation bytes without a lead stay.
// Requires: `text` has `length` bytes.
std::size_t utf8Boundary(const char* text, std::size_t length);

#endif  // DENSITY_REPORT_WARNING_H_
