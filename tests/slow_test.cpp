// SPDX-License-Identifier: MIT
// Pathological data files, made at test time: what the tool writes, how it exits, and that its
// peak memory does not grow with the file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tool_run.h"

namespace density_report::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t MiB = 1024 * 1024;

// Most that a run on a huge file may use beyond a run on a three-record file.
constexpr long PEAK_MARGIN_KiB = 1024;

class Huge : public Tool {
 protected:
  // Peak memory of a run on a small file.
  long smallPeak() const {
    writeData("Bravo 100 10\nAlpha 200 20\nCharlie 30 1\n");
    return run().peakKiB;
  }

  // Writes lab1data1.txt as `head`, then `unit` repeated up to `size` bytes in all, then `tail`.
  void writeHuge(const std::string& head, const std::string& unit, std::uintmax_t size,
                 const std::string& tail) const {
    std::string block;
    while (block.size() < MiB) {
      block += unit;
    }
    std::ofstream out(dir_ / "lab1data1.txt", std::ios::binary);
    out << head;
    std::uintmax_t written = head.size();
    while (written + block.size() <= size) {
      out << block;
      written += block.size();
    }
    out << tail;
  }
};

TEST_F(Huge, ShortensAWordOf256MiBWithoutHoldingIt) {
  const long small = smallPeak();
  writeHuge("", "N", 256 * MiB, " 10 2\n");
  const Outcome result = run();
  EXPECT_EQ(result.err,
            "density-report: lab1data1.txt:1: name longer than 31 bytes; shown shortened to \"" +
                std::string(31, 'N') + "\"; fix: write the name in fewer bytes\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.out.find("\n" + std::string(31, 'N') + " 10         2          5.00      \n"),
            std::string::npos);
  EXPECT_LT(result.peakKiB - small, PEAK_MARGIN_KiB);
}

TEST_F(Huge, ReadsOnly250RecordsOfA1GiBFile) {
  const std::uintmax_t size = 1024 * MiB;
  if (fs::space(dir_).available < 2 * size) {
    GTEST_SKIP() << "needs 2 GiB of free space in " << dir_;
  }
  const long small = smallPeak();
  writeHuge("", "Country 5520000 385207\n", size, "");
  const Outcome result = run();
  EXPECT_EQ(result.err,
            "density-report: lab1data1.txt:251: more than 250 records; those from this line on "
            "were not read; fix: keep at most 250 records in the file\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(countLines(result.out, "Country "), 250U);
  EXPECT_LT(result.peakKiB - small, PEAK_MARGIN_KiB);
}

TEST_F(Huge, LooksAtABoundedPartOfA1GiBFileAfterAStop) {
  const std::uintmax_t size = 1024 * MiB;
  if (fs::space(dir_).available < 2 * size) {
    GTEST_SKIP() << "needs 2 GiB of free space in " << dir_;
  }
  const long small = smallPeak();
  // A stop on line 2; then one line of records, then a line of 1 GiB without a line end.
  writeHuge("Alpha 10 2\nBravo x 3\nCountry 5520000 385207\n", "N", size, "");
  const Outcome result = run();
  EXPECT_EQ(result.err,
            "density-report: lab1data1.txt:2: population \"x\" is not a number; reading stopped "
            "after 1 record; fix: write it in digits 0-9, or remove the line\n"
            "density-report: lab1data1.txt: 1 more line looks like a record and was not read\n"
            "density-report: lab1data1.txt:4: the rest of the file was not looked at; the look "
            "after a stop ends after 1048576 bytes\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_LT(result.peakKiB - small, PEAK_MARGIN_KiB);
}

TEST_F(Huge, FindsNoRecordIn100MiBOfWhitespace) {
  writeHuge("\n", " \t\r\n\v\f", 100 * MiB, "\n");
  const Outcome result = run();
  EXPECT_EQ(result.out, EMPTY_REPORT);
  EXPECT_EQ(result.err,
            "density-report: lab1data1.txt: no records; the median, the average and the total "
            "density are not a number; fix: give each line a name, a population and an area\n");
  EXPECT_EQ(result.status, 2);
}

}  // namespace
}  // namespace density_report::test
