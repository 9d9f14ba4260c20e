// SPDX-License-Identifier: MIT
// How the converter ends when it cannot finish: a write that fails, a reader that has gone,
// memory that runs out; and how it names a file whose name a terminal would obey.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tool_run.h"

namespace density_report::test {
namespace {

namespace fs = std::filesystem;

const std::string fixtures = FIXTURE_DIR;

// Runs the converter in `dir` with `args`, behind TOOL_WRAPPER if one is set and, in a cross
// build, behind the emulator.
Outcome runImport(const fs::path& dir, const std::vector<std::string>& args,
                  const Options& options = {}) {
  return runProgram(dir, IMPORT_PATH, args, options);
}

// Returns true when the converter is loaded under `options`' limit: its run of --version ends
// neither with status 127 nor by a crash of the loader itself.
bool loads(const fs::path& dir, const Options& options) {
  const int status = runImport(dir, {"--version"}, options).status;
  return status != 127 &&
         !(status > 128 && runImport(dir, {"--version"}, loaderOnly(options)).status != 0);
}

class ImportEnd : public Tool {};

TEST_F(ImportEnd, SaysTheReasonOfAFailedWriteAndNothingMore) {
  Options full;
  full.output = "/dev/full";
  const Outcome result = runImport(dir_, {fixtures + "/statistics.csv"}, full);
  EXPECT_EQ(result.err, "density-report-import: write error: No space left on device\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(ImportEnd, StopsAtOnceWhenTheReaderHasGone) {
  {
    std::ofstream big(dir_ / "big.csv");
    for (int i = 0; i < 200000; ++i) {
      big << "Norway,5488984,385207\n";
    }
  }
  Options gone;
  gone.closedPipe = true;
  const Outcome killed = runImport(dir_, {"big.csv"}, gone);
  EXPECT_EQ(killed.err, "");
  EXPECT_EQ(killed.status, 128 + SIGPIPE);
  gone.ignoreSigpipe = true;
  const Outcome ignored = runImport(dir_, {"big.csv"}, gone);
  EXPECT_EQ(ignored.err, "");
  EXPECT_EQ(ignored.status, 1);
}

TEST_F(ImportEnd, EndsWithOneLineWhenMemoryRunsOut) {
  if (const char* const why = whyNoMemoryLimit(); why != nullptr) {
    GTEST_SKIP() << why;
  }
  // From too little memory to load the converter to enough for the whole run: in between, the
  // run either does what it does without a limit, or says one line with exit status 1. The
  // UTF-16 file needs a converter from its encoding, opened under the limit too; a workbook's
  // entries are inflated and parsed under it (memory running out there is no damaged file).
  // What loading takes depends on the libraries' sizes: it is found first, by the mebibyte.
  constexpr long MEBIBYTE = 1024;
  Options small;
  small.addressSpaceKiB = MEBIBYTE;
  while (small.addressSpaceKiB < 1024 * MEBIBYTE && !loads(dir_, small)) {
    small.addressSpaceKiB += MEBIBYTE;
  }
  const long loaded = small.addressSpaceKiB;
  for (const char* fixture : {"unicode-text.txt", "statistics.csv", "cells.xlsx"}) {
    const std::string path = fixtures + "/" + fixture;
    const Outcome unlimited = runImport(dir_, {path});
    ASSERT_EQ(unlimited.status, 0) << fixture << ": " << unlimited.err;
    int failures = 0;
    for (long limit = loaded - MEBIBYTE; limit <= loaded + 15 * MEBIBYTE; limit += 64) {
      small.addressSpaceKiB = limit;
      const Outcome result = runImport(dir_, {path}, small);
      if (result.status == 127 ||
          (result.status > 128 && runImport(dir_, {path}, loaderOnly(small)).status != 0)) {
        continue;  // the converter could not be loaded
      }
      const std::string where = std::to_string(limit) + " KiB, " + fixture;
      if (result.status == 1) {
        ++failures;
        EXPECT_EQ(result.out, "") << where;
        EXPECT_EQ(result.err, "density-report-import: out of memory\n") << where;
        continue;
      }
      EXPECT_EQ(result.status, unlimited.status) << where;
      EXPECT_EQ(result.out, unlimited.out) << where;
      EXPECT_EQ(result.err, unlimited.err) << where;
    }
    EXPECT_GT(failures, 0) << fixture;
  }
}

TEST_F(ImportEnd, EndsWithOneLineWhenTheStackCannotGrow) {
  if (const char* const why = whyNoMemoryLimit(); why != nullptr) {
    GTEST_SKIP() << why;
  }
  // A stack that cannot grow is memory run out too, said as such, never a segmentation fault.
  Options small;
  small.stackKiB = 64;
  const Outcome result = runImport(dir_, {fixtures + "/statistics.csv"}, small);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "density-report-import: out of memory\n");
}

TEST_F(ImportEnd, QuotesAFileNameThatATerminalWouldNotShowAsItIs) {
  struct Case {
    const char* label;
    std::string file;
    std::string shown;
  };
  const Case cases[] = {
      // A plain name, spaces and letters of any script included, is written as it is.
      {"plain", "t.csv", "t.csv"},
      {"a space and letters", "Län data.csv", "Län data.csv"},
      // What a terminal would obey or hide is quoted as file text is.
      {"an escape sequence", "t\x1b]0;PWNED\a.csv", "\"t\\x1b]0;PWNED\\x07.csv\""},
      {"a line feed", "t\n.csv", "\"t\\n.csv\""},
      {"a quote", "t\".csv", "\"t\\\".csv\""},
      {"a byte of no character", "t\xff.csv", "\"t\\xff.csv\""},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_ / c.file) << "";
    const Outcome opened = runImport(dir_, {c.file});
    EXPECT_EQ(opened.err,
              "density-report-import: " + c.shown + ": no records: nothing was written\n")
        << c.label;
    const Outcome missing = runImport(dir_, {"x" + c.file});
    EXPECT_EQ(missing.err, "density-report-import: " +
                               (c.shown[0] == '"' ? "\"x" + c.shown.substr(1) : "x" + c.shown) +
                               ": cannot open: No such file or directory\n")
        << c.label;
  }
}

}  // namespace
}  // namespace density_report::test
