// SPDX-License-Identifier: MIT
// Running the density-report executable for the end-to-end tests.
#include "tool_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace density_report::test {
namespace {

namespace fs = std::filesystem;

// Returns the words of `text`, split at whitespace; none for a null pointer.
std::vector<std::string> words(const char* text) {
  std::vector<std::string> words;
  // std::getenv gives a null pointer for a variable that is not set, and a string must not be
  // built from one.
  std::istringstream in(text != nullptr ? text : "");
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

// Returns the emulator's command line that runs `program` with the argument vector `argv` (its
// invocation name given by qemu's -0), or `argv` itself when the build's programs run natively.
std::vector<std::string> emulated(const std::string& program,
                                  const std::vector<std::string>& argv) {
  std::vector<std::string> command = words(TOOL_EMULATOR);
  if (command.empty()) {
    return argv;
  }
  // With an emulator E, the argument vector {"DEBUG", "x"} becomes: E -0 DEBUG program x. The
  // first element moves behind -0 and the others follow the program. An empty vector still puts an
  // empty word after -0, or the program's path would be taken for the name.
  command.insert(command.end(), {"-0", argv.empty() ? "" : argv.front(), program});
  if (!argv.empty()) {
    command.insert(command.end(), argv.begin() + 1, argv.end());
  }
  return command;
}

// Returns one end of a local packet socket pair whose other end was closed with a packet unread,
// so that the first write to it fails with ECONNRESET, as on a network connection that the peer
// has reset; -1 when no pair could be made. It takes no network: a build without one has even
// the loopback interface down.
int resetConnection() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) {
    return -1;
  }
  // A stream socket would give EPIPE instead, which the tool takes for a reader that has gone.
  const bool unread = write(ends[1], "x", 1) == 1;
  // The packet has to be waiting unread before this end closes, since that is what turns the close
  // into a reset for ends[1].
  close(ends[0]);
  if (!unread) {
    close(ends[1]);
    return -1;
  }
  return ends[1];
}

// Opens a pseudo-terminal in raw mode, so that what is written to it arrives unchanged; sets
// `controller` to the end that reads it and returns the terminal's own end, or -1.
int openTerminal(int& controller) {
  // O_NOCTTY here and below keeps the pseudo-terminal from becoming the controlling terminal of
  // the test process.
  controller = posix_openpt(O_RDWR | O_NOCTTY);
  if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) {
    return -1;
  }
  const char* const name = ptsname(controller);
  const int terminal = name != nullptr ? open(name, O_RDWR | O_NOCTTY) : -1;
  termios mode{};
  if (terminal < 0 || tcgetattr(terminal, &mode) != 0) {
    return -1;
  }
  // Raw mode turns output processing off. Otherwise each "\n" would arrive as "\r\n", and
  // comparisons of whole bytes would fail.
  cfmakeraw(&mode);
  return tcsetattr(terminal, TCSANOW, &mode) == 0 ? terminal : -1;
}

// Returns what arrives at `controller` until the terminal's last writer has gone.
std::string readTerminal(int controller) {
  std::string text;
  char buffer[4096];
  // When the terminal's last open end closes, Linux makes this read fail with EIO instead of
  // returning 0; the loop ends on either.
  for (ssize_t got; (got = read(controller, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(controller);
  return text;
}

// In the child: sets up the process as `options` say and runs `program`; never returns.
[[noreturn]] void startChild(const fs::path& dir, const std::string& program,
                             const std::vector<std::string>& argv, const Options& options,
                             const fs::path& out, const fs::path& err, int pipeEnd) {
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    // execvp takes pointers to non-const characters but does not write through them. The strings
    // stay owned by `argv`, which outlives the call.
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  // Set before execvp, which passes this environment on and takes PATH from it when `program`
  // holds no slash.
  for (const auto& [name, value] : options.env) {
    setenv(name.c_str(), value.c_str(), 1);
  }
  if (options.ignoreSigpipe) {
    // An ignored signal stays ignored across exec, so the program starts with this setting.
    std::signal(SIGPIPE, SIG_IGN);
  }
  const int in = open("/dev/null", O_RDONLY);
  // The files are opened before chdir below, so a relative path in `options.output` counts from
  // the test process's directory, not from `dir`.
  const int o = pipeEnd >= 0 ? pipeEnd : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int e = options.errToOut ? o : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // With errToOut, `o` and `e` are one descriptor, so 1 and 2 share a file offset: the two streams
  // append to one another in the order written instead of overwriting each other. Status 126 tells
  // a failed setup from a failed exec, which gives 127.
  if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
      chdir(dir.c_str()) != 0) {
    _exit(126);
  }
  // The limits come last, so the setup above runs without them; they stay in force across exec.
  if (options.addressSpaceKiB > 0) {
    const rlim_t bytes = static_cast<rlim_t>(options.addressSpaceKiB) * 1024;
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
  }
  if (options.stackKiB > 0) {
    const rlim_t bytes = static_cast<rlim_t>(options.stackKiB) * 1024;
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_STACK, &limit);
  }
  execvp(program.c_str(), args.data());
  // Reached only when execvp has failed. _exit skips the exit handlers and the stdio buffers
  // copied from the test process, which would otherwise be flushed twice.
  _exit(127);
}

}  // namespace

Outcome runIn(const fs::path& dir, const std::string& program, const std::vector<std::string>& argv,
              const Options& options) {
  // The process id keeps test processes that run side by side out of each other's files. Runs
  // within one process reuse the names, each run removing its own files at the end.
  const std::string tag = std::to_string(getpid());
  const fs::path out = options.output.empty() ? fs::temp_directory_path() / ("tool-out-" + tag)
                                              : fs::path(options.output);
  const fs::path err = fs::temp_directory_path() / ("tool-err-" + tag);
  int pipeEnd = -1;
  if (options.closedPipe) {
    int ends[2];
    if (pipe(ends) != 0) {
      return {-1, "", "pipe failed", 0};
    }
    close(ends[0]);  // nobody will read
    pipeEnd = ends[1];
  } else if (options.resetPeer) {
    pipeEnd = resetConnection();
    if (pipeEnd < 0) {
      return {-1, "", "socketpair failed", 0};
    }
  }
  int controller = -1;
  if (options.terminal) {
    pipeEnd = openTerminal(controller);
    if (pipeEnd < 0) {
      return {-1, "", "no pseudo-terminal", 0};
    }
  }
  const pid_t pid = fork();
  if (pid == 0) {
    startChild(dir, program, argv, options, out, err, pipeEnd);
  }
  // The child has its own copy by now. While this one stayed open, the terminal would still have a
  // writer and readTerminal would never see the end.
  if (pipeEnd >= 0) {
    close(pipeEnd);
  }
  // Read before waiting: a terminal buffers only a little, so a child with more to write would
  // block while the parent waited for it to exit.
  const std::string shown = options.terminal ? readTerminal(controller) : "";
  int wait = 0;
  rusage usage{};
  // wait4 is used because it gives the resource usage of this one child, where getrusage would
  // give figures for all children waited for so far.
  wait4(pid, &wait, 0, &usage);
  // A child killed by signal 13 gives 128 + 13 = 141, as in a shell. With errToOut no error file
  // is made, and readFile then returns an empty string.
  Outcome outcome{WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait), "", readFile(err),
                  usage.ru_maxrss};
  if (options.terminal) {
    outcome.out = shown;
  } else if (options.output.empty() && pipeEnd < 0) {
    // `pipeEnd` keeps its number after the close above, so it still tells here that standard
    // output did not go to a file.
    outcome.out = readFile(out);
  }
  fs::remove(err);
  // A file that the caller named is left in place, neither read back nor removed; it may be a
  // device such as /dev/full.
  if (options.output.empty()) {
    fs::remove(out);
  }
  return outcome;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Options loaderOnly(Options options) {
  // Added at the end, these win over earlier entries of the same name, as startChild sets the
  // variables in order. The first makes the loader list the libraries instead of starting the
  // program, as ldd does; the other two have it process the relocations too, as for ldd -r.
  options.env.emplace_back("LD_TRACE_LOADED_OBJECTS", "1");
  options.env.emplace_back("LD_BIND_NOW", "1");
  options.env.emplace_back("LD_WARN", "1");
  return options;
}

Outcome runProgram(const fs::path& dir, const std::string& program,
                   const std::vector<std::string>& args, const Options& options) {
  // The order is wrapper, emulator, program, arguments. The first word present is what gets
  // executed, so without a wrapper or an emulator it is the program itself.
  std::vector<std::string> argv = words(std::getenv("TOOL_WRAPPER"));
  std::vector<std::string> launched = emulated(program, {program});
  argv.insert(argv.end(), launched.begin(), launched.end());
  argv.insert(argv.end(), args.begin(), args.end());
  return runIn(dir, argv.front(), argv, options);
}

Outcome runTool(const fs::path& dir, const std::vector<std::string>& args, const Options& options) {
  return runProgram(dir, TOOL_PATH, args, options);
}

Outcome runToolAs(const fs::path& dir, const std::vector<std::string>& argv,
                  const Options& options) {
  if (!toolEmulated()) {
    // Natively the path to execute and the invocation name are passed apart, so argv may start
    // with any word or be empty.
    return runIn(dir, TOOL_PATH, argv, options);
  }
  const std::vector<std::string> command = emulated(TOOL_PATH, argv);
  return runIn(dir, command.front(), command, options);
}

std::string directoryForPath(const std::string& program) {
  const fs::path path(program);
  if (!toolEmulated()) {
    return path.parent_path().string();
  }
  // Removed when the test process ends.
  static const struct Scripts {
    fs::path dir =
        fs::temp_directory_path() / ("density-report-emulated-" + std::to_string(getpid()));
    Scripts() { fs::create_directories(dir); }
    ~Scripts() {
      // The overload with an error code does not throw on a failed removal, which in a destructor
      // would end the process.
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } scripts;
  const fs::path script = scripts.dir / path.filename();
  // exec replaces the shell, so the caller gets the emulator's own exit status or signal. "$@"
  // below hands on the script's arguments unsplit.
  std::string command = "#!/bin/sh\nexec";
  for (const std::string& word : emulated(program, {path.filename().string()})) {
    command += " '" + word + "'";
  }
  // The temporary stream closes at the end of this statement, so the script is complete before it
  // is made executable.
  std::ofstream(script) << command << " \"$@\"\n";
  fs::permissions(script, fs::perms::owner_all);
  return scripts.dir.string();
}

bool toolEmulated() { return !words(TOOL_EMULATOR).empty(); }

const char* whyNoMemoryLimit() {
#if defined(__SANITIZE_ADDRESS__)
  return "address space limits do not apply under a sanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return "address space limits do not apply under a sanitizer";
#endif
#endif
  const char* wrapper = std::getenv("TOOL_WRAPPER");
  // A variable that is set but empty counts as no wrapper, since `words` finds nothing in it.
  if (wrapper != nullptr && *wrapper != '\0') {
    return "address space limits do not apply under a checker";
  }
  if (toolEmulated()) {
    return "an address space limit applies to the emulator that runs the program as well";
  }
  const char* preload = std::getenv("LD_PRELOAD");
  if (preload != nullptr && *preload != '\0') {
    return "the libraries in LD_PRELOAD load under the address space limit too";
  }
  return nullptr;
}

std::string whyNoTerminal() {
  int controller = -1;
  const int terminal = openTerminal(controller);
  // Taken before close below, which may change errno. The text is used only when opening failed.
  const std::string reason = std::strerror(errno);
  // The controller can be open even though a later step failed, so it is closed in both cases.
  if (controller >= 0) {
    close(controller);
  }
  if (terminal < 0) {
    return "no pseudo-terminal can be opened here: " + reason;
  }
  close(terminal);
  return "";
}

// Compared byte for byte, so the spaces that pad the heading and the sign of "-nan" count.
const char* const EMPTY_REPORT =
    "List of Countries\n"
    "Name                          Pop.      Area      Density   \n"
    "\n"
    "Least Dense Country\nNo country has a positive density.\n\n"
    "Most Dense Country\nNo country has a positive density.\n\n"
    "Median Density Value: -nan\n\n"
    "Density Average: -nan\n\n"
    "Total Density: -nan\n\n";

std::vector<std::string> exampleBlocks(const std::string& page) {
  std::vector<std::string> blocks;
  const std::size_t examples = page.find(".SH EXAMPLES");
  // Without the section the search starts at the end of the page, finds nothing and returns no
  // blocks.
  std::size_t at = examples == std::string::npos ? page.size() : examples;
  for (;;) {
    const std::size_t start = page.find(".nf\n", at);
    // A block that is never closed ends the search and is not returned.
    const std::size_t end = start == std::string::npos ? start : page.find(".fi\n", start);
    if (end == std::string::npos) {
      return blocks;
    }
    // Skips the four bytes of ".nf\n". In ".nf\nab\n.fi\n" start is 0 and end is 7, so three bytes
    // from 4 are taken: "ab\n".
    blocks.push_back(page.substr(start + 4, end - start - 4));
    at = end;
  }
}

std::size_t countLines(const std::string& text, const std::string& start) {
  std::size_t lines = 0;
  // Finds each occurrence and counts those at the start of a line. For "a" in "a\nba\na" the hits
  // are at 0, 3 and 5; the one at 3 follows a "b", so the result is 2.
  for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
    lines += at == 0 || text[at - 1] == '\n' ? 1U : 0U;
  }
  return lines;
}

void Tool::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "density-report-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so `pattern` holds the real name afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
}

void Tool::TearDown() { fs::remove_all(dir_); }

void TerminalTool::SetUp() {
  // The base class goes first, so the directory exists when its TearDown runs; GoogleTest calls
  // that after a skip here too.
  Tool::SetUp();
  const std::string why = whyNoTerminal();
  if (!why.empty()) {
    GTEST_SKIP() << why;
  }
}

void Tool::writeData(const std::string& text) const {
  // Replaces what an earlier call wrote, so one test can go through several data files. Binary
  // mode leaves line ends as given.
  std::ofstream(dir_ / "lab1data1.txt", std::ios::binary) << text;
}

}  // namespace density_report::test
