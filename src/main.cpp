// SPDX-License-Identifier: MIT
// density-report: reads lab1data1.txt, orders its countries by density and prints the report.
// A failed read, a failed write and a failed allocation each reach the exit status one way, as
// HACKING.md tells: readCountries' false, finish's check of standard output, std::bad_alloc
// caught by runGuarded.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "catalogue.h"
#include "contract.h"
#include "country.h"
#include "finish.h"
#include "input.h"
#include "near_name.h"
#include "report.h"
#include "utf8.h"
#include "warning.h"

namespace density_report {
namespace {

// Returns true when `text` is `word` with any of its ASCII letters in the other case, as
// strcasecmp compares them in the "C" locale, the one the run keeps.
bool equalsInAnyCase(const char* text, std::string_view word) {
  constexpr int CASE_BIT = 'a' - 'A';
  for (const char letter : word) {
    const char c = *text++;
    if (c != letter && !(c >= 'a' && c <= 'z' && c - CASE_BIT == letter) &&
        !(c >= 'A' && c <= 'Z' && c + CASE_BIT == letter)) {
      return false;
    }
  }
  return *text == '\0';
}

// Warns of each argument but a last DEBUG (`debug`): the run ignores them.
void warnOfArguments(int argc, char* argv[], bool debug, Warnings& warnings) {
  const int ignored = debug ? argc - 1 : argc;
  // Only the arguments are looked at: the invocation name says nothing of what the user meant.
  for (int i = 1; i < ignored; ++i) {
    const Quote argument{argv[i], false};
    if (std::strcmp(argv[i], "DEBUG") == 0) {
      warnings.push_back(makeWarning(WarningKind::debugNotLast));
    } else if (equalsInAnyCase(argv[i], "DEBUG")) {
      warnings.push_back(makeWarning(WarningKind::debugCase, 0, {argument}));
    } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      Warning option = makeWarning(WarningKind::optionIgnored, 0, {argument});
      option.detail = DENSITY_REPORT_VERSION;
      warnings.push_back(option);
    } else {
      warnings.push_back(makeWarning(WarningKind::argumentIgnored, 0, {argument}));
    }
  }
}

// Replaces each hidden character of every name (a NUL in it or at its end too) and each byte that
// is no part of a well-formed character with '?', so that a terminal shows the names harmlessly.
void maskNames(Country countries[], int count) {
  for (int i = 0; i < count; ++i) {
    Country& country = countries[i];
    const std::size_t length = static_cast<std::size_t>(country.nameLength);
    country.nameLength = static_cast<int>(maskHidden(country.name, length));
    country.name[country.nameLength] = '\0';
  }
}

// Returns the lines of `warnings`. Throws std::bad_alloc when memory runs out.
std::string textOf(const Warnings& warnings) {
  std::string text;
  appendWarnings(text, warnings);
  return text;
}

// Says on standard error why the data file could not be opened, for the error number `reason`,
// and which file of a near name the directory holds.
void warnOfOpenFailure(int reason) {
  Warnings warnings;
  Warning failure = makeWarning(WarningKind::openFailure);
  failure.detail = std::strerror(reason);
  warnings.push_back(failure);
  const NearName near = reason == ENOENT ? findNearName(DATA_FILE) : NearName{{}, false};
  if (!near.name.empty()) {
    const WarningKind kind = near.compressed ? WarningKind::nearNameGzip : WarningKind::nearName;
    warnings.push_back(makeWarning(kind, 0, {{near.name, false}}));
  }
  std::cerr << textOf(warnings) << std::flush;
}

// Runs the whole report and returns the exit status.
int run(int argc, char* argv[]) {
  // Nothing writes through C stdio but the last resort in main, so the streams can keep buffers
  // of their own instead of passing every character on to stdio.
  std::ios_base::sync_with_stdio(false);
  const bool debug = argc > 0 && std::strcmp(argv[argc - 1], "DEBUG") == 0;
  // Static, so that the list starts zero-filled at no cost: a run is made once a process.
  static Country countries[MAX_COUNTRIES];
  int count = 0;

  // Warnings are held until the report is out. Everything that needs memory happens before the
  // first byte of output, their text too, so that a run that runs out of memory writes no report
  // at all.
  Warnings arguments;
  warnOfArguments(argc, argv, debug, arguments);
  std::ifstream infile;
  useReadBuffer(*infile.rdbuf());
  // Opened through its file buffer: a stream that was never used needs no state of its own set.
  if (infile.rdbuf()->open(DATA_FILE, std::ios_base::in) == nullptr) {
    const int reason = errno;
    std::cerr << textOf(arguments) << "File could not be opened.\n" << std::flush;
    warnOfOpenFailure(reason);
    return EXIT_FAILED;
  }
  Warnings found;
  const bool read = readCountries(infile, countries, count, found);
  std::string warningText = textOf(arguments);
  appendWarnings(warningText, found);
  if (isatty(STDOUT_FILENO) == 1) {
    maskNames(countries, count);
  }

  if (debug) {
    printDiagnostic(countries, count);
  }
  if (!read) {
    std::cout << "Error: Failed to read file.\n" << std::flush;
    return finish(PROGRAM_NAME, EXIT_FAILED, warningText);
  }
  printCountries(countries, count);
  printExtremes(countries, count);
  printMedian(countries, count);
  printAverage(countries, count);
  printTotalDensity(countries, count);
  return finish(PROGRAM_NAME, warningText.empty() ? EXIT_CLEAN : EXIT_WARNED, warningText);
}

}  // namespace
}  // namespace density_report

int main(int argc, char* argv[]) {
  return density_report::runGuarded(density_report::PROGRAM_NAME, density_report::run, argc, argv);
}
