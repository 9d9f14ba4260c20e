// SPDX-License-Identifier: MIT
// A country's name made one word of at most 31 bytes, as the data file needs it.
#ifndef DENSITY_REPORT_IMPORT_NAME_H_
#define DENSITY_REPORT_IMPORT_NAME_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "contract.h"

namespace density_report::importer {

// The most bytes a name may have in the data file: what the report tool's name field keeps.
constexpr std::size_t MAX_NAME_BYTES = NAME_LENGTH;

// What making a name changed of it, one bit each.
namespace name_change {
constexpr unsigned spacesJoined = 1U << 0;   // runs of spaces became one '_'
constexpr unsigned quotesRemoved = 1U << 1;  // '"', U+201C, U+201D
constexpr unsigned hiddenRemoved = 1U << 2;  // control and invisible characters, bad bytes
constexpr unsigned footnoteCut = 1U << 3;    // [a], *, a dagger at the end
constexpr unsigned nameShortened = 1U << 4;  // cut to MAX_NAME_BYTES
}  // namespace name_change

struct Name {
  std::string text;  // empty when nothing of the name is left
  unsigned changes;  // the bits above
};

// Returns `field` (UTF-8) as one word: tabs and line ends count as spaces; control and invisible
// characters (see hiddenLength), bytes that are no part of a well-formed character and double
// quotes are removed; spaces at the ends and footnote marks at the end go; each run of spaces
// within becomes '_'; a name longer than MAX_NAME_BYTES is cut there (never inside a character)
// and loses the '_' it then ends with.
Name cleanName(std::string_view field);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_NAME_H_
