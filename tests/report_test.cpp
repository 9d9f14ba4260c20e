// SPDX-License-Identifier: MIT
// Tests of the exact text of each report.
#include "report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"

namespace density_report {
namespace {

// A record as the reader leaves it.
Country country(const char* name, std::int32_t population, std::int32_t area) {
  Country c{};
  c.population = population;
  c.area = area;
  c.density = area > 0 ? static_cast<double>(population) / static_cast<double>(area) : 0.0;
  std::memcpy(c.name, name, std::min(std::strlen(name), std::size_t{NAME_SIZE - 1}));
  return c;
}

// `record` with its density set to `density`, which no population and area of 32 bits may give.
Country withDensity(Country record, double density) {
  record.density = density;
  return record;
}

// A list already in density order.
std::vector<Country> list(std::initializer_list<Country> records) { return records; }

const char* const header = "Name                          Pop.      Area      Density   \n";

TEST(PrintCountries, WritesPaddedRowsInListOrder) {
  const auto countries = list({country("Zero", 5, 0), country("Alpha", 1000, 10),
                               country("Abcdefghijklmnopqrstuvwxyz01234", 2147483647, -1),
                               country("C\xc3\xb4te_d'Ivoire", 7, 1)});
  // The third name is 31 bytes: one more than its field, so its row moves right by one. The
  // fields count bytes, not characters: on a terminal, the row with the two-byte \xc3\xb4
  // looks one column short.
  const std::string expected =
      std::string("List of Countries\n") + header +
      "Zero                           5          0          0.00      \n"
      "Alpha                          1000       10         100.00    \n"
      "Abcdefghijklmnopqrstuvwxyz01234 2147483647 -1         0.00      \n"
      "C\xc3\xb4te_d'Ivoire                 7          1          7.00      \n"
      "\n";
  EXPECT_EQ(captureStdout([&] { printCountries(countries.data(), 4); }), expected);
}

TEST(PrintCountries, WritesTitleAndHeaderForAnEmptyList) {
  EXPECT_EQ(captureStdout([] { printCountries(nullptr, 0); }),
            std::string("List of Countries\n") + header + "\n");
}

TEST(PrintCountries, LeavesLeftAlignmentAndTwoDecimalsOn) {
  const auto countries = list({country("Alpha", 1, 3)});
  EXPECT_EQ(captureStdout([&] {
              printCountries(countries.data(), 1);
              std::cout << std::setw(6) << 1 << '|' << 1.0 / 3.0;
            }).substr(std::strlen("List of Countries\n") + std::strlen(header)),
            "Alpha                          1          3          0.33      \n\n1     |0.33");
}

TEST(PrintCountries, WritesDensitiesAsTheStreamsFixedNotationDoes) {
  const double densities[] = {// Exactly halfway in binary, and close to halfway.
                              0.125, 0.375, 2.5e-3, 2.675, 1.005, 999.995, 99999999.995,
                              // Repeating fractions and the ends of the range.
                              1.0 / 3.0, 2.0 / 3.0, 1e9 / 3.0, 2147483647.0, -2147483648.0, 5e-324,
                              -0.001, -0.0, 0.0,
                              // Halfway in decimal but not in binary.
                              76.445,
                              // Too wide for the fast path: written by the stream itself.
                              1e300, -1e300};
  for (const double density : densities) {
    Country record = country("Alpha", 1, 1);
    record.density = density;
    std::ostringstream cell;
    cell << std::fixed << std::setprecision(2) << std::left << std::setw(10) << density << "\n\n";
    const std::string table = captureStdout([&] { printCountries(&record, 1); });
    const std::size_t densityColumn = table.find("Alpha") + 53;  // column 54 of the row
    EXPECT_EQ(table.substr(densityColumn), cell.str()) << "density " << density;
  }
}

TEST(PrintExtremes, ChoosesTheFirstOfEqualDensitiesAndSkipsNonPositiveOnes) {
  // Densities in list order: -1, 0, 5, 5, 9, 9.
  const auto countries =
      list({country("Minus", -10, 10), country("Zero", 3, 0), country("Echo", 10, 2),
            country("Delta", 25, 5), country("Bravo", 90, 10), country("Alpha", 18, 2)});
  EXPECT_EQ(captureStdout([&] { printExtremes(countries.data(), 6); }),
            "Least Dense Country\nName: Echo\nPopulation: 10\nArea: 2\nDensity: 5.00\n\n"
            "Most Dense Country\nName: Bravo\nPopulation: 90\nArea: 10\nDensity: 9.00\n\n");
}

TEST(PrintExtremes, ShowsASingleCountryInBothBlocks) {
  const auto countries = list({country("Alpha", 1, 3)});
  EXPECT_EQ(captureStdout([&] { printExtremes(countries.data(), 1); }),
            "Least Dense Country\nName: Alpha\nPopulation: 1\nArea: 3\nDensity: 0.33\n\n"
            "Most Dense Country\nName: Alpha\nPopulation: 1\nArea: 3\nDensity: 0.33\n\n");
}

TEST(PrintExtremes, SaysSoWhenNoCountryHasAPositiveDensity) {
  const std::string none =
      "Least Dense Country\nNo country has a positive density.\n\n"
      "Most Dense Country\nNo country has a positive density.\n\n";
  const auto countries = list({country("Minus", -10, 10), country("Zero", 3, 0)});
  EXPECT_EQ(captureStdout([&] { printExtremes(countries.data(), 2); }), none);
  EXPECT_EQ(captureStdout([] { printExtremes(nullptr, 0); }), none);
}

// Writes the three closing reports, as the tool runs them.
std::string closingReports(const std::vector<Country>& countries) {
  const int count = static_cast<int>(countries.size());
  return captureStdout([&] {
    printMedian(countries.data(), count);
    printAverage(countries.data(), count);
    printTotalDensity(countries.data(), count);
  });
}

struct ClosingCase {
  std::vector<Country> countries;
  const char* median;
  const char* average;
  const char* total;
};

const ClosingCase closingCases[] = {
    // Odd count: the middle record; even count: the upper middle one, not a mean.
    {list({country("A", 1, 1), country("B", 2, 1), country("C", 10, 1)}), "2.00", "4.33", "4.33"},
    {list({country("A", 1, 1), country("B", 2, 1), country("C", 3, 1), country("D", 10, 1)}),
     "3.00", "4.00", "4.00"},
    // The total density weighs by area; the average does not.
    {list({country("Alpha", 100, 10), country("Bravo", 900, 10)}), "90.00", "50.00", "50.00"},
    {list({country("Alpha", 100, 10), country("Bravo", 900, 90)}), "10.00", "10.00", "10.00"},
    {list({country("Bravo", 100, 4), country("Alpha", 100, 1)}), "100.00", "62.50", "40.00"},
    // Area 0: density 0 counts in the average; the population counts in the total.
    {list({country("Zero", 50, 0), country("Alpha", 100, 10)}), "10.00", "5.00", "15.00"},
    // Rounding is the stream's own: 0.125 is exactly halfway.
    {list({country("A", 1, 8)}), "0.12", "0.12", "0.12"},
    // Nothing to divide by.
    {list({}), "-nan", "-nan", "-nan"},
    {list({country("A", 0, 0)}), "0.00", "0.00", "-nan"},
    {list({country("Zero", 5, 0)}), "0.00", "0.00", "inf"},
    // Densities of 2^56 and more, written by the C library's formatting.
    {list({withDensity(country("A", 1, 1), 0x1p60)}), "1152921504606846976.00",
     "1152921504606846976.00", "1.00"},
    {list({withDensity(country("A", 1, 1), 1e17), withDensity(country("B", 1, 1), 0x1p57)}),
     "144115188075855872.00", "122057594037927936.00", "1.00"},
    {list({withDensity(country("A", 1, 1), -0x1p56)}), "-72057594037927936.00",
     "-72057594037927936.00", "1.00"},
};

TEST(ClosingReports, WriteMedianAverageAndTotalDensity) {
  for (const ClosingCase& c : closingCases) {
    EXPECT_EQ(closingReports(c.countries), std::string("Median Density Value: ") + c.median +
                                               "\n\nDensity Average: " + c.average +
                                               "\n\nTotal Density: " + c.total + "\n\n")
        << "first record: " << (c.countries.empty() ? "none" : c.countries[0].name);
  }
}

TEST(PrintDiagnostic, WritesTheDensityAsTheStreamsDefaultNotationDoes) {
  const double densities[] = {1.0 / 3.0, 1e-5,   1234567.0, 2147483647.0,
                              -0.0,      5e-324, 1e300,     -1e300};
  for (const double density : densities) {
    const Country record = withDensity(country("A", 1, 1), density);
    std::ostringstream expected;
    expected << "in main, country: A, pop: 1, area: 1, density:  " << density << ", count:  1";
    EXPECT_EQ(captureStdout([&] { printDiagnostic(&record, 1); }), expected.str())
        << "density " << density;
  }
}

TEST(PrintDiagnostic, DescribesTheLastRecordWithoutANewline) {
  const auto countries = list({country("Alpha", 1, 3), country("Bravo", 13, 3)});
  EXPECT_EQ(captureStdout([&] { printDiagnostic(countries.data(), 2); }),
            "in main, country: Bravo, pop: 13, area: 3, density:  4.33333, count:  2");
  EXPECT_EQ(captureStdout([] { printDiagnostic(nullptr, 0); }),
            "in main, country: , pop: 0, area: 0, density:  0, count:  0");
}

}  // namespace
}  // namespace density_report
