// SPDX-License-Identifier: MIT
// density-report-import: converts a table of countries to density-report's data file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <optional>

#include "contract.h"
#include "convert.h"
#include "finish.h"
#include "messages.h"
#include "options.h"
#include "output.h"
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
  const char* const name = fromFile ? options.file->c_str() : STANDARD_INPUT;
  if (descriptor < 0) {
    Failure failure;
    failure.kind = FailureKind::cannotOpen;
    failure.error = errno;
    sayFailure(std::cerr, name, failure);
    return EXIT_FAILED;
  }
  FileSource source(descriptor);
  const Conversion conversion =
      convert(source, name, Settings{options.layout, options.columns}, std::cout, std::cerr);
  if (fromFile) {
    close(descriptor);
  }
  if (conversion.failure) {
    sayFailure(std::cerr, name, *conversion.failure);
  }
  return finish(IMPORT_PROGRAM_NAME, statusOf(conversion.converted), {});
}

}  // namespace

int main(int argc, char* argv[]) {
  return density_report::runGuarded(density_report::IMPORT_PROGRAM_NAME, run, argc, argv);
}
