// SPDX-License-Identifier: MIT
// Runs the density-report executable as a user does, in a fixture directory of its own, and
// collects what it wrote, its exit status and its peak memory.
//
// TOOL_WRAPPER, when set in the environment, is a command line put in front of the tool (a memory
// checker, say); the checker's own error status must differ from the tool's 0, 1 and 2. A
// cross-compiled tool runs behind the build's emulator (TOOL_EMULATOR, user-mode qemu), after
// the wrapper.
#ifndef DENSITY_REPORT_TESTS_TOOL_RUN_H_
#define DENSITY_REPORT_TESTS_TOOL_RUN_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace density_report::test {

struct Outcome {
  int status;  // the exit status, or 128 + the signal that ended the process
  std::string out;
  std::string err;
  long peakKiB;  // the process's peak resident memory
};

struct Options {
  std::vector<std::pair<std::string, std::string>> env;  // added to the environment
  std::string output;          // a file for standard output in place of capturing it
  bool closedPipe = false;     // standard output is a pipe that nobody reads any more
  bool ignoreSigpipe = false;  // the process starts with SIGPIPE ignored
  bool errToOut = false;       // standard error goes where standard output goes, as on a terminal
  long addressSpaceKiB = 0;    // when set, the most address space the process may use
  long stackKiB = 0;           // when set, the most its stack may grow to
  bool resetPeer = false;      // standard output is a connection that the peer has reset
  bool terminal = false;       // standard output is a pseudo-terminal in raw mode, read into out
};

// Returns `options` with the environment that has the dynamic loader load and relocate the
// program, then exit with status 0 without running it. Under an address space limit at which
// such a run does not end with 0, a run ends before the program starts: with status 127, or
// by the loader's own crash when its memory runs out part way.
Options loaderOnly(Options options);

// Runs `program` with the argument vector `argv` (its first element the invocation name, as the
// program sees it, and possibly none at all) in `dir`, with standard input empty.
Outcome runIn(const std::filesystem::path& dir, const std::string& program,
              const std::vector<std::string>& argv, const Options& options = {});

// Runs the build's program at `program` in `dir` with the arguments `args`, behind TOOL_WRAPPER if
// one is set and, in a cross build, behind the emulator.
Outcome runProgram(const std::filesystem::path& dir, const std::string& program,
                   const std::vector<std::string>& args, const Options& options = {});

// Runs the tool in `dir` with the arguments `args`, behind TOOL_WRAPPER if one is set.
Outcome runTool(const std::filesystem::path& dir, const std::vector<std::string>& args,
                const Options& options = {});

// Runs the tool in `dir` with the argument vector `argv`, as runIn does, behind no wrapper; an
// emulated tool is given the invocation name by the emulator (an empty one when there is none,
// as Linux gives a program exec'd without arguments).
Outcome runToolAs(const std::filesystem::path& dir, const std::vector<std::string>& argv,
                  const Options& options = {});

// Returns a directory that, first on PATH, lets a shell start the build's program at `program`
// by its file name: the program's own directory, or in a cross build one made for the test
// process, with a script of that name that starts the program behind the emulator. Requires:
// `program` is an absolute path.
std::string directoryForPath(const std::string& program);

// Returns whether the build's programs run behind an emulator, in one address space with it.
bool toolEmulated();

// Returns why an address space limit cannot show here how a program ends when memory runs out,
// or nullptr when it can: a checker, a sanitizer or an emulator needs much more address space
// than the program itself, and a library preloaded into every process may fail first, with its
// own message.
const char* whyNoMemoryLimit();

// Returns why no pseudo-terminal can be opened here (none mounted, as in a chroot), or an empty
// string when one can.
std::string whyNoTerminal();

// Returns the bytes of the file at `path`; none when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// The whole report on a file that holds no record.
extern const char* const EMPTY_REPORT;

// Returns the no-fill blocks (.nf to .fi) of the EXAMPLES section of the manual page `page`, in
// order.
std::vector<std::string> exampleBlocks(const std::string& page);

// Returns how many lines of `text` start with `start`.
std::size_t countLines(const std::string& text, const std::string& start);

// A fresh directory for each test, removed afterwards, in which the tool runs.
class Tool : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `text` as the directory's lab1data1.txt.
  void writeData(const std::string& text) const;

  Outcome run(const std::vector<std::string>& args = {}, const Options& options = {}) const {
    return runTool(dir_, args, options);
  }

  std::filesystem::path dir_;
};

// A Tool whose tests show the tool a pseudo-terminal: skipped where none can be opened.
class TerminalTool : public Tool {
 protected:
  void SetUp() override;
};

}  // namespace density_report::test

#endif  // DENSITY_REPORT_TESTS_TOOL_RUN_H_
