// SPDX-License-Identifier: MIT
// The warning of a mistake that a line shows, from the line's words, and file text quoted from
// words as warnings quote it.
#ifndef DENSITY_REPORT_LINE_WARNING_H_
#define DENSITY_REPORT_LINE_WARNING_H_

#include <cstdint>

#include "input.h"
#include "mistake.h"
#include "warning.h"

namespace density_report {

// Returns the first QUOTE_LENGTH bytes of `excerpt`, or fewer not to split a character, as a
// quote that points into `excerpt`.
Quote quoteOf(const Excerpt& excerpt);

// Returns the warning of the mistake `finding`, found first on `line`, without its effect;
// `through` is the last line of the file's header. A line of no mistake is not a record.
Warning warningOfMistake(const LineWords& line, const Finding& finding, std::int64_t through);

}  // namespace density_report

#endif  // DENSITY_REPORT_LINE_WARNING_H_
