// SPDX-License-Identifier: MIT
// Finding the name, population and area columns of a table.
#include "columns.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace density_report::importer {

namespace {

// Words of a heading, and what each says.
struct Word {
  std::string_view word;
  Role role;  // Role::other for a word that rules the column out
  Unit unit;  // the unit it states, Unit::one for none
};

// The words are compared in lower case, '²' read as '2'.
constexpr std::array<Word, 52> WORDS = {{
    // Columns that are none of the three, whatever else their heading says.
    {"code", Role::other, Unit::one},
    {"iso", Role::other, Unit::one},
    {"iso2", Role::other, Unit::one},
    {"iso3", Role::other, Unit::one},
    {"rank", Role::other, Unit::one},
    {"#", Role::other, Unit::one},
    {"no", Role::other, Unit::one},
    {"id", Role::other, Unit::one},
    {"year", Role::other, Unit::one},
    {"date", Role::other, Unit::one},
    {"density", Role::other, Unit::one},
    {"per", Role::other, Unit::one},
    {"share", Role::other, Unit::one},
    {"%", Role::other, Unit::one},
    {"percent", Role::other, Unit::one},
    {"percentage", Role::other, Unit::one},
    {"change", Role::other, Unit::one},
    {"growth", Role::other, Unit::one},
    {"gdp", Role::other, Unit::one},
    {"capital", Role::other, Unit::one},
    {"notes", Role::other, Unit::one},
    {"note", Role::other, Unit::one},
    {"source", Role::other, Unit::one},
    {"continent", Role::other, Unit::one},
    {"region", Role::other, Unit::one},
    {"flag", Role::other, Unit::one},
    // The population, and the units it may be given in.
    {"population", Role::population, Unit::one},
    {"pop", Role::population, Unit::one},
    {"inhabitants", Role::population, Unit::one},
    {"people", Role::population, Unit::one},
    {"residents", Role::population, Unit::one},
    {"thousands", Role::population, Unit::thousand},
    {"thousand", Role::population, Unit::thousand},
    {"'000", Role::population, Unit::thousand},
    {"000s", Role::population, Unit::thousand},
    {"millions", Role::population, Unit::million},
    {"million", Role::population, Unit::million},
    // The area, and its units.
    {"area", Role::area, Unit::one},
    {"surface", Role::area, Unit::one},
    {"km2", Role::area, Unit::one},
    {"km", Role::area, Unit::one},
    {"sq", Role::area, Unit::one},
    {"ha", Role::area, Unit::hectare},
    {"hectares", Role::area, Unit::hectare},
    {"mi2", Role::area, Unit::squareMile},
    {"mi", Role::area, Unit::squareMile},
    {"miles", Role::area, Unit::squareMile},
    // The name.
    {"country", Role::name, Unit::one},
    {"countries", Role::name, Unit::one},
    {"name", Role::name, Unit::one},
    {"nation", Role::name, Unit::one},
    {"territory", Role::name, Unit::one},
}};

// Returns the words of `text`: runs of letters, digits, '#', '%' and '\'', in lower case, with
// "²" written '2'.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (text.substr(i, 2) == "\xC2\xB2") {
      words.back() += '2';
      ++i;
    } else if (std::isalnum(c) != 0 || c == '#' || c == '%' || c == '\'') {
      words.back() += static_cast<char>(std::tolower(c));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) {
    words.pop_back();
  }
  return words;
}

const Word* findWord(std::string_view word) {
  const auto found = std::find_if(WORDS.begin(), WORDS.end(),
                                  [word](const Word& known) { return known.word == word; });
  return found == WORDS.end() ? nullptr : &*found;
}

Finding notFound(FindStatus status, Role role, std::size_t first, std::size_t second) {
  return {status, Columns{}, role, first, second};
}

// Sets `column` to `index` unless it is set: then the finding is ambiguous.
bool claim(std::size_t& column, bool& set, std::size_t index) {
  if (set) {
    return false;
  }
  column = index;
  set = true;
  return true;
}

}  // namespace

Heading classifyHeading(std::string_view text) {
  Heading heading{Role::other, Unit::one};
  bool named = false;
  for (const std::string& word : wordsOf(text)) {
    const Word* known = findWord(word);
    if (known == nullptr) {
      continue;
    }
    if (known->role == Role::other) {
      return {Role::other, Unit::one};
    }
    if (known->role == Role::name) {
      named = true;
    } else if (heading.role == Role::other || heading.role == known->role) {
      heading.role = known->role;
      heading.unit = known->unit != Unit::one ? known->unit : heading.unit;
    }
  }
  if (heading.role == Role::other && named) {
    heading.role = Role::name;
  }
  return heading;
}

bool isHeader(const std::vector<std::string>& fields) {
  return std::none_of(fields.begin(), fields.end(), [](const std::string& field) {
    return parseNumber(field, Unit::one).status != NumberStatus::notANumber;
  });
}

Finding findByHeader(const std::vector<std::string>& fields) {
  Columns columns;
  std::array<bool, 3> set{};
  std::array<std::size_t*, 3> slots = {&columns.name, &columns.population, &columns.area};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Heading heading = classifyHeading(fields[i]);
    if (heading.role == Role::other) {
      continue;
    }
    const auto role = static_cast<std::size_t>(heading.role);
    if (!claim(*slots[role], set[role], i)) {
      return notFound(FindStatus::ambiguous, heading.role, *slots[role], i);
    }
    if (heading.role == Role::population) {
      columns.populationUnit = heading.unit;
    } else if (heading.role == Role::area) {
      columns.areaUnit = heading.unit;
    }
  }
  for (std::size_t role = 0; role < set.size(); ++role) {
    if (!set[role]) {
      return notFound(FindStatus::missing, static_cast<Role>(role), 0, 0);
    }
  }
  return {FindStatus::found, columns, Role::other, 0, 0};
}

Finding findByContent(const std::vector<std::string>& fields) {
  Columns columns;
  bool named = false;
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (parseNumber(fields[i], Unit::one).status != NumberStatus::notANumber) {
      numbers.push_back(i);
    } else if (!claim(columns.name, named, i)) {
      return notFound(FindStatus::ambiguous, Role::name, columns.name, i);
    }
  }
  if (!named) {
    return notFound(FindStatus::missing, Role::name, 0, 0);
  }
  if (numbers.size() < 2) {
    return notFound(FindStatus::missing, numbers.empty() ? Role::population : Role::area, 0, 0);
  }
  if (numbers.size() > 2) {
    return notFound(FindStatus::ambiguous, Role::area, numbers[1], numbers[2]);
  }
  columns.population = numbers[0];
  columns.area = numbers[1];
  return {FindStatus::found, columns, Role::other, 0, 0};
}

}  // namespace density_report::importer
