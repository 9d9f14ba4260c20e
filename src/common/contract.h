// SPDX-License-Identifier: MIT
// The data file's contract, which the report tool reads and the converter writes: the file's
// name, the size of a name and of the country list, the range of the numbers; and the names of
// the two programs.
#ifndef DENSITY_REPORT_CONTRACT_H_
#define DENSITY_REPORT_CONTRACT_H_

#include <cstdint>

namespace density_report {

// The report tool's name, as it introduces its messages on standard error.
constexpr const char* PROGRAM_NAME = "density-report";

// The converter's name, as it introduces its messages on standard error.
constexpr const char* IMPORT_PROGRAM_NAME = "density-report-import";

// The data file, looked up in the current working directory.
constexpr const char* DATA_FILE = "lab1data1.txt";

// Size of a record's name field, terminator included, and the most bytes a name keeps.
constexpr int NAME_SIZE = 32;
constexpr int NAME_LENGTH = NAME_SIZE - 1;

// Number of slots in the country list: the most records a file gives.
constexpr int MAX_COUNTRIES = 250;

// The range of a population and an area: 32-bit signed, and how messages say it.
constexpr std::int64_t RECORD_NUMBER_MIN = INT32_MIN;
constexpr std::int64_t RECORD_NUMBER_MAX = INT32_MAX;
constexpr const char* RECORD_NUMBER_RANGE = "the 32-bit range of -2147483648 to 2147483647";

}  // namespace density_report

#endif  // DENSITY_REPORT_CONTRACT_H_
