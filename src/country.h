// SPDX-License-Identifier: MIT
// Country records: the record type, reading them from the data file, and ordering them by density.
#ifndef DENSITY_REPORT_COUNTRY_H_
#define DENSITY_REPORT_COUNTRY_H_

#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>

// Number of slots in the country list.
constexpr int MAX_COUNTRIES = 250;

// Size of a record's name field, terminator included.
constexpr int NAME_SIZE = 32;

// The program's name, as it introduces its messages on standard error.
constexpr const char* PROGRAM_NAME = "density-report";

// The data file, looked up in the current working directory.
constexpr const char* DATA_FILE = "lab1data1.txt";

// One country's record.
struct Country {
  std::int32_t population;
  std::int32_t area;
  double density;        // population / area, or 0.0 when area is not positive
  char name[NAME_SIZE];  // zero-terminated
};

// Reads whitespace-separated records of name, population and area from `infile` into
// `countries`, sets `count` to the number read, computes each density and orders the list with
// sortByDensity. A byte-order mark at the very start is skipped. Returns true when the stream
// held data to the end or up to a record that could not be read. Every such stop, more than
// MAX_COUNTRIES records, a name shortened to fit its field, a name that is a number (the fields
// out of step) and a number glued to more text (read as its leading digits) each write one line
// to `warnings`, "density-report: lab1data1.txt:LINE: message", LINE being where the record
// begins. Returns false, with `count` 0 and the line "density-report: lab1data1.txt: read error:
// REASON" in `warnings`, when reading the stream failed with an error (not at the end of the
// input); false without reading anything and without changing `count` when `infile` is not
// open.
// Requires: `countries` has MAX_COUNTRIES slots.
bool readCountries(std::ifstream& infile, Country countries[], int& count, std::ostream& warnings);

// As above, for any input stream; a stream that is not good counts as not open.
bool readCountries(std::istream& infile, Country countries[], int& count, std::ostream& warnings);

// Orders the first `count` records by ascending density; of equal densities, the greater name
// (compared byte by byte) comes first. An exchange sort: it compares each slot with every later
// slot and swaps the two records whenever the first must follow the second.
// Requires: 0 <= count <= MAX_COUNTRIES, and `countries` has `count` slots.
void sortByDensity(Country countries[], int count);

// Returns true when record `a` must come after record `b` in the order of sortByDensity.
bool mustFollow(const Country& a, const Country& b);

#endif  // DENSITY_REPORT_COUNTRY_H_
