// SPDX-License-Identifier: MIT
// Which columns of a table hold the name, the population and the area: found from a header's
// words, or from what the first row holds, or given.
#ifndef DENSITY_REPORT_IMPORT_COLUMNS_H_
#define DENSITY_REPORT_IMPORT_COLUMNS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "number.h"

namespace density_report::importer {

// What a column holds, for the data file.
enum class Role { name, population, area, other };

// A heading's meaning: its role, and the unit it states.
struct Heading {
  Role role;
  Unit unit;
};

// Returns what the column headed `text` holds, by its words (any case): a code, a rank, a year,
// a density, a share or a change is Role::other; else "population", "inhabitants", "people" and
// the like mean the population, in thousands or millions when the heading says so; "area",
// "km²", "surface" and the like the area, in hectares or square miles when it says so; "country",
// "name", "nation", "state", "territory" and the like the name.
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

struct Finding {
  FindStatus status = FindStatus::missing;
  Columns columns;          // when found
  Role role = Role::other;  // when not found: the role that no column or two columns have
  std::size_t first = 0;    // when ambiguous: the two columns that could have the role
  std::size_t second = 0;
};

// Returns true when a row whose fields are `fields` is a header: none of them is a number.
bool isHeader(const std::vector<std::string>& fields);

// Returns the columns that the header `fields` names; ambiguous when two columns have one role,
// missing when no column has it.
Finding findByHeader(const std::vector<std::string>& fields);

// Returns the columns of a table without header from its first row, `fields`: the one field
// that is no number is the name, the two numbers are the population and the area, in that
// order. Ambiguous when two fields could be the name or more than two are numbers; missing
// when there is no name or fewer than two numbers.
Finding findByContent(const std::vector<std::string>& fields);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_COLUMNS_H_
