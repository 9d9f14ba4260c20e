// SPDX-License-Identifier: MIT
// Benchmarks of reading, ordering and reporting 250 records, separately and together, and of
// reading past one very long word or run of whitespace.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "country.h"
#include "report.h"

namespace density_report {
namespace {

// 250 records in no particular order of density.
std::string records() {
  std::string text;
  for (int i = 0; i < MAX_COUNTRIES; ++i) {
    const int population = (i * 7919) % 100000 + 1;
    const int area = (i * 104729) % 5000 + 1;
    text += "Country" + std::to_string(i) + " " + std::to_string(population) + " " +
            std::to_string(area) + "\n";
  }
  return text;
}

// Size of the long word and of the long run of whitespace.
constexpr std::size_t LONG_RUN_BYTES = std::size_t{16} << 20;

// A buffer that reads `text` in place, without copying it, for the lifetime of the object.
class Memory : public std::streambuf {
 public:
  explicit Memory(const std::string& text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

// A buffer that throws away what is written to it.
class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
};

// The list as the reader leaves it.
struct List {
  Country countries[MAX_COUNTRIES];
  int count;
};

// Reads `in` into `list`, warnings to `warnings`: every benchmark reads through this call.
void readInto(std::istream& in, List& list, std::ostream& warnings) {
  readCountries(in, list.countries, list.count, warnings);
}

List readList() {
  List list{};
  std::istringstream in(records());
  std::ostringstream warnings;
  readInto(in, list, warnings);
  return list;
}

// Sends std::cout to a Discard buffer for the lifetime of the object.
struct Silence {
  Discard discard;
  std::streambuf* original = std::cout.rdbuf(&discard);
  Silence(const Silence&) = delete;
  Silence& operator=(const Silence&) = delete;
  Silence() = default;
  ~Silence() { std::cout.rdbuf(original); }
};

void readCountries250(benchmark::State& state) {
  const std::string text = records();
  List list{};
  std::ostringstream warnings;
  for (auto _ : state) {
    std::istringstream in(text);
    readInto(in, list, warnings);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(readCountries250);

// Reads `text` from memory again and again; bytes per second count the whole of `text`.
void readLongRun(benchmark::State& state, const std::string& text) {
  List list{};
  for (auto _ : state) {
    Memory memory(text);
    std::istream in(&memory);
    std::ostringstream warnings;
    readInto(in, list, warnings);
    benchmark::DoNotOptimize(list);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// One record whose name is a 16 MiB word.
void readLongWord(benchmark::State& state) {
  readLongRun(state, std::string(LONG_RUN_BYTES, 'N') + " 10 2\n");
}
BENCHMARK(readLongWord);

// A file of 16 MiB of spaces and no record.
void readLongWhitespace(benchmark::State& state) {
  readLongRun(state, std::string(LONG_RUN_BYTES, ' '));
}
BENCHMARK(readLongWhitespace);

void sortByDensity250(benchmark::State& state) {
  // The records in file order, unsorted.
  List unsorted = readList();
  for (int i = 0; i < MAX_COUNTRIES; ++i) {
    unsorted.countries[i].density = -unsorted.countries[i].density;
  }
  for (auto _ : state) {
    List list = unsorted;
    sortByDensity(list.countries, list.count);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(sortByDensity250);

template <void (*report)(const Country[], int)>
void printReport(benchmark::State& state) {
  const List list = readList();
  const Silence silence;
  for (auto _ : state) {
    report(list.countries, list.count);
  }
}
BENCHMARK(printReport<printCountries>)->Name("printCountries250");
BENCHMARK(printReport<printExtremes>)->Name("printExtremes250");
BENCHMARK(printReport<printMedian>)->Name("printMedian250");
BENCHMARK(printReport<printAverage>)->Name("printAverage250");
BENCHMARK(printReport<printTotalDensity>)->Name("printTotalDensity250");

void wholeRun250(benchmark::State& state) {
  const std::string text = records();
  List list{};
  const Silence silence;
  for (auto _ : state) {
    std::istringstream in(text);
    std::ostringstream warnings;
    readInto(in, list, warnings);
    printCountries(list.countries, list.count);
    printExtremes(list.countries, list.count);
    printMedian(list.countries, list.count);
    printAverage(list.countries, list.count);
    printTotalDensity(list.countries, list.count);
  }
}
BENCHMARK(wholeRun250);

}  // namespace
}  // namespace density_report

BENCHMARK_MAIN();
