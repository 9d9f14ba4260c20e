// SPDX-License-Identifier: MIT
// A country's name made one word of at most 31 bytes, as the data file needs it.
#ifndef DENSITY_REPORT_IMPORT_NAME_H_
#define DENSITY_REPORT_IMPORT_NAME_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "changes.h"
#include "contract.h"

namespace density_report::importer {

// The most bytes a name may have in the data file: what the report tool's name field keeps.
constexpr std::size_t MAX_NAME_BYTES = NAME_LENGTH;

// What making a name changed of it, as kinds of change.
namespace name_change {
constexpr ChangeSet spacesJoined = bitOf(Change::spacesJoined);        // runs of spaces: one '_'
constexpr ChangeSet spacesTrimmed = bitOf(Change::spacesTrimmed);      // spaces at the ends
constexpr ChangeSet quotesRemoved = bitOf(Change::quotesRemoved);      // '"', U+201C, U+201D
constexpr ChangeSet hiddenRemoved = bitOf(Change::hiddenRemoved);      // control, invisible, bad
constexpr ChangeSet footnoteCut = bitOf(Change::nameFootnoteRemoved);  // [a], *, a dagger
constexpr ChangeSet nameShortened = bitOf(Change::nameShortened);      // cut to MAX_NAME_BYTES
}  // namespace name_change

struct Name {
  std::string text;       // empty when nothing of the name is left
  ChangeSet changes = 0;  // the kinds above
};

// Returns `field` (UTF-8) as one word: tabs and line ends count as spaces; control and invisible
// characters (see hiddenLength), bytes that are no part of a well-formed character and double
// quotes are removed; spaces at the ends (said) and footnote marks at the end go; each run of
// spaces within becomes '_'; a name longer than MAX_NAME_BYTES is cut there (never inside a
// character) and loses the '_' it then ends with.
Name cleanName(std::string_view field);
// Makes `name` what cleanName(field) returns, its text's memory used again.
void cleanName(std::string_view field, Name& name);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_NAME_H_
