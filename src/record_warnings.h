// SPDX-License-Identifier: MIT
// The facts of a record as it is read, what the records so far show of the file, and the
// warnings of a record that is read and kept.
#ifndef DENSITY_REPORT_RECORD_WARNINGS_H_
#define DENSITY_REPORT_RECORD_WARNINGS_H_

#include <cstdint>

#include "field.h"
#include "file_start.h"
#include "warning.h"

namespace density_report {

// The facts that a record's warnings need, gathered while it is read, so that the warnings can
// be made in the order of the text they quote once the record is complete.
struct RecordReading {
  std::int64_t line = 0;  // where the record begins
  NameField name{};
  NumberField population{};
  NumberField area{};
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

// Returns the name as a warning quotes it: every byte kept of it, a NUL too, cut when it was
// shortened, so that a warning shows what the report cuts at a NUL.
Quote quoteName(const NameField& name);

// Adds the warning of a number glued to more text in `field` of the record, if it is.
void warnOfGlue(Warnings& warnings, const RecordReading& reading, Field field);

// Adds the warnings of a record that is kept, in the order of the text they quote: of its name
// (a number, shortened, not UTF-8, holding hidden characters), of what it seems to hide (a name
// that begins with '#', a name that is a number on the line of the record before it, and once a
// file a name in quotes), and of its numbers (glued to more text, negative, an area of 0).
// Requires: `file` does not count the record yet.
void warnOfKeptRecord(Warnings& warnings, const RecordReading& reading, FileSoFar& file);

}  // namespace density_report

#endif  // DENSITY_REPORT_RECORD_WARNINGS_H_
