// SPDX-License-Identifier: MIT
// Finding the name, population and area columns of a table, and picking a row's fields.
#include "columns.h"

#include <algorithm>
#include <array>

#include "header_words.h"

namespace density_report::importer {

namespace {

// The years a heading may name: "Population (2023)".
constexpr int FIRST_YEAR = 1800;
constexpr int LAST_YEAR = 2199;
constexpr std::size_t YEAR_DIGITS = 4;

// Returns the year that `word` is, or 0.
int yearOf(std::string_view word) {
  if (word.size() != YEAR_DIGITS ||
      !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  const int year = std::stoi(std::string(word));
  return year >= FIRST_YEAR && year <= LAST_YEAR ? year : 0;
}

Unit populationUnit(Scale scale) {
  switch (scale) {
    case Scale::one:
      return Unit::one;
    case Scale::thousand:
      return Unit::thousand;
    case Scale::million:
      return Unit::million;
    case Scale::billion:
      return Unit::billion;
  }
  return Unit::one;
}

// Returns the unit of an area in `scale` times `base`; none for millions or billions of a unit
// other than the square kilometre, which no table writes.
std::optional<Unit> areaUnit(Scale scale, Base base) {
  const bool thousands = scale == Scale::thousand;
  if (base != Base::squareKilometre && scale != Scale::one && !thousands) {
    return std::nullopt;
  }
  switch (base) {
    case Base::squareKilometre:
      return populationUnit(scale);
    case Base::squareMile:
      return thousands ? Unit::thousandSquareMiles : Unit::squareMile;
    case Base::hectare:
      return thousands ? Unit::thousandHectares : Unit::hectare;
    case Base::acre:
      return thousands ? Unit::thousandAcres : Unit::acre;
  }
  return Unit::one;
}

// What the words of one heading said, gathered.
struct Said {
  Role role = Role::other;
  bool place = false;
  bool group = false;
  Scale scale = Scale::one;
  bool hasBase = false;
  HeaderWord base{"", Meaning::none};
  int year = 0;
  bool known = false;  // a word of some meaning, or a year
};

// Adds what `word` says to `said`; returns false for a word that rules the column out.
bool add(Said& said, const HeaderWord& word) {
  said.known = said.known || word.meaning != Meaning::none;
  switch (word.meaning) {
    case Meaning::exclude:
      return false;
    case Meaning::place:
    case Meaning::name:
      said.place = true;
      break;
    case Meaning::group:
      said.group = true;
      break;
    case Meaning::population:
      said.role = said.role == Role::other ? Role::population : said.role;
      break;
    case Meaning::area:
      said.role = said.role == Role::other ? Role::area : said.role;
      break;
    case Meaning::scale:
      said.scale = word.scale;
      break;
    case Meaning::base:
      said.hasBase = true;
      said.base = word;
      break;
    case Meaning::none:
      break;
  }
  return true;
}

Heading headingOf(const Said& said) {
  Role role = said.role;
  if (role == Role::other) {
    role = said.hasBase               ? Role::area
           : said.scale != Scale::one ? Role::population
           : said.place || said.group ? Role::name
                                      : Role::other;
  }
  switch (role) {
    case Role::population: {
      // "miles" is a unit of area, but thousands in a population's heading.
      const Scale scale = said.scale == Scale::one && said.hasBase ? said.base.scale : said.scale;
      return {role, populationUnit(scale), 0, said.year};
    }
    case Role::area: {
      const std::optional<Unit> unit =
          areaUnit(said.scale, said.hasBase ? said.base.base : Base::squareKilometre);
      if (!unit) {
        break;  // a unit that is not read: no area of this column is taken
      }
      return {role, *unit, 0, said.year};
    }
    case Role::name:
      return {role, Unit::one, said.place ? 0 : 1, said.year};
    case Role::other:
      break;
  }
  return {Role::other, Unit::one, 0, 0, said.known};
}

Finding notFound(FindStatus status, Role role, std::size_t first, std::size_t second) {
  return {status, Columns{}, role, first, second, {}};
}

bool isNumber(const std::string& field) {
  return parseNumber(field, Unit::one).status != NumberStatus::notANumber;
}

// A column that could have a role, by its heading.
struct Candidate {
  std::size_t index;
  Heading heading;
};

// Returns the one of `candidates` that `better` ranks first, when no other ties with it.
template <typename Better>
const Candidate* bestOf(const std::vector<Candidate>& candidates, Better better) {
  const auto best = std::min_element(candidates.begin(), candidates.end(), better);
  const bool tie = std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
    return &c != &*best && !better(*best, c);
  });
  return tie ? nullptr : &*best;
}

// Chooses among the columns that could have `role`; null when no choice can be made.
const Candidate* choose(const std::vector<Candidate>& candidates, Role role, Finding& finding) {
  if (candidates.size() == 1) {
    return candidates.data();
  }
  const auto next = [&candidates](const Candidate* taken) {
    return candidates[taken == candidates.data() ? 1 : 0].index;
  };
  if (role == Role::name) {
    return bestOf(candidates, [](const Candidate& a, const Candidate& b) {
      return a.heading.placeRank < b.heading.placeRank;
    });
  }
  const bool dated = std::all_of(candidates.begin(), candidates.end(),
                                 [](const Candidate& c) { return c.heading.year > 0; });
  if (const Candidate* latest = dated ? bestOf(candidates,
                                               [](const Candidate& a, const Candidate& b) {
                                                 return a.heading.year > b.heading.year;
                                               })
                                      : nullptr) {
    finding.choices.push_back({Reason::latestYear, latest->index, next(latest)});
    return latest;
  }
  const Candidate* metric = role == Role::area ? bestOf(candidates,
                                                        [](const Candidate& a, const Candidate& b) {
                                                          return a.heading.unit == Unit::one &&
                                                                 b.heading.unit != Unit::one;
                                                        })
                                               : nullptr;
  if (metric != nullptr && metric->heading.unit == Unit::one) {
    finding.choices.push_back({Reason::squareKilometres, metric->index, next(metric)});
    return metric;
  }
  return nullptr;
}

// A rank (a whole number, perhaps with a point after it) or a code of `fewest` to `most` ASCII
// capitals.
bool isRankOrCode(std::string_view field, std::size_t fewest, std::size_t most) {
  if (!field.empty() && field.back() == '.') {
    field.remove_suffix(1);
  }
  const auto all = [field](char first, char last) {
    return !field.empty() && std::all_of(field.begin(), field.end(),
                                         [first, last](char c) { return c >= first && c <= last; });
  };
  return all('0', '9') || (field.size() >= fewest && field.size() <= most && all('A', 'Z'));
}

}  // namespace

Heading classifyHeading(std::string_view text) {
  Said said;
  if (text.find_first_not_of(" \t") == std::string_view::npos) {
    return {Role::name, Unit::one, 2, 0};  // a spreadsheet's row names, headed by nothing
  }
  for (const std::string& word : wordsOf(text)) {
    const int year = yearOf(word);
    if (year > 0) {
      said.year = std::max(said.year, year);
      said.known = true;
    } else if (!add(said, lookUpWord(word))) {
      return {Role::other, Unit::one, 0, 0};
    }
  }
  return headingOf(said);
}

bool isHeader(const std::vector<std::string>& fields) {
  return std::none_of(fields.begin(), fields.end(), isNumber);
}

Finding findByHeader(const std::vector<std::string>& fields) {
  std::array<std::vector<Candidate>, 3> candidates;
  std::vector<Candidate> unknown;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Heading heading = classifyHeading(fields[i]);
    if (heading.role != Role::other) {
      candidates[static_cast<std::size_t>(heading.role)].push_back({i, heading});
    } else if (!heading.known) {
      unknown.push_back({i, {Role::name, Unit::one, 0, 0, false}});
    }
  }
  Finding finding{FindStatus::found, Columns{}, Role::other, 0, 0, {}};
  if (candidates[0].empty() && unknown.size() == 1) {
    candidates[0].push_back(unknown[0]);
    finding.choices.push_back({Reason::onlyUnknown, unknown[0].index, unknown[0].index});
  }
  std::array<std::size_t*, 3> slots = {&finding.columns.name, &finding.columns.population,
                                       &finding.columns.area};
  for (std::size_t role = 0; role < candidates.size(); ++role) {
    const std::vector<Candidate>& list = candidates[role];
    if (list.empty()) {
      return notFound(FindStatus::missing, static_cast<Role>(role), 0, 0);
    }
    const Candidate* taken = choose(list, static_cast<Role>(role), finding);
    if (taken == nullptr) {
      return notFound(FindStatus::ambiguous, static_cast<Role>(role), list[0].index, list[1].index);
    }
    *slots[role] = taken->index;
    if (role == static_cast<std::size_t>(Role::population)) {
      finding.columns.populationUnit = taken->heading.unit;
    } else if (role == static_cast<std::size_t>(Role::area)) {
      finding.columns.areaUnit = taken->heading.unit;
    }
  }
  return finding;
}

Finding findByContent(const std::vector<std::string>& fields) {
  std::vector<std::size_t> texts;
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    (isNumber(fields[i]) ? numbers : texts).push_back(i);
  }
  Finding finding{FindStatus::found, Columns{}, Role::other, 0, 0, {}};
  if (texts.size() == 2) {
    // A code beside the name: two or three capitals, where the name is more.
    const bool firstCode = isRankOrCode(fields[texts[0]], 2, 3);
    if (firstCode != isRankOrCode(fields[texts[1]], 2, 3)) {
      const std::size_t code = texts[firstCode ? 0 : 1];
      finding.choices.push_back({Reason::rankOrCode, code, code});
      texts.erase(texts.begin() + (firstCode ? 0 : 1));
    }
  }
  if (texts.size() > 1) {
    return notFound(FindStatus::ambiguous, Role::name, texts[0], texts[1]);
  }
  if (texts.empty()) {
    return notFound(FindStatus::missing, Role::name, 0, 0);
  }
  if (numbers.size() == 3 && numbers[0] < texts[0] && isRankOrCode(fields[numbers[0]], 0, 0)) {
    finding.choices.push_back({Reason::rankOrCode, numbers[0], numbers[0]});
    numbers.erase(numbers.begin());
  }
  if (numbers.size() < 2) {
    return notFound(FindStatus::missing, numbers.empty() ? Role::population : Role::area, 0, 0);
  }
  if (numbers.size() > 2) {
    return notFound(FindStatus::ambiguous, Role::area, numbers[1], numbers[2]);
  }
  finding.columns.name = texts[0];
  finding.columns.population = numbers[0];
  finding.columns.area = numbers[1];
  return finding;
}

namespace {

// The units that a header of whitespace-separated words states: each word that names the
// population or the area begins that column's heading, which the words after it continue.
void unitsOfWords(const std::vector<std::string>& words, Columns& columns, bool& areaFirst) {
  std::array<std::string, 3> headings;
  std::array<bool, 3> seen{};
  Role current = Role::other;
  for (const std::string& word : words) {
    Role role = Role::other;
    for (const std::string& part : wordsOf(word)) {
      const Meaning meaning = lookUpWord(part).meaning;
      role = role != Role::other              ? role
             : meaning == Meaning::population ? Role::population
             : meaning == Meaning::area       ? Role::area
                                              : Role::other;
    }
    if ((role == Role::population || role == Role::area) && !seen[static_cast<std::size_t>(role)]) {
      current = role;
      seen[static_cast<std::size_t>(role)] = true;
      areaFirst = areaFirst || (role == Role::area && !seen[1]);
    }
    if (current != Role::other) {
      headings[static_cast<std::size_t>(current)] += word + " ";
    }
  }
  columns.populationUnit = classifyHeading(headings[1]).unit;
  columns.areaUnit = classifyHeading(headings[2]).unit;
  areaFirst = areaFirst && seen[1];
}

// The unit the heading over `column` states, for a column given the role `role`.
Unit unitOver(const std::vector<std::string>& fields, std::size_t column, Role role) {
  if (column >= fields.size()) {
    return Unit::one;
  }
  const Heading heading = classifyHeading(fields[column]);
  return heading.role == role ? heading.unit : Unit::one;
}

}  // namespace

Decision decideColumns(const std::vector<std::string>& fields, bool lastTwoAreNumbers,
                       const std::optional<Columns>& given) {
  Decision decision;
  if (!given && !lastTwoAreNumbers) {
    decision.header = isHeader(fields);
    decision.finding = decision.header ? findByHeader(fields) : findByContent(fields);
    return decision;
  }
  Columns columns = given ? *given : Columns{};
  decision.finding = {FindStatus::found, columns, Role::other, 0, 0, {}};
  const bool lastTwo = lastTwoAreNumbers && !given;
  Picked picked;
  if (!pickFields(fields, fields.size(), columns, lastTwo, false, picked)) {
    return decision;
  }
  decision.header =
      !isNumber(std::string(picked.population)) && !isNumber(std::string(picked.area));
  if (decision.header && lastTwo) {
    unitsOfWords(fields, columns, decision.areaFirst);
  } else if (decision.header) {
    columns.populationUnit = unitOver(fields, columns.population, Role::population);
    columns.areaUnit = unitOver(fields, columns.area, Role::area);
  }
  decision.finding.columns = columns;
  return decision;
}

namespace {

// A unit written after an area, in lower case.
struct UnitAfter {
  std::string_view text;
  Unit unit;
};
constexpr UnitAfter UNITS_AFTER[] = {
    {"km²", Unit::one},
    {"km2", Unit::one},
    {"km^2", Unit::one},
    {"sq km", Unit::one},
    {"sq. km", Unit::one},
    {"sq. km.", Unit::one},
    {"mi²", Unit::squareMile},
    {"mi2", Unit::squareMile},
    {"sq mi", Unit::squareMile},
    {"sq. mi", Unit::squareMile},
    {"sq. mi.", Unit::squareMile},
    {"ha", Unit::hectare},
    {"acres", Unit::acre},
};

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

// Returns the unit that `text` ends with (or is, when `whole`), in any case.
std::optional<UnitAfter> unitAtEnd(std::string_view text, bool whole) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || (text.size() > 1 && digit(text.back()) && digit(text[text.size() - 2]))) {
    return std::nullopt;  // most numbers, at once ("km2" ends in a letter and a digit)
  }
  const std::string lower = lowerAscii(text);
  for (const UnitAfter& unit : UNITS_AFTER) {
    const std::string_view end = unit.text;
    if (lower.size() >= end.size() &&
        lower.compare(lower.size() - end.size(), end.size(), end) == 0 &&
        (!whole || lower.size() == end.size())) {
      return unit;
    }
  }
  return std::nullopt;
}

// Takes a unit written after the number `text` off it.
std::optional<Unit> takeUnitAfter(std::string_view& text) {
  const std::optional<UnitAfter> unit = unitAtEnd(text, false);
  if (!unit || unit->text.size() == text.size()) {
    return std::nullopt;
  }
  std::string_view number = text.substr(0, text.size() - unit->text.size());
  while (!number.empty() && number.back() == ' ') {
    number.remove_suffix(1);
  }
  if (number.empty() || number.back() < '0' || number.back() > '9') {
    return std::nullopt;  // "Omaha" is no number in hectares
  }
  text = number;
  return unit->unit;
}

bool allDigits(std::string_view word, std::size_t fewest, std::size_t most) {
  return word.size() >= fewest && word.size() <= most &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr std::size_t GROUP = 3;
constexpr std::size_t MAX_DIGITS = 10;  // of a number within 32 bits

// Returns the digits of the words [begin, end) as one number: one word of digits, or a group of
// one to three digits (not a 0 before others) and groups of three; 0 when they are none.
std::size_t numberDigits(const std::vector<std::string>& words, std::size_t begin,
                         std::size_t end) {
  if (begin + 1 == end) {
    return allDigits(words[begin], 1, MAX_DIGITS) ? words[begin].size() : 0;
  }
  if (!allDigits(words[begin], 1, GROUP) || (words[begin][0] == '0')) {
    return 0;
  }
  std::size_t digits = words[begin].size();
  for (std::size_t i = begin + 1; i < end; ++i) {
    if (!allDigits(words[i], GROUP, GROUP)) {
      return 0;
    }
    digits += GROUP;
  }
  return digits;
}

// Finds where the population ends among the digit words at the end of `words` (before `end`),
// when there are more than two; returns the first of them in `begin`.
bool splitGroups(const std::vector<std::string>& words, std::size_t end, std::size_t& begin,
                 std::size_t& split) {
  begin = end;
  while (begin > 1 && allDigits(words[begin - 1], 1, MAX_DIGITS)) {
    --begin;
  }
  if (end - begin < 3) {
    return false;
  }
  // The best split: the population no shorter than the area, the two as near as can be.
  bool found = false;
  std::pair<bool, std::size_t> best{false, 0};
  for (std::size_t k = begin + 1; k < end; ++k) {
    const std::size_t population = numberDigits(words, begin, k);
    const std::size_t area = numberDigits(words, k, end);
    if (population == 0 || area == 0 || population > MAX_DIGITS || area > MAX_DIGITS) {
      continue;
    }
    const std::pair<bool, std::size_t> rank{
        population >= area,
        MAX_DIGITS - (population > area ? population - area : area - population)};
    if (!found || rank > best) {
      found = true;
      best = rank;
      split = k;
    }
  }
  return found;
}

std::string_view joinWords(const std::vector<std::string>& words, std::size_t begin,
                           std::size_t end, std::string& buffer) {
  buffer.clear();
  for (std::size_t i = begin; i < end; ++i) {
    buffer += (i > begin ? " " : "") + words[i];
  }
  return buffer;
}

// Picks the fields of whitespace-separated text (see pickFields).
bool pickWords(const std::vector<std::string>& words, bool areaFirst, Picked& picked) {
  std::size_t end = words.size();
  for (std::size_t units = 2; units >= 1; --units) {
    if (end > units + 2) {
      std::string tail;
      const std::optional<UnitAfter> unit =
          unitAtEnd(joinWords(words, end - units, end, tail), true);
      if (unit) {
        picked.areaUnitAfter = unit->unit;
        end -= units;
        break;
      }
    }
  }
  if (end < 3) {
    return false;
  }
  std::size_t begin = end - 2;
  std::size_t split = end - 1;
  if (!areaFirst && splitGroups(words, end, begin, split)) {
    picked.groupedNumbers = joinWords(words, begin, end, picked.groupWords);
  } else {
    begin = end - 2;
    split = end - 1;
  }
  // A rank, or a code of three capitals, before a name of its own.
  const std::size_t start = begin > 1 && isRankOrCode(words[0], 3, 3) ? 1 : 0;
  picked.leftOut = start > 0 ? std::string_view(words[0]) : std::string_view();
  picked.name = joinWords(words, start, begin, picked.nameWords);
  const std::string_view first = joinWords(words, begin, split, picked.firstWords);
  const std::string_view second = joinWords(words, split, end, picked.secondWords);
  picked.population = areaFirst ? second : first;
  picked.area = areaFirst ? first : second;
  picked.areaAsWritten = areaFirst || !picked.areaUnitAfter
                             ? picked.area
                             : joinWords(words, split, words.size(), picked.areaWords);
  return begin > start;
}

}  // namespace

bool pickFields(const std::vector<std::string>& fields, std::size_t width, const Columns& columns,
                bool lastTwoAreNumbers, bool areaFirst, Picked& picked) {
  picked.leftOut = {};
  picked.areaUnitAfter.reset();
  picked.groupedNumbers = {};
  if (lastTwoAreNumbers) {
    if (!pickWords(fields, areaFirst, picked)) {
      return false;
    }
  } else {
    // Of a row with more fields than are kept, the last kept ones are its last two.
    const std::size_t usable = width > fields.size() ? fields.size() - 2 : fields.size();
    if (std::max({columns.name, columns.population, columns.area}) >= usable) {
      return false;
    }
    picked.name = fields[columns.name];
    picked.population = fields[columns.population];
    picked.area = fields[columns.area];
    picked.areaAsWritten = picked.area;
  }
  if (const std::optional<Unit> unit = takeUnitAfter(picked.area)) {
    picked.areaUnitAfter = unit;
    picked.areaAsWritten = lastTwoAreNumbers ? picked.areaAsWritten : fields[columns.area];
  }
  return true;
}

}  // namespace density_report::importer
