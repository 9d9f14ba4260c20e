// SPDX-License-Identifier: MIT
// density-report-import: converts a table of countries to density-report's data file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <optional>
#include <string>

#include "contract.h"
#include "convert.h"
#include "failure.h"
#include "finish.h"
#include "messages.h"
#include "options.h"
#include "output.h"
#include "replacement.h"
#include "source.h"

namespace {

using namespace density_report;
using namespace density_report::importer;

int statusOf(Converted converted) {
  switch (converted) {
    case Converted::clean:
    case Converted::changed:
      return EXIT_CLEAN;
    case Converted::skipped:
      return EXIT_WARNED;
    case Converted::failed:
      break;
  }
  return EXIT_FAILED;
}

// Returns a failure when standard output is the file open as `input`: converting it would read
// what the shell left of it (nothing, for a redirection with >).
std::optional<Failure> outputIsInput(int input) {
  struct stat in {};
  struct stat out {};
  if (fstat(input, &in) != 0 || fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(in.st_mode) ||
      in.st_dev != out.st_dev || in.st_ino != out.st_ino) {
    return std::nullopt;
  }
  Failure failure = failureOf(FailureKind::outputIsInput);
  failure.emptied = in.st_size == 0;
  return failure;
}

// Converts the file named `name`, open as `input`, into itself. Returns the exit status.
int convertInPlace(int input, const std::string& name, const Settings& settings) {
  Replacement replacement(name);
  std::optional<Failure> failure = replacement.open();
  Conversion conversion;
  if (!failure) {
    FileSource source(input);
    conversion = convert(source, name, settings, replacement.out(), std::cerr);
    failure = conversion.failure;
  }
  // A conversion fails without a failure only when its output could not be written, which
  // commit finds and says.
  if (!failure) {
    failure = replacement.commit();
  }
  if (failure) {
    sayFailure(std::cerr, name, *failure);
    return EXIT_FAILED;
  }
  return finish(IMPORT_PROGRAM_NAME, statusOf(conversion.converted), {});
}

int run(int argc, char* argv[]) {
  std::ios_base::sync_with_stdio(false);
  // Standard output keeps the reason of a write that fails, and stops the conversion there.
  DescriptorOutput output(STDOUT_FILENO);
  const BufferInstalled installed(std::cout, output);
  Options options;
  if (const std::optional<Failure> failure = parseOptions(argc, argv, options)) {
    sayFailure(std::cerr, {}, *failure);
    return EXIT_FAILED;
  }
  if (options.help || options.version) {
    if (options.help) {
      writeHelp(std::cout);
    } else {
      writeVersion(std::cout, DENSITY_REPORT_VERSION);
    }
    return finish(IMPORT_PROGRAM_NAME, EXIT_CLEAN, {});
  }
  const bool fromFile = options.file && *options.file != "-";
  const int descriptor = fromFile ? open(options.file->c_str(), O_RDONLY | O_CLOEXEC) : 0;
  const int openError = errno;
  const std::string name = fromFile ? *options.file : STANDARD_INPUT;
  std::optional<Failure> failure;
  if (descriptor < 0) {
    failure = failureOf(FailureKind::cannotOpen);
    failure->error = openError;
  } else if (!options.inPlace) {
    failure = outputIsInput(descriptor);
  }
  if (failure) {
    sayFailure(std::cerr, name, *failure);
    return EXIT_FAILED;
  }
  const Settings settings{options.layout, options.columns, options.table, options.inPlace};
  int status = EXIT_FAILED;
  if (options.inPlace) {
    status = convertInPlace(descriptor, name, settings);
  } else {
    FileSource source(descriptor);
    const Conversion conversion = convert(source, name, settings, std::cout, std::cerr);
    if (conversion.failure) {
      sayFailure(std::cerr, name, *conversion.failure);
    }
    status = finish(IMPORT_PROGRAM_NAME, statusOf(conversion.converted), {});
  }
  if (fromFile) {
    close(descriptor);
  }
  return status;
}

}  // namespace

int main(int argc, char* argv[]) {
  return density_report::runGuarded(density_report::IMPORT_PROGRAM_NAME, run, argc, argv);
}
