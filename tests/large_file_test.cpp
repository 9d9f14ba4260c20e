// SPDX-License-Identifier: MIT
// Files of more than 2 GiB, which a 32-bit build opens only with 64-bit file offsets: each
// program run on a sparse file of 3 GiB, of records and then a hole, reads the records.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tool_run.h"

namespace density_report::test {
namespace {

constexpr off64_t GiB = off64_t{1024} * 1024 * 1024;

struct LargeFileCase {
  const char* label;
  const char* program;
  const char* file;  // written in the run's directory
  std::vector<std::string> args;
  bool recordsOut;  // standard output is the file's records, as read
};

const LargeFileCase largeFileCases[] = {
    {"the report tool", TOOL_PATH, "lab1data1.txt", {}, false},
#ifdef IMPORT_PATH
    {"the converter", IMPORT_PATH, "large.txt", {"large.txt"}, true},
#endif
};

// More records than the tool reads, so that it stops before the hole.
std::string records() {
  std::string text;
  for (int record = 1; record <= 260; ++record) {
    text += "C" + std::to_string(record) + " 1000 10\n";
  }
  return text;
}

class LargeFile : public Tool {};

TEST_F(LargeFile, OfEachProgramIsOpenedAndRead) {
  const std::string head = records();
  const std::string tooLarge = std::strerror(EOVERFLOW);
  for (const LargeFileCase& c : largeFileCases) {
    const std::string path = (dir_ / c.file).string();
    std::ofstream(path, std::ios::binary) << head;
    // The ...64 functions, so that the file is made whatever this test's own off_t.
    struct stat64 made {};
    if (truncate64(path.c_str(), 3 * GiB) != 0 || stat64(path.c_str(), &made) != 0 ||
        made.st_blocks > 64 * 1024 * 2) {
      GTEST_SKIP() << "no sparse file of 3 GiB can be made in " << dir_ << ": "
                   << std::strerror(errno);
    }
    const Outcome outcome = runProgram(dir_, c.program, c.args);
    EXPECT_EQ(outcome.err.find(tooLarge), std::string::npos) << c.label << ": " << outcome.err;
    if (c.recordsOut) {
      EXPECT_EQ(outcome.out, head) << c.label;
    } else {
      EXPECT_EQ(outcome.status, 2) << c.label;
      EXPECT_EQ(outcome.err,
                "density-report: lab1data1.txt:251: more than 250 records; those from this line "
                "on were not read; fix: keep at most 250 records in the file\n")
          << c.label;
    }
    std::remove(path.c_str());
  }
}

}  // namespace
}  // namespace density_report::test
