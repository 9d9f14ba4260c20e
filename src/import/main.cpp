// SPDX-License-Identifier: MIT
// density-report-import: converts a table of countries to density-report's data file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

#include "convert.h"
#include "messages.h"
#include "options.h"
#include "source.h"

namespace {

using namespace density_report::importer;

// Exit statuses, as density-report's.
constexpr int EXIT_CLEAN = 0;        // converted, nothing changed
constexpr int EXIT_NOT_WRITTEN = 1;  // nothing written, or not all of it
constexpr int EXIT_CHANGED = 2;      // converted, with the changes said

// Flushes standard output; returns `status` when everything reached it, else says why (unless
// the reader has gone) and returns EXIT_NOT_WRITTEN.
int finish(int status) {
  std::cout.flush();
  if (std::cout) {
    return status;
  }
  if (errno != EPIPE) {
    sayWriteError(std::cerr, std::strerror(errno));
  }
  return EXIT_NOT_WRITTEN;
}

int statusOf(Converted converted) {
  switch (converted) {
    case Converted::clean:
      return EXIT_CLEAN;
    case Converted::changed:
      return EXIT_CHANGED;
    case Converted::failed:
      break;
  }
  return EXIT_NOT_WRITTEN;
}

int run(int argc, char* argv[]) {
  std::ios_base::sync_with_stdio(false);
  Options options;
  if (!parseOptions(argc, argv, options, std::cerr)) {
    return EXIT_NOT_WRITTEN;
  }
  if (options.help || options.version) {
    if (options.help) {
      writeHelp(std::cout);
    } else {
      writeVersion(std::cout, DENSITY_REPORT_VERSION);
    }
    return finish(EXIT_CLEAN);
  }
  const bool fromFile = options.file && *options.file != "-";
  const int descriptor = fromFile ? open(options.file->c_str(), O_RDONLY | O_CLOEXEC) : 0;
  const char* const name = fromFile ? options.file->c_str() : STANDARD_INPUT;
  if (descriptor < 0) {
    sayCannotOpen(std::cerr, name, std::strerror(errno));
    return EXIT_NOT_WRITTEN;
  }
  FileSource source(descriptor);
  const Converted converted = convert(
      source, name, Settings{options.layout, options.columns, options.table}, std::cout, std::cerr);
  if (fromFile) {
    close(descriptor);
  }
  return finish(statusOf(converted));
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    static_cast<void>(std::fputs("density-report-import: out of memory\n", stderr));
  } catch (const std::exception& error) {
    static_cast<void>(std::fprintf(stderr, "density-report-import: %s\n", error.what()));
  }
  return EXIT_NOT_WRITTEN;
}
