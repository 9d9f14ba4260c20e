// SPDX-License-Identifier: MIT
// Captures what a piece of code writes to standard output.
#ifndef DENSITY_REPORT_TESTS_CAPTURE_H_
#define DENSITY_REPORT_TESTS_CAPTURE_H_

#include <iostream>
#include <sstream>
#include <string>

namespace density_report {

// Returns what `write` wrote to std::cout. Standard output's format state (notation, precision,
// alignment) is put back as it was before, so each capture starts from the same state.
template <typename Write>
std::string captureStdout(Write write) {
  std::ostringstream out;
  std::ios saved(nullptr);
  saved.copyfmt(std::cout);
  std::streambuf* const original = std::cout.rdbuf(out.rdbuf());
  write();
  std::cout.rdbuf(original);
  std::cout.copyfmt(saved);
  return out.str();
}

}  // namespace density_report

#endif  // DENSITY_REPORT_TESTS_CAPTURE_H_
