// SPDX-License-Identifier: MIT
// The ends of a run: the last flush and the fatal path.
#include "finish.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

#include "output.h"

namespace density_report {

namespace {

// The program that the terminate handler speaks for.
const char* fatalProgram = "";

}  // namespace

int finish(const char* program, int status, std::string_view warnings) {
  std::cout.flush();
  int error = errno;
  if (const auto* output = dynamic_cast<const DescriptorOutput*>(std::cout.rdbuf());
      output != nullptr && output->error() != 0) {
    error = output->error();
  }
  std::cerr.write(warnings.data(), static_cast<std::streamsize>(warnings.size())) << std::flush;
  if (std::cout) {
    return status;
  }
  if (error != EPIPE) {
    std::cerr << program << ": write error: " << std::strerror(error) << std::endl;
  }
  return EXIT_FAILED;
}

void sayFatal(const char* program, const char* what) {
  static_cast<void>(std::fprintf(stderr, "%s: %s\n", program, what));
}

int runGuarded(const char* program, int (*run)(int, char*[]), int argc, char* argv[]) {
  fatalProgram = program;
  std::set_terminate([] {
    sayFatal(fatalProgram, "out of memory");
    std::_Exit(EXIT_FAILED);
  });
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    sayFatal(program, "out of memory");
  } catch (const std::exception& error) {
    sayFatal(program, error.what());
  } catch (...) {
    sayFatal(program, "unknown error");
  }
  return EXIT_FAILED;
}

}  // namespace density_report
