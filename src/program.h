// SPDX-License-Identifier: MIT
// What the program is called and the one file it reads.
#ifndef DENSITY_REPORT_PROGRAM_H_
#define DENSITY_REPORT_PROGRAM_H_

namespace density_report {

// The program's name, as it introduces its messages on standard error.
constexpr const char* PROGRAM_NAME = "density-report";

// The data file, looked up in the current working directory.
constexpr const char* DATA_FILE = "lab1data1.txt";

}  // namespace density_report

#endif  // DENSITY_REPORT_PROGRAM_H_
