// SPDX-License-Identifier: MIT
// The console reports on an ordered country list.
#include "report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <string_view>

namespace density_report {

namespace {

// Field widths of the country table.
constexpr int NAME_WIDTH = 30;
constexpr int NUMBER_WIDTH = 10;

// Digits after the decimal point of every density the reports write.
constexpr int DECIMALS = 2;

// Room for a table row: a name, the two numbers and the separators, and for any density the
// reader computes in fixed notation (a sign, ten digits, the point and the decimals) with room
// to spare; a larger density falls back to the stream.
constexpr int ROW_SIZE = 128;

// Copies `text` to `at`, padded with spaces to `width` when shorter, as a left-aligned field of
// the stream writes it; returns the end of the field.
// Requires: room for the field at `at`.
char* putField(char* at, std::string_view text, int width) {
  at = std::copy(text.begin(), text.end(), at);
  const std::ptrdiff_t padding = width - static_cast<std::ptrdiff_t>(text.size());
  return padding > 0 ? std::fill_n(at, padding, ' ') : at;
}

// Writes `value` to `at` in plain decimal, left-aligned in a field of NUMBER_WIDTH; returns the
// end of the field.
// Requires: room for the field at `at`, and for a sign and ten digits.
char* putNumberField(char* at, std::int32_t value) {
  char* const end = std::to_chars(at, at + NUMBER_WIDTH + 1, value).ptr;
  return putField(end, {}, NUMBER_WIDTH - static_cast<int>(end - at));
}

// Writes one table row and flushes it: the bytes that the stream writes for the same fields in
// its left alignment and fixed notation with DECIMALS digits, built in a buffer and written at
// once. std::to_chars with a precision writes what printf's "%.*f" writes in the "C" locale,
// which is what the stream's fixed notation writes too, at a tenth of the cost.
void printRow(const Country& country) {
  char row[ROW_SIZE];
  const char* const nameEnd = std::find(country.name, std::end(country.name), '\0');
  char* at =
      putField(row, {country.name, static_cast<std::size_t>(nameEnd - country.name)}, NAME_WIDTH);
  *at++ = ' ';
  at = putNumberField(at, country.population);
  *at++ = ' ';
  at = putNumberField(at, country.area);
  *at++ = ' ';
  char* const density = at;
  const auto [end, error] = std::to_chars(density, std::end(row) - 1, country.density,
                                          std::chars_format::fixed, DECIMALS);
  if (error != std::errc()) {
    std::cout.write(row, density - row) << std::setw(NUMBER_WIDTH) << country.density << std::endl;
    return;
  }
  at = putField(end, {}, NUMBER_WIDTH - static_cast<int>(end - density));
  *at++ = '\n';
  std::cout.write(row, at - row).flush();
}

// Switches standard output to the notation of the reports' floating-point values.
void useFixedPoint() { std::cout << std::fixed << std::setprecision(DECIMALS); }

// Writes the four lines that describe one record in the extremes blocks.
void printCountry(const Country& country) {
  std::cout << "Name: " << country.name << std::endl;
  std::cout << "Population: " << country.population << std::endl;
  std::cout << "Area: " << country.area << std::endl;
  std::cout << "Density: " << country.density << std::endl;
}

// Writes one extremes block: its title, then `country`, or a note that there is none.
void printExtreme(const char* title, const Country* country) {
  std::cout << title << std::endl;
  if (country != nullptr) {
    printCountry(*country);
  } else {
    std::cout << "No country has a positive density." << std::endl;
  }
  std::cout << std::endl;
}

// Returns numerator / denominator. A quotient that is not a number gets its sign bit set, the
// sign that x86 gives 0 / 0 at run time, so that it is written "-nan" whatever the build: a
// compiler that folds the division at compile time may give the quotient either sign.
double quotient(double numerator, double denominator) {
  const double value = numerator / denominator;
  return std::isnan(value) ? std::copysign(value, -1.0) : value;
}

// Writes one closing report's line and the empty line after it.
void printValue(const char* label, double value) {
  useFixedPoint();
  std::cout << label << value << std::endl;
  std::cout << std::endl;
}

}  // namespace

void printDiagnostic(const Country countries[], int count) {
  const Country empty{};
  const Country& last = count > 0 ? countries[count - 1] : empty;
  std::cout << "in main, country: " << last.name << ", pop: " << last.population
            << ", area: " << last.area << ", density:  " << last.density << ", count:  " << count
            << std::flush;
}

void printCountries(const Country countries[], int count) {
  useFixedPoint();
  std::cout << "List of Countries" << std::endl;
  std::cout << std::left << std::setw(NAME_WIDTH) << "Name" << std::setw(NUMBER_WIDTH) << "Pop."
            << std::setw(NUMBER_WIDTH) << "Area" << std::setw(NUMBER_WIDTH) << "Density"
            << std::endl;
  for (int i = 0; i < count; ++i) {
    printRow(countries[i]);
  }
  std::cout << std::endl;
}

void printExtremes(const Country countries[], int count) {
  const Country* least = nullptr;
  const Country* most = nullptr;
  for (int i = 0; i < count; ++i) {
    const Country& country = countries[i];
    if (!(country.density > 0.0)) {
      continue;
    }
    if (least == nullptr || country.density < least->density) {
      least = &country;
    }
    if (most == nullptr || country.density > most->density) {
      most = &country;
    }
  }
  useFixedPoint();
  printExtreme("Least Dense Country", least);
  printExtreme("Most Dense Country", most);
}

void printMedian(const Country countries[], int count) {
  // An empty list has no median: it gets the same 0 / 0 quotient as the average of no densities.
  const double median =
      count > 0 ? countries[count / 2].density : quotient(0.0, static_cast<double>(count));
  printValue("Median Density Value: ", median);
}

void printAverage(const Country countries[], int count) {
  double sum = 0.0;
  for (int i = 0; i < count; ++i) {
    sum += countries[i].density;
  }
  printValue("Density Average: ", quotient(sum, static_cast<double>(count)));
}

void printTotalDensity(const Country countries[], int count) {
  double population = 0.0;
  double area = 0.0;
  for (int i = 0; i < count; ++i) {
    population += static_cast<double>(countries[i].population);
    area += static_cast<double>(countries[i].area);
  }
  printValue("Total Density: ", quotient(population, area));
}

}  // namespace density_report
