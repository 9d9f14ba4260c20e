// SPDX-License-Identifier: MIT
// The console reports on an ordered country list.
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string_view>

#include "decimal.h"

namespace density_report {

namespace {

// Field widths of the country table.
constexpr int NAME_WIDTH = 30;
constexpr int NUMBER_WIDTH = 10;

// Digits after the decimal point of every density the reports write.
constexpr int DECIMALS = 2;

// Room for a table row: a name, the two numbers and the density with the separators, padding
// and the newline, with room to spare.
constexpr int ROW_SIZE = 128;
static_assert(NAME_SIZE + 2 * (DECIMAL_SIZE + 1) + FIXED2_SIZE + 1 <= ROW_SIZE);

// Room for a line of the extremes blocks and of the closing reports: a label of at most
// LABEL_SIZE bytes and a number, or "Name: " and a name, and the newline.
constexpr int LINE_SIZE = 64;
constexpr int LABEL_SIZE = 22;
static_assert(LABEL_SIZE + FIXED2_SIZE + 1 <= LINE_SIZE && LABEL_SIZE + NAME_SIZE <= LINE_SIZE);

// Room for a double in "%g" notation: a sign, six digits, the point and an exponent, with room to
// spare.
constexpr int DENSITY_ROOM = 16;

// Room for any double in fixed notation with DECIMALS digits and a newline: a sign, the 309
// digits of the largest, the point and the decimals.
constexpr int WIDE_LINE_SIZE = 320;

// Returns the name of `country`, up to its terminator.
std::string_view nameOf(const Country& country) {
  const void* const end = std::memchr(country.name, '\0', sizeof country.name);
  return {country.name, end != nullptr
                            ? static_cast<std::size_t>(static_cast<const char*>(end) - country.name)
                            : sizeof country.name};
}

// Copies `text` to `at`; returns the end of the copy.
char* putText(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

// Writes [begin, end) to standard output and flushes it, as at every line end.
void writeLine(const char* begin, const char* end) { std::cout.write(begin, end - begin).flush(); }

// Writes `text` and a newline to standard output, then flushes it.
void writeLine(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size())).put('\n').flush();
}

// Writes [begin, end), then `value` left-aligned in a field of `width` as the stream writes it in
// fixed notation with DECIMALS digits, and a newline, then flushes: a value too large for
// putFixed2, made by the C library's formatting, which the stream's own is made by.
void writeWideLine(const char* begin, const char* end, double value, int width) {
  char text[WIDE_LINE_SIZE];
  const int length = std::snprintf(text, sizeof text, "%-*.*f\n", width, DECIMALS, value);
  std::cout.write(begin, end - begin)
      .write(text, std::clamp(length, 0, WIDE_LINE_SIZE - 1))
      .flush();
}

// Returns the end of a left-aligned field of `width` that starts at `start` and whose text ends
// at `end`: past its padding when the text is shorter, else the text's end.
char* fieldEnd(char* start, char* end, int width) { return std::max(end, start + width); }

// Writes one table row and flushes it: the bytes that the stream writes for the same fields in
// its left alignment and fixed notation with DECIMALS digits, built in a buffer filled with the
// padding spaces first, and written at once. A density too large for putFixed2 is written by
// writeWideLine.
void printRow(const Country& country) {
  char row[ROW_SIZE];
  std::memset(row, ' ', sizeof row);
  char* at = fieldEnd(row, putText(row, nameOf(country)), NAME_WIDTH) + 1;
  at = fieldEnd(at, putDecimal(at, country.population), NUMBER_WIDTH) + 1;
  at = fieldEnd(at, putDecimal(at, country.area), NUMBER_WIDTH) + 1;
  char* const end = putFixed2(at, country.density);
  if (end == nullptr) {
    writeWideLine(row, at, country.density, NUMBER_WIDTH);
    return;
  }
  at = fieldEnd(at, end, NUMBER_WIDTH);
  *at++ = '\n';
  writeLine(row, at);
}

// Switches standard output to the notation of the reports' floating-point values.
void useFixedPoint() { std::cout << std::fixed << std::setprecision(DECIMALS); }

// Writes `label`, `value` in fixed-point notation with DECIMALS digits and a newline, then
// flushes; a value too large for putFixed2 is written by writeWideLine.
// Requires: `label` has at most LABEL_SIZE bytes.
void writeValueLine(std::string_view label, double value) {
  char line[LINE_SIZE];
  char* const at = putText(line, label);
  char* const end = putFixed2(at, value);
  if (end == nullptr) {
    writeWideLine(line, at, value, 0);
    return;
  }
  *end = '\n';
  writeLine(line, end + 1);
}

// Writes `label`, `value` in plain decimal and a newline, then flushes.
// Requires: `label` has at most LABEL_SIZE bytes.
void writeIntegerLine(std::string_view label, std::int32_t value) {
  char line[LINE_SIZE];
  char* const end = putDecimal(putText(line, label), value);
  *end = '\n';
  writeLine(line, end + 1);
}

// Writes the four lines that describe one record in the extremes blocks.
void printCountry(const Country& country) {
  char line[LINE_SIZE];
  char* const end = putText(putText(line, "Name: "), nameOf(country));
  *end = '\n';
  writeLine(line, end + 1);
  writeIntegerLine("Population: ", country.population);
  writeIntegerLine("Area: ", country.area);
  writeValueLine("Density: ", country.density);
}

// Writes one extremes block: its title, then `country`, or a note that there is none.
void printExtreme(std::string_view title, const Country* country) {
  writeLine(title);
  if (country != nullptr) {
    printCountry(*country);
  } else {
    writeLine("No country has a positive density.");
  }
  writeLine({});
}

// Returns numerator / denominator. A quotient that is not a number gets its sign bit set, the
// sign that x86 gives 0 / 0 at run time, so that it is written "-nan" whatever the build: a
// compiler that folds the division at compile time may give the quotient either sign.
double quotient(double numerator, double denominator) {
  const double value = numerator / denominator;
  return std::isnan(value) ? std::copysign(value, -1.0) : value;
}

// Writes one closing report's line and the empty line after it.
void printValue(std::string_view label, double value) {
  useFixedPoint();
  writeValueLine(label, value);
  writeLine({});
}

}  // namespace

void printDiagnostic(const Country countries[], int count) {
  const Country empty{};
  const Country& last = count > 0 ? countries[count - 1] : empty;
  // The labels, a name, three numbers and the count, with room to spare.
  char text[ROW_SIZE + DENSITY_ROOM];
  char* at = putText(putText(text, "in main, country: "), nameOf(last));
  at = putDecimal(putText(at, ", pop: "), last.population);
  at = putText(putDecimal(putText(at, ", area: "), last.area), ", density:  ");
  // The density as the stream writes a double in its default notation: the C library's "%g",
  // six significant digits, which the stream's own formatting is made by.
  const int density = std::snprintf(at, DENSITY_ROOM, "%g", last.density);
  at += std::clamp(density, 0, DENSITY_ROOM - 1);
  at = putDecimal(putText(at, ", count:  "), count);
  std::cout.write(text, at - text).flush();
}

void printCountries(const Country countries[], int count) {
  useFixedPoint();
  writeLine("List of Countries");
  // The header's fields, each left-aligned in its width.
  std::cout << std::left;
  writeLine("Name                          Pop.      Area      Density   ");
  for (int i = 0; i < count; ++i) {
    printRow(countries[i]);
  }
  writeLine({});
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
