// SPDX-License-Identifier: MIT
// The ends of a run: the last flush and the fatal path.
#include "finish.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <iostream>
#include <new>
#include <string_view>

#include "output.h"

namespace density_report {

namespace {

// The program that the terminate handler speaks for.
const char* fatalProgram = "";

// Where the run's stack began, and how far below it the stack may reach.
std::uintptr_t stackStart = 0;
std::uintptr_t stackReach = 0;

// The most a stack without a limit of its own is taken to reach.
constexpr std::uintptr_t UNLIMITED_STACK_REACH = std::uintptr_t{1} << 30;

// The stack the handler below runs on, as a stack is aligned: the run's own could not grow.
constexpr std::size_t HANDLER_STACK_BYTES = std::size_t{64} * 1024;
constexpr std::size_t STACK_ALIGNMENT = 16;
alignas(STACK_ALIGNMENT) char handlerStack[HANDLER_STACK_BYTES];

// Writes `text` on standard error, as a signal handler may.
void writeSafely(const char* text) {
  // Nothing more can be said when even this fails.
  const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
  static_cast<void>(written);
}

// A fault just below the stack is a stack that could not grow: under a limit of address space,
// memory ran out. That is said as any other lack of memory is; any other fault takes its
// default course once the handler has returned.
void sayStackExhausted(int /*signal*/, siginfo_t* info, void* /*context*/) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (address < stackStart && stackStart - address <= stackReach) {
    writeSafely(fatalProgram);
    writeSafely(": out of memory\n");
    _exit(EXIT_FAILED);
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  static_cast<void>(sigaction(SIGSEGV, &fallback, nullptr));
}

// Has a stack that cannot grow said as memory running out, where no sanitizer handles faults.
[[gnu::noinline]] void guardStack() {
#if defined(__SANITIZE_ADDRESS__)
  return;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return;
#endif
#endif
  stackStart = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  rlimit limit{};
  const bool limited = getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
  stackReach = limited ? static_cast<std::uintptr_t>(limit.rlim_cur) : UNLIMITED_STACK_REACH;
  stack_t alternate{};
  alternate.ss_sp = handlerStack;
  alternate.ss_size = sizeof handlerStack;
  // Its mask, zero-filled, is the empty set: no signal is blocked while the handler runs.
  struct sigaction action {};
  action.sa_sigaction = sayStackExhausted;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  if (sigaltstack(&alternate, nullptr) == 0) {
    static_cast<void>(sigaction(SIGSEGV, &action, nullptr));
  }
}

// The stack a run may need, with room to spare (either program needs less than 160 KiB).
constexpr std::size_t STACK_RESERVE = std::size_t{256} * 1024;

// Maps the stack that a run may need before it begins, while memory is plentiful: a stack that
// must grow later, when memory has run out, cannot. The mapping stays the stack's once made.
[[gnu::noinline]] void reserveStack() {
  char reserve[STACK_RESERVE];
  // A write to the reserve's lowest byte maps all of it; through a volatile pointer it is made,
  // and the reserve's address passed where the compiler cannot see keeps all of it in the frame.
  volatile char* const lowest = reserve;
  *lowest = 0;
  asm volatile("" : : "r"(reserve) : "memory");
}

}  // namespace

int finish(const char* program, int status, std::string_view warnings) {
  std::cout.flush();
  int error = errno;
  if (const DescriptorOutput* output = DescriptorOutput::find(std::cout.rdbuf());
      output != nullptr && output->error() != 0) {
    error = output->error();
  }
  std::cerr.write(warnings.data(), static_cast<std::streamsize>(warnings.size())) << std::flush;
  if (std::cout) {
    return status;
  }
  if (error != EPIPE) {
    std::cerr << std::string_view(program)
              << ": write error: " << std::string_view(std::strerror(error)) << '\n'
              << std::flush;
  }
  return EXIT_FAILED;
}

// The longest fatal line, its line end included; a longer one is cut.
constexpr std::size_t FATAL_LINE_BYTES = 512;

void sayFatal(const char* program, const char* what) {
  // The whole line made first, then written in one write, with no stream buffer: should the
  // stack give out while the line is made, the handler above says it once, never half a line
  // and then the line again.
  static std::array<char, FATAL_LINE_BYTES> line;
  const int made = std::snprintf(line.data(), line.size(), "%s: %s\n", program, what);
  if (made <= 0) {
    return;
  }
  const std::size_t length = std::min(static_cast<std::size_t>(made), line.size() - 1);
  line[length - 1] = '\n';  // a line cut to the buffer still ends as a line
  const ssize_t written = write(STDERR_FILENO, line.data(), length);
  static_cast<void>(written);
}

int runGuarded(const char* program, int (*run)(int, char*[]), int argc, char* argv[]) {
  fatalProgram = program;
  guardStack();
  reserveStack();
  std::set_terminate([] {
    sayFatal(fatalProgram, "out of memory");
    _exit(EXIT_FAILED);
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
