// SPDX-License-Identifier: MIT
// Files in the current directory whose names are near the data file's: another case, another or
// a further extension, a compressed copy.
#ifndef DENSITY_REPORT_NEAR_NAME_H_
#define DENSITY_REPORT_NEAR_NAME_H_

#include <string>
#include <string_view>

namespace density_report {

// A file of a near name.
struct NearName {
  std::string name;  // empty when there is none
  bool compressed;   // the data file compressed with gzip
};

// Returns the first, in byte order, of the names in the current directory that differ from
// `wanted` but are the same in another case, or have the same stem and another extension, or
// have a further extension; directories are passed over. Returns no name when the directory
// cannot be read.
NearName findNearName(std::string_view wanted);

// Returns true when `name` is near `wanted`, as findNearName tells.
bool isNearName(std::string_view name, std::string_view wanted);

}  // namespace density_report

#endif  // DENSITY_REPORT_NEAR_NAME_H_
