// SPDX-License-Identifier: MIT
// The console reports on an ordered country list.
#include "report.h"

#include <charconv>
#include <cmath>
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

// Room for any density the reader computes in fixed notation (a sign, ten digits, the point and
// the decimals), with room to spare; a larger value falls back to the stream.
constexpr int DENSITY_TEXT_SIZE = 32;

// Writes `density` in a field of NUMBER_WIDTH, with DECIMALS digits after the point, in the
// current alignment. std::to_chars with a precision writes what printf's "%.*f" writes in the
// "C" locale, which is what the stream's fixed notation writes too, at a tenth of the cost.
void printDensityField(double density) {
  char text[DENSITY_TEXT_SIZE];
  const auto [end, error] =
      std::to_chars(std::begin(text), std::end(text), density, std::chars_format::fixed, DECIMALS);
  std::cout << std::setw(NUMBER_WIDTH);
  if (error == std::errc()) {
    std::cout << std::string_view(text, static_cast<std::size_t>(end - text));
  } else {
    std::cout << density;
  }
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
    const Country& country = countries[i];
    std::cout << std::left << std::setw(NAME_WIDTH) << country.name << ' '
              << std::setw(NUMBER_WIDTH) << country.population << ' ' << std::setw(NUMBER_WIDTH)
              << country.area << ' ';
    printDensityField(country.density);
    std::cout << std::endl;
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
