// SPDX-License-Identifier: MIT
// The stop policy: what a record that stops the reading most likely shows, which warnings say
// so, and the look at the rest of the file after it.
#ifndef DENSITY_REPORT_STOP_H_
#define DENSITY_REPORT_STOP_H_

#include "input.h"
#include "record_warnings.h"
#include "warning.h"

namespace density_report {

// Adds the warnings about a record that stops the reading: those about the text it quotes,
// then what seems to be the cause. Then looks at the rest of the file line by line, up to
// LOOK_BYTES bytes, and says each mistake found there once, with its lines, and how many lines
// look like records. Moves the cursor past what it looks at.
void warnOfStop(Cursor& cursor, Warnings& warnings, const RecordReading& reading,
                const FileSoFar& file);

}  // namespace density_report

#endif  // DENSITY_REPORT_STOP_H_
