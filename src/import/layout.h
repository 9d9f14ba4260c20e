// SPDX-License-Identifier: MIT
// How the fields of a table are laid out in its text: separated by one character, by runs of
// whitespace, or between the pipes of a Markdown table; found from the text's start or given.
#ifndef DENSITY_REPORT_IMPORT_LAYOUT_H_
#define DENSITY_REPORT_IMPORT_LAYOUT_H_

#include <optional>
#include <string_view>

namespace density_report::importer {

enum class LayoutKind { separated, whitespace, markdown };

struct Layout {
  LayoutKind kind;
  char separator;  // for LayoutKind::separated: ',', ';' or '\t'
};

// Returns the layout of text that starts with `sample` (all of it when `complete`): a Markdown
// table when the first line that is not blank starts with '|'; whitespace when every line (but
// a first one, a header perhaps) is words ending in two numbers, with no tab, ';' or '"' and no ','
// but inside the numbers (as in "New Zealand 5,124,100 268,021"); else the first of tab, ';' and
// ',' that, outside double quotes, more than half of the records hold, the same number of times in
// each that holds it (or, when none does so, the first that they hold at all); else whitespace.
Layout detectLayout(std::string_view sample, bool complete);

// Returns the layout that the --separator option's `value` names (",", ";", "tab" or "\t",
// "space", "|"), or none for any other value.
std::optional<Layout> layoutFromOption(std::string_view value);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_LAYOUT_H_
