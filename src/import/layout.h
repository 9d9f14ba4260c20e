// SPDX-License-Identifier: MIT
// How the fields of a table are laid out in its text: separated by one character, by runs of
// whitespace, or between the pipes of a Markdown table. Each layout is one record: how it is
// found from the text's start, how its lines are split, which of its rows are no data, and the
// --separator values that name it.
#ifndef DENSITY_REPORT_IMPORT_LAYOUT_H_
#define DENSITY_REPORT_IMPORT_LAYOUT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace density_report::importer {

// The layouts. A new one is a new kind here and its case in `layoutRecord`, which the compiler
// asks for.
enum class LayoutKind { separated, whitespace, markdown };

struct Layout {
  LayoutKind kind;
  char separator;  // the character between fields: ',', ';' or '\t'; ' ' and '|' for the others
};

// How a reader splits the lines of a layout into fields.
struct ReaderSettings {
  bool whitespaceRuns;  // fields between runs of spaces and tabs; no empty fields
  bool outerPipes;      // the empty fields before the first and after the last separator dropped
};

// Everything the converter knows of one layout.
struct LayoutRecord {
  LayoutKind kind;
  // Returns the layout when text that starts with `sample` (all of it when `complete`) is laid
  // out so, or none.
  std::optional<Layout> (*detect)(std::string_view sample, bool complete);
  ReaderSettings reader;
  // Returns true for a row that holds no data of the table, such as the rule under a header.
  bool (*isRule)(const std::vector<std::string>& fields);
  // True when the name is every field but the last two (a name may hold spaces); false when the
  // columns are found from a header's words or the first row.
  bool lastTwoAreNumbers;
  // True when a row of one field is text around the table (a document that holds it), said
  // apart from rows with too few fields.
  bool oneFieldIsText;
};

// Returns the record of `kind`.
const LayoutRecord& layoutRecord(LayoutKind kind);

// Returns the layout of text that starts with `sample` (all of it when `complete`): a Markdown
// table when the first line that is not blank starts with '|', or a line starting with '|' is
// followed by a rule such as "|---|---|" (a document holding a table); whitespace when the
// lines (but a first one, a header perhaps) are words ending in two numbers, with no tab, ';' or
// '"' and no ',' but inside the numbers (as in "New Zealand 5,124,100 268,021"), all of them or
// more than four for each line that is not; else the
// separator of tab, ';' and ',' that splits the records into three fields or more (see
// detectSeparator); else whitespace.
Layout detectLayout(std::string_view sample, bool complete);

// Returns the separator that splits the records of `sample` best, or none: of tab, ';' and ','
// outside double quotes (a quote opens a quoted field only at a field's start), the one held at
// least twice by the most records, more than half of them; then the one held as often in each
// record; then the one held by the first record (a header); then in that order of preference.
std::optional<char> detectSeparator(std::string_view sample, bool complete);

// Returns the layout that the --separator option's `value` names (see SEPARATOR_VALUES), or
// none for any other value.
std::optional<Layout> layoutFromOption(std::string_view value);

// The values that --separator takes, as the help and its error list them.
constexpr std::string_view SEPARATOR_VALUES = ", ; tab space |";

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_LAYOUT_H_
