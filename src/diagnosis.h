// SPDX-License-Identifier: MIT
// The diagnosis of a record that stops the reading: what the records so far show of the file,
// what most likely made the record unreadable, and the warnings that say so.
#ifndef DENSITY_REPORT_DIAGNOSIS_H_
#define DENSITY_REPORT_DIAGNOSIS_H_

#include <cstdint>
#include <ostream>

#include "field.h"
#include "input.h"
#include "warning.h"

namespace density_report {

// The facts that a record's warnings need, gathered while it is read, so that the warnings can
// be written in the order of the text they quote once the record is complete.
struct RecordReading {
  std::int64_t line;  // where the record begins
  NameField name;
  NumberField population;
  NumberField area;
};

// What the records read so far show of the file, and what has been said of it once.
struct FileSoFar {
  int count;             // records read
  std::int64_t lastEnd;  // the line on which the last of them ended
  bool ownLines;         // each of them began a line of its own
  bool lastGlued;        // the last of them had a number glued to more text
  bool encodingWarned;   // a name that is not UTF-8 was warned of
};

// Returns the name as a warning quotes it: as the report writes it, cut when it was shortened.
Quote quoteName(const NameField& name);

// Warns of a number glued to more text in `field` of the record, if it is.
void warnOfGlue(std::ostream& warnings, const RecordReading& reading, Field field);

// Writes the warnings about a record that stops the reading, in the order of the text they
// quote, the last one naming what seems to be the cause; moves the cursor past what it looks at.
void warnOfStop(Cursor& cursor, std::ostream& warnings, const RecordReading& reading,
                const FileSoFar& file);

}  // namespace density_report

#endif  // DENSITY_REPORT_DIAGNOSIS_H_
