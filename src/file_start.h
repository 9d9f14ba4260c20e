// SPDX-License-Identifier: MIT
// What the first bytes of the data file tell: the format of a file that is no text table.
#ifndef DENSITY_REPORT_FILE_START_H_
#define DENSITY_REPORT_FILE_START_H_

#include <string>
#include <string_view>

#include "input.h"
#include "warning.h"

namespace density_report {

// Bytes of the file's start that are kept to tell its format.
constexpr int FILE_START_SIZE = 16;

// The first bytes of the file, a partial byte-order mark included.
struct FileStart {
  char bytes[FILE_START_SIZE] = {};
  int length = 0;
};

// Returns the bytes at hand from the cursor on (see peekBuffered), the bytes of a partial
// byte-order mark that it holds included, without moving past them.
std::string headOf(Cursor& cursor);

// Returns the first bytes of `head`, as many as a FileStart keeps.
FileStart startOf(std::string_view head);

// Returns the bytes that `start` holds.
std::string_view textOf(const FileStart& start);

// Returns true, setting `format` to the warning that names it, when the file's first bytes,
// after any whitespace, show a format that is no text table; false otherwise.
bool findFormat(const FileStart& start, WarningKind& format);

}  // namespace density_report

#endif  // DENSITY_REPORT_FILE_START_H_
