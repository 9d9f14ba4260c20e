// SPDX-License-Identifier: MIT
// How a run of either program ends: its exit status, the last flush of standard output, and the
// fatal path that turns any exception, or memory too short even for one, into one line.
#ifndef DENSITY_REPORT_FINISH_H_
#define DENSITY_REPORT_FINISH_H_

#include <string_view>

namespace density_report {

// Exit statuses.
constexpr int EXIT_CLEAN = 0;   // the whole output written, nothing to say
constexpr int EXIT_FAILED = 1;  // no output written, or not all of it
constexpr int EXIT_WARNED = 2;  // the output written, with warnings on standard error

// Flushes standard output, then writes `warnings` to standard error, so that they come last on
// a terminal. Returns `status` when everything written to standard output reached it; otherwise
// says why ("`program`: write error: reason", the failed write's reason where standard output
// writes through a DescriptorOutput) unless the reader has gone (a closed pipe), and returns
// EXIT_FAILED. Needs no memory.
int finish(const char* program, int status, std::string_view warnings);

// Writes "`program`: `what`" on standard error, as a last resort: through C stdio, whose standard
// error needs no memory of its own and is untouched by whatever state the C++ streams were left
// in. If even that fails, nothing more can be said.
void sayFatal(const char* program, const char* what);

// Returns what `run` returns for `argc` and `argv`. When it throws, or memory is so short that
// the C++ runtime cannot even allocate an exception and terminates, says so with sayFatal ("out
// of memory", the exception's text, or "unknown error") and returns (or exits with) EXIT_FAILED;
// a stack that cannot grow, as memory runs out, is said as "out of memory" too.
int runGuarded(const char* program, int (*run)(int, char*[]), int argc, char* argv[]);

}  // namespace density_report

#endif  // DENSITY_REPORT_FINISH_H_
