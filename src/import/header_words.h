// SPDX-License-Identifier: MIT
// The words that headings are written with, in the languages the converter reads: which say a
// column holds the name, the population or the area, which the unit, and which rule a column
// out.
#ifndef DENSITY_REPORT_IMPORT_HEADER_WORDS_H_
#define DENSITY_REPORT_IMPORT_HEADER_WORDS_H_

#include <string>
#include <string_view>
#include <vector>

namespace density_report::importer {

// What one word of a heading says.
enum class Meaning {
  exclude,     // a code, rank, year, ratio, density, share, change...: none of the three
  place,       // a country, city, state, province or other place: the name
  group,       // a region or continent: the name only where no place is named
  name,        // "name" itself
  population,  // the population
  area,        // the area
  scale,       // thousands, millions, billions: a population when nothing else is said
  base,        // km², mi², hectares, acres: an area when nothing else is said
  none,        // a word of no meaning here
};

// A multiple that a heading states.
enum class Scale { one, thousand, million, billion };

// The unit of area that a heading states.
enum class Base { squareKilometre, squareMile, hectare, acre };

struct HeaderWord {
  std::string_view word;  // in lower case, '²' written '2', accents kept
  Meaning meaning;
  Scale scale = Scale::one;           // for Meaning::scale, and the populations of "miles"
  Base base = Base::squareKilometre;  // for Meaning::base
};

// Returns what `word` (in lower case) says; Meaning::none for a word not in the table.
HeaderWord lookUpWord(std::string_view word);

// Returns true when `name` (a name as the data file has it) is a word for the total of a table's
// rows, such as "World", "Total" or "Sum", in any case.
bool isTotalName(std::string_view name);

// Returns the words of `text`: runs of letters (of any script), digits, '#', '%' and '\'', in
// lower case (ASCII and Latin-1's letters), with "²" written '2'.
std::vector<std::string> wordsOf(std::string_view text);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_HEADER_WORDS_H_
