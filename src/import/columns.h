// SPDX-License-Identifier: MIT
// Which columns of a table hold the name, the population and the area: found from a header's
// words, or from what the first row holds, or given; and a row's three fields picked by them.
#ifndef DENSITY_REPORT_IMPORT_COLUMNS_H_
#define DENSITY_REPORT_IMPORT_COLUMNS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "number.h"

namespace density_report::importer {

// What a column holds, for the data file.
enum class Role { name, population, area, other };

// A heading's meaning: its role, the unit it states, how well it names a place (0 a place or a
// name, 1 a region or continent, 2 an empty heading, over a spreadsheet's row names) and the
// latest year it names (0 for none).
struct Heading {
  Role role = Role::other;
  Unit unit = Unit::one;
  int placeRank = 0;
  int year = 0;
  bool known = true;  // false for a heading none of whose words the converter knows
};

// Returns what the column headed `text` holds, by its words (any case, see header_words.h): a
// code, a rank, a year, a ratio, a density, a share or a change is Role::other; else a word for
// the population means the population, in thousands, millions or billions when the heading
// says so; a word for the area or its unit the area, in thousands or millions, hectares, square
// miles or acres when it says so; a word for a place or a name the name.
Heading classifyHeading(std::string_view text);

// The columns of the data file's fields, counted from 0.
struct Columns {
  std::size_t name = 0;
  std::size_t population = 1;
  std::size_t area = 2;
  Unit populationUnit = Unit::one;
  Unit areaUnit = Unit::one;
};

// The outcome of finding the columns.
enum class FindStatus { found, ambiguous, missing };

// Why one column was taken over another that could have had its role, or left out.
enum class Reason { latestYear, squareKilometres, rankOrCode, onlyUnknown };

struct Choice {
  Reason reason;
  std::size_t taken;  // for Reason::rankOrCode, the column left out
  std::size_t other;  // the column not taken (the same as taken for rankOrCode, onlyUnknown)
};

// A choice made where the columns were decided, on `line`, with the fields there of the column
// taken (`takenText`) and of the other (`otherText`).
struct ColumnChoice {
  std::int64_t line = 0;
  Choice choice;
  std::string takenText;
  std::string otherText;
};

struct Finding {
  FindStatus status = FindStatus::missing;
  Columns columns;          // when found
  Role role = Role::other;  // when not found: the role that no column or two columns have
  std::size_t first = 0;    // when ambiguous: the two columns that could have the role
  std::size_t second = 0;
  std::vector<Choice> choices;  // when found: what was chosen where a choice was made
};

// Returns true when a row whose fields are `fields` is a header: none of them is a number.
bool isHeader(const std::vector<std::string>& fields);

// Returns the columns that the header `fields` names: of several that could be the name, a
// place over a region; where none could, the one column whose heading the converter does not
// know (a choice said); of several populations or areas, the one of the latest year, or the one
// in square kilometres (a choice said). Ambiguous when two columns still have one role,
// missing when no column has it.
Finding findByHeader(const std::vector<std::string>& fields);

// Returns the columns of a table without header from its first row, `fields`: the one field
// that is no number is the name, the two numbers are the population and the area, in that
// order; a whole number before the name (a rank) or a code of two or three capitals beside it
// is left out (a choice said). Ambiguous when two fields could still be the name or more than
// two are numbers; missing when there is no name or fewer than two numbers.
Finding findByContent(const std::vector<std::string>& fields);

// The columns as decided at a table's first row.
struct Decision {
  bool header = false;     // the row names the columns and is no record
  bool areaFirst = false;  // the last two fields: the area before the population
  Finding finding;
};

// Returns the columns of a table whose first row is `fields`. With `given` columns, or when
// `lastTwoAreNumbers` (the name is the fields before the last two), the row is a header when
// its population and area are no numbers, and a header's headings give the units; else the
// columns are found by the header (see isHeader) or by what the row holds.
Decision decideColumns(const std::vector<std::string>& fields, bool lastTwoAreNumbers,
                       const std::optional<Columns>& given);

// A row's three fields, as the columns pick them. The views may point into its own buffers, so
// a Picked is not copied.
struct Picked {
  Picked() = default;
  Picked(const Picked&) = delete;
  Picked& operator=(const Picked&) = delete;

  std::string_view name;
  std::string_view population;
  std::string_view area;
  std::string_view leftOut;           // a rank or code that began the name, left out
  std::optional<Unit> areaUnitAfter;  // a unit written after the area ("km²", "sq mi")
  std::string_view areaAsWritten;     // the area with that unit
  std::string_view groupedNumbers;    // digit groups split by spaces, read as the two numbers
  // The joined words that the views above may point into.
  std::string nameWords;
  std::string firstWords;
  std::string secondWords;
  std::string groupWords;
  std::string areaWords;
};

// Picks the name, population and area of a row of `width` fields, of which `fields` were kept
// (the first ones and the last two), into `picked`; a unit written after the area (glued to
// it, or its own words at the end of whitespace-separated text) is taken off and kept. When
// `lastTwoAreNumbers`, the name is the words before the two numbers, without a rank or a code
// of three capitals that begins it; the numbers are the last two words, or, where the words
// at the end are groups of digits ("5 488 984 385 207"), the split of them into two numbers
// whose groups are three digits long, both within 32 bits, the population not the shorter and
// the two as near in length as can be (`areaFirst`: the area before the population, no
// groups). Returns false when the row lacks a column.
bool pickFields(const std::vector<std::string>& fields, std::size_t width, const Columns& columns,
                bool lastTwoAreNumbers, bool areaFirst, Picked& picked);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_COLUMNS_H_
