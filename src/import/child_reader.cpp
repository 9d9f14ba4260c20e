// SPDX-License-Identifier: MIT
// Readers in a child process.
#include "child_reader.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace density_report::importer {

namespace {

constexpr std::size_t BLOCK_BYTES = std::size_t{64} * 1024;

// What the child sends, each a byte followed by its fields.
constexpr char BEGIN = 'B';    // a table: its name
constexpr char ROW = 'R';      // a row: its line, its width and its fields
constexpr char END = 'E';      // the table's end
constexpr char OUTCOME = 'O';  // the reading's outcome: the problem, its line and its detail

// The child's side: the tables written to the pipe, in blocks.
class PipeSink : public TableSink {
 public:
  explicit PipeSink(int descriptor) : descriptor_(descriptor) {}
  void begin(std::string_view name) override {
    bytes_ += BEGIN;
    text(name);
  }
  void take(const Row& row) override {
    bytes_ += ROW;
    number(static_cast<std::uint64_t>(row.line));
    number(row.width);
    number(row.fields.size());
    for (const std::string& field : row.fields) {
      text(field);
    }
    if (bytes_.size() >= BLOCK_BYTES) {
      flush();
    }
  }
  void end() override { bytes_ += END; }
  bool skipping() const override { return false; }
  bool done() const override { return false; }
  void outcome(const DocumentOutcome& outcome) {
    bytes_ += OUTCOME;
    number(static_cast<std::uint64_t>(outcome.problem));
    number(static_cast<std::uint64_t>(outcome.line));
    text(outcome.detail);
    flush();
  }

 private:
  void number(std::uint64_t value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void text(std::string_view text) {
    number(text.size());
    bytes_.append(text);
  }
  // Writes what is held; ends the child when the parent has stopped reading.
  void flush() {
    for (std::size_t written = 0; written < bytes_.size();) {
      const ssize_t got = ::write(descriptor_, bytes_.data() + written, bytes_.size() - written);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0) {
        _exit(0);
      }
      written += static_cast<std::size_t>(got);
    }
    bytes_.clear();
  }

  int descriptor_;
  std::string bytes_;
};

// The parent's side: the pipe read in blocks.
class PipeReader {
 public:
  explicit PipeReader(int descriptor) : descriptor_(descriptor) {}
  // Reads `size` bytes into `into`; returns false at the end of the pipe.
  bool take(char* into, std::size_t size) {
    while (size > 0) {
      if (position_ == filled_ && !fill()) {
        return false;
      }
      const std::size_t taken = std::min(size, filled_ - position_);
      std::memcpy(into, block_.data() + position_, taken);
      position_ += taken;
      into += taken;
      size -= taken;
    }
    return true;
  }
  bool number(std::uint64_t& value) { return take(reinterpret_cast<char*>(&value), sizeof value); }
  bool text(std::string& text) {
    std::uint64_t size = 0;
    if (!number(size) || size > MAX_FIELD_BYTES + BLOCK_BYTES) {
      return false;
    }
    text.resize(static_cast<std::size_t>(size));  // bounded above
    return take(text.data(), text.size());
  }

 private:
  bool fill() {
    for (;;) {
      const ssize_t got = ::read(descriptor_, block_.data(), block_.size());
      if (got < 0 && errno == EINTR) {
        continue;
      }
      position_ = 0;
      filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
      return got > 0;
    }
  }

  int descriptor_;
  std::array<char, BLOCK_BYTES> block_{};
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
};

bool takeRow(PipeReader& pipe, Row& row) {
  std::uint64_t line = 0;
  std::uint64_t width = 0;
  std::uint64_t count = 0;
  if (!pipe.number(line) || !pipe.number(width) || !pipe.number(count) || count > MAX_FIELDS) {
    return false;
  }
  row.line = static_cast<std::int64_t>(line);
  row.width = static_cast<std::size_t>(width);  // a size_t of the child's, of this build
  row.fields.resize(static_cast<std::size_t>(count));
  for (std::string& field : row.fields) {
    if (!pipe.text(field)) {
      return false;
    }
  }
  return true;
}

// Gives what the child sends to `chooser` until its outcome, the pipe's end, or the chooser is
// done; returns true with `outcome` set when the child's outcome came.
bool relay(PipeReader& pipe, TableChooser& chooser, DocumentOutcome& outcome) {
  Row row;
  std::string name;
  for (char kind = 0; !chooser.done() && pipe.take(&kind, 1);) {
    std::uint64_t problem = 0;
    std::uint64_t line = 0;
    const bool read = kind == BEGIN ? pipe.text(name)
                      : kind == ROW ? takeRow(pipe, row)
                      : kind == END ? true
                      : kind == OUTCOME
                          ? pipe.number(problem) && pipe.number(line) && pipe.text(outcome.detail)
                          : false;
    if (!read) {
      return false;
    }
    if (kind == BEGIN) {
      chooser.begin(name);
    } else if (kind == ROW) {
      chooser.take(row);
    } else if (kind == END) {
      chooser.end();
    } else {
      outcome.problem = static_cast<DocumentProblem>(problem);
      outcome.line = static_cast<std::int64_t>(line);
      return true;
    }
  }
  outcome = {};
  return chooser.done();
}

[[noreturn]] void runChild(const TableReading& read, int descriptor) {
  try {
    static_cast<void>(signal(SIGPIPE, SIG_IGN));
    PipeSink sink(descriptor);
    sink.outcome(read(sink));
  } catch (...) {
    _exit(1);
  }
  _exit(0);
}

}  // namespace

DocumentOutcome readInChild(const TableReading& read, TableChooser& chooser) {
  std::array<int, 2> ends{};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(ends[0]);
    close(ends[1]);
    throw std::system_error(error, std::generic_category(), "fork");
  }
  if (child == 0) {
    close(ends[0]);
    runChild(read, ends[1]);
  }
  close(ends[1]);
  PipeReader pipe(ends[0]);
  DocumentOutcome outcome;
  const bool relayed = relay(pipe, chooser, outcome);
  close(ends[0]);
  if (chooser.done()) {
    kill(child, SIGKILL);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!relayed) {
    return {DocumentProblem::damaged, "its reader failed on it", 0};
  }
  return outcome.problem == DocumentProblem::none ? chooser.finish() : outcome;
}

}  // namespace density_report::importer
