// SPDX-License-Identifier: MIT
// Country records: the record type, reading them from the data file, and ordering them by density.
#ifndef DENSITY_REPORT_COUNTRY_H_
#define DENSITY_REPORT_COUNTRY_H_

#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>

#include "contract.h"
#include "field.h"
#include "warning.h"

namespace density_report {

// One country's record.
struct Country {
  std::int32_t population;
  std::int32_t area;
  double density;        // population / area, or 0.0 when area is not positive
  char name[NAME_SIZE];  // zero-terminated
  int nameLength;        // bytes of the name as read, NULs in it and at its end too
};

// Reads whitespace-separated records of name, population and area from `infile` into
// `countries`, sets `count` to the number read, computes each density and orders the list with
// sortByDensity. Returns true when the stream held data to its end, up to a record that could
// not be read, or up to MAX_COUNTRIES records.
// Writes one warning line to `warnings`, in file order, for each record that stops the reading
// (naming the likely cause where it can), for records beyond the last slot, for what is not kept
// as written (a name shortened to fit its field, a name that is a number, a number glued to more
// text, read as its leading digits), for what makes the figures wrong (a negative population or
// area, an area of 0 with a positive population, no record at all), for each name that is not
// UTF-8 or that holds hidden characters (see isHidden), and once for UTF-16 text, which is not
// read.
// Returns false, with `count` 0 and a read-error warning that gives the reason, when reading the
// stream failed (a std::system_error from the stream buffer, or a failed read that it told only
// in errno: see input.h); false without reading anything and without changing `count` when
// `infile` is not open or not good. A warning that cannot be written leaves `warnings` bad, as
// streams do. Every other exception, std::bad_alloc among them, and any from a bad `warnings`,
// is passed on.
// Requires: `countries` has MAX_COUNTRIES slots.
bool readCountries(std::ifstream& infile, Country countries[], int& count, std::ostream& warnings);

// As above, for any input stream.
bool readCountries(std::istream& infile, Country countries[], int& count, std::ostream& warnings);

// As above, adding each warning to `warnings` as a value instead of writing its line (see
// writeWarning in catalogue.h); only an exception of the input is a failed read.
bool readCountries(std::ifstream& infile, Country countries[], int& count, Warnings& warnings);

// As above, for any input stream.
bool readCountries(std::istream& infile, Country countries[], int& count, Warnings& warnings);

// Orders the first `count` records by ascending density; of equal densities, the greater name
// (compared byte by byte) comes first. An exchange sort: it compares each slot with every later
// slot and swaps the two records whenever the first must follow the second.
// Requires: 0 <= count <= MAX_COUNTRIES, and `countries` has `count` slots.
void sortByDensity(Country countries[], int count);

// Returns true when record `a` must come after record `b` in the order of sortByDensity.
bool mustFollow(const Country& a, const Country& b);

}  // namespace density_report

#endif  // DENSITY_REPORT_COUNTRY_H_
