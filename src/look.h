// SPDX-License-Identifier: MIT
// The bounded look at the rest of the file after a stop: its lines, each counted as a record or
// as the mistake it shows, up to a budget of bytes.
#ifndef DENSITY_REPORT_LOOK_H_
#define DENSITY_REPORT_LOOK_H_

#include <cstdint>

#include "input.h"
#include "mistake.h"
#include "warning.h"

namespace density_report {

// Bytes looked at after a stop, at most: the look ends at the first line end past them.
constexpr std::int64_t LOOK_BYTES = 1 << 20;

// The lines of one mistake, in file order.
struct MistakeLines {
  int lines = 0;
  std::int64_t listed[LINES_LISTED + 1] = {};  // the first few, the quoted one included
  std::int64_t last = 0;
  LineWords first{};  // the line quoted
  Finding finding{};
};

// What the look at the file, from the stopping line on, has found.
struct Look {
  MistakeLines mistakes[MISTAKE_KINDS] = {};
  int records = 0;            // lines that look like records
  bool beforeRecords = true;  // no line so far looks like a record
  bool onlyHeaders = true;    // every line so far that is not blank is a header's
  std::int64_t endedAt = 0;   // the line where the byte budget ran out, or 0
  std::int64_t binaryAt = 0;  // the first line after the stop that holds control bytes, or 0
  std::int64_t budget = LOOK_BYTES;
};

// Returns true when the start of `word` holds a byte of binary data that no name holds: a control
// byte that is neither whitespace nor a NUL (C0 and DEL). A NUL is a name's, cut there.
bool holdsBinary(const Excerpt& word);

// Moves past the rest of the current word, counting its bytes against `budget`; sets `binary`
// when it holds a control byte. Returns false when the budget ran out first.
bool skipRestOfWord(Cursor& cursor, std::int64_t& budget, bool& binary);

// Moves past the rest of the current line and its line end, adding its words to `line` and
// counting its bytes, the line end's included, against `budget`; sets `binary` when the line holds
// a control byte. Returns false when the budget ran out first.
bool readRestOfLine(Cursor& cursor, LineWords& line, std::int64_t& budget, bool& binary);

// Counts `line` in the look: as a record, or as the mistake `finding` it shows. A header's line
// counts as one only in the run of header lines at the top: further down it is no record.
void noteLine(Look& look, const LineWords& line, const Finding& finding);

// Looks at the lines after the one numbered `previous`, up to the look's byte budget (every byte
// counts, blank lines and line ends too; a line that the budget runs out in is not looked at),
// and stops at the first that holds binary data.
void lookAtRest(Cursor& cursor, Look& look, std::int64_t previous);

// Moves the lines of separators, and the header's, into those of quoted fields, when the file
// has both: the converter mends them at once and reads the header, and the command for
// separators would harm quoted fields, as deleting the header would lose what it says.
void foldSeparators(Look& look);

// Returns the effect of the mistake of `seen` on the reading, its first line quoted.
Effect effectOf(const MistakeLines& seen, bool stopped, int count);

// Returns the lines of `seen`, every one of them, as the sightings of a mistake quoted on a line
// of its own.
Sightings sightingsOf(const MistakeLines& seen);

// Returns the last line of the file's header, of either kind, or 0.
std::int64_t headerEnd(const Look& look);

}  // namespace density_report

#endif  // DENSITY_REPORT_LOOK_H_
