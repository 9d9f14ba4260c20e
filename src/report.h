// SPDX-License-Identifier: MIT
// The console reports on an ordered country list, and the diagnostic line.
#ifndef DENSITY_REPORT_REPORT_H_
#define DENSITY_REPORT_REPORT_H_

#include "country.h"

namespace density_report {

// Every function below reads slots 0 to count - 1 only, and writes to standard output.
// Requires: 0 <= count <= MAX_COUNTRIES, and `countries` ordered by sortByDensity.

// Writes the diagnostic line, without a newline: the last record of the list and `count`, or an
// empty record when the list is empty. The density is written as the stream writes a double in
// its default notation, six significant digits ("%g").
void printDiagnostic(const Country countries[], int count);

// The five reports each end their blocks with an empty line, and leave standard output in
// fixed-point notation with two decimals; the table also leaves left alignment on.

// Writes the title, the header line and one row per record, then an empty line.
void printCountries(const Country countries[], int count);

// Writes the least and the most dense country among those with a positive density, each as its
// own block; when there is none, each block says so.
void printExtremes(const Country countries[], int count);

// Writes the density at position count / 2 (not a number for an empty list).
void printMedian(const Country countries[], int count);

// Writes the mean of all densities (not a number for an empty list).
void printAverage(const Country countries[], int count);

// Writes the sum of all populations divided by the sum of all areas.
void printTotalDensity(const Country countries[], int count);

}  // namespace density_report

#endif  // DENSITY_REPORT_REPORT_H_
