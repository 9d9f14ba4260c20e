// SPDX-License-Identifier: MIT
// The diagnosis of a record that stops the reading: what the records so far show of the file,
// what most likely made the record unreadable, and the warnings that say so.
#ifndef DENSITY_REPORT_DIAGNOSIS_H_
#define DENSITY_REPORT_DIAGNOSIS_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "field.h"
#include "input.h"
#include "warning.h"

namespace density_report {

// The facts that a record's warnings need, gathered while it is read, so that the warnings can
// be written in the order of the text they quote once the record is complete.
struct RecordReading {
  std::int64_t line = 0;  // where the record begins
  NameField name{};
  NumberField population{};
  NumberField area{};
};

// Bytes of the file's start that are kept to tell its format.
constexpr int FILE_START_SIZE = 16;

// The first bytes of the file, a partial byte-order mark included.
struct FileStart {
  char bytes[FILE_START_SIZE] = {};
  int length = 0;
};

// What the records read so far show of the file, and what has been said of it once.
struct FileSoFar {
  int count = 0;              // records read
  std::int64_t lastEnd = 0;   // the line on which the last of them ended
  bool ownLines = true;       // each of them began a line of its own
  bool lastGlued = false;     // the last of them had a number glued to more text
  bool quotesWarned = false;  // a name in quotes was warned of
  FileStart start{};
};

// Bytes looked at after a stop, at most: the look ends at the first line end past them.
constexpr std::int64_t LOOK_BYTES = 1 << 20;

// Returns the bytes at hand from the cursor on (see peekBuffered), the bytes of a partial
// byte-order mark that it holds included, without moving past them.
std::string headOf(Cursor& cursor);

// Returns the first bytes of `head`, as many as a FileStart keeps.
FileStart startOf(std::string_view head);

// Returns the bytes that `start` holds.
std::string_view textOf(const FileStart& start);

// Returns the name as a warning quotes it: as the report writes it, cut when it was shortened.
Quote quoteName(const NameField& name);

// Adds the warning of a number glued to more text in `field` of the record, if it is.
void warnOfGlue(Warnings& warnings, const RecordReading& reading, Field field);

// Adds the warning of what a record that is kept seems to hide: a name that begins with '#', a name
// that is a number on the line of the record before it, and (once a file) a name in quotes.
// Requires: `file` does not count the record yet.
void warnOfKeptRecord(Warnings& warnings, const RecordReading& reading, FileSoFar& file);

// Adds the warnings about a record that stops the reading: those about the text it quotes,
// then what seems to be the cause. Then looks at the rest of the file line by line, up to
// LOOK_BYTES bytes, and says each mistake found there once, with its lines, and how many lines
// look like records. Moves the cursor past what it looks at.
void warnOfStop(Cursor& cursor, Warnings& warnings, const RecordReading& reading,
                const FileSoFar& file);

}  // namespace density_report

#endif  // DENSITY_REPORT_DIAGNOSIS_H_
