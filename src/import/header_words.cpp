// SPDX-License-Identifier: MIT
// The table of heading words, in English, German, French, Spanish, Italian, Portuguese and
// Dutch. A language more is rows more.
#include "header_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <iterator>

#include "text.h"
#include "utf8.h"

namespace density_report::importer {

namespace {

// Splits headings into words, gives each word a meaning, and recognises the names of total rows.
// wordsOf() brings a heading into the spelling that WORDS is written in, and lookUpWord() then
// compares whole words byte for byte, so the two have to agree on case, accents and '²'.
// isTotalName() works apart from them: it folds a whole name, without splitting it, and looks in
// TOTAL_NAMES. The tables are constant and no state is kept between calls.
constexpr Meaning X = Meaning::exclude;
constexpr Meaning PLACE = Meaning::place;
constexpr Meaning GROUP = Meaning::group;
constexpr Meaning NAME = Meaning::name;
constexpr Meaning POP = Meaning::population;
constexpr Meaning AREA = Meaning::area;
constexpr Meaning SCALE = Meaning::scale;
constexpr Meaning BASE = Meaning::base;

// A row can match only if wordsOf() can produce its word: one word, without spaces, hyphens or
// full stops, ASCII and Latin-1 letters small, '²' as '2'. An accented word and its unaccented
// spelling are different words, so each needs a row of its own. lookUpWord() takes the first
// match, so a second row for the same word would have no effect. Rows that leave out the scale and
// base get Scale::one and Base::squareKilometre, which is what "km2" relies on.
constexpr HeaderWord WORDS[] = {
    // Columns that are none of the three, whatever else their heading says.
    {"code", X},
    {"codes", X},
    {"iso", X},
    {"iso2", X},
    {"iso3", X},
    {"alpha", X},
    {"código", X},
    {"codigo", X},
    {"codice", X},
    {"rank", X},
    {"ranking", X},
    {"rang", X},
    {"rango", X},
    {"posición", X},
    {"posizione", X},
    {"posição", X},
    {"#", X},
    {"no", X},
    {"nr", X},
    {"id", X},
    {"index", X},
    {"year", X},
    {"date", X},
    {"jahr", X},
    {"datum", X},
    {"année", X},
    {"annee", X},
    {"año", X},
    {"anno", X},
    {"jaar", X},
    {"density", X},
    {"dichte", X},
    {"densité", X},
    {"densite", X},
    {"densidad", X},
    {"densità", X},
    {"densita", X},
    {"densidade", X},
    {"dichtheid", X},
    {"per", X},
    {"pro", X},
    {"par", X},
    {"por", X},
    {"ratio", X},
    {"rate", X},
    {"rapport", X},
    {"share", X},
    {"anteil", X},
    {"part", X},
    {"cuota", X},
    {"quota", X},
    {"aandeel", X},
    {"%", X},
    {"percent", X},
    {"percentage", X},
    {"pct", X},
    {"change", X},
    {"growth", X},
    {"änderung", X},
    {"veränderung", X},
    {"wachstum", X},
    {"variation", X},
    {"croissance", X},
    {"variación", X},
    {"crecimiento", X},
    {"cambio", X},
    {"variazione", X},
    {"crescita", X},
    {"variação", X},
    {"crescimento", X},
    {"groei", X},
    {"gdp", X},
    {"capital", X},
    {"hauptstadt", X},
    {"capitale", X},
    {"hoofdstad", X},
    {"notes", X},
    {"note", X},
    {"source", X},
    {"quelle", X},
    {"fuente", X},
    {"fonte", X},
    {"bron", X},
    {"flag", X},
    {"coastline", X},
    // The name: places of any kind, in every language.
    {"country", PLACE},
    {"entity", PLACE},
    {"location", PLACE},
    {"economy", PLACE},
    {"jurisdiction", PLACE},
    {"countries", PLACE},
    {"nation", PLACE},
    {"territory", PLACE},
    {"state", PLACE},
    {"province", PLACE},
    {"city", PLACE},
    {"town", PLACE},
    {"municipality", PLACE},
    {"county", PLACE},
    {"district", PLACE},
    {"place", PLACE},
    {"land", PLACE},
    {"staat", PLACE},
    {"stadt", PLACE},
    {"gemeinde", PLACE},
    {"bundesland", PLACE},
    {"kreis", PLACE},
    {"pays", PLACE},
    {"état", PLACE},
    {"etat", PLACE},
    {"ville", PLACE},
    {"commune", PLACE},
    {"département", PLACE},
    {"país", PLACE},
    {"pais", PLACE},
    {"estado", PLACE},
    {"provincia", PLACE},
    {"ciudad", PLACE},
    {"municipio", PLACE},
    {"paese", PLACE},
    {"stato", PLACE},
    {"città", PLACE},
    {"citta", PLACE},
    {"comune", PLACE},
    {"nação", PLACE},
    {"cidade", PLACE},
    {"município", PLACE},
    {"stad", PLACE},
    {"gemeente", PLACE},
    {"provincie", PLACE},
    {"rownames", PLACE},
    {"region", GROUP},
    {"subregion", GROUP},
    {"continent", GROUP},
    {"région", GROUP},
    {"región", GROUP},
    {"regione", GROUP},
    {"região", GROUP},
    {"regio", GROUP},
    {"kontinent", GROUP},
    {"name", NAME},
    {"nom", NAME},
    {"nombre", NAME},
    {"nome", NAME},
    {"naam", NAME},
    // The population.
    {"population", POP},
    {"pop", POP},
    {"inhabitants", POP},
    {"people", POP},
    {"residents", POP},
    {"einwohner", POP},
    {"bevölkerung", POP},
    {"einwohnerzahl", POP},
    {"habitants", POP},
    {"población", POP},
    {"poblacion", POP},
    {"habitantes", POP},
    {"popolazione", POP},
    {"abitanti", POP},
    {"população", POP},
    {"populacao", POP},
    {"bevolking", POP},
    {"inwoners", POP},
    // The area.
    {"area", AREA},
    {"surface", AREA},
    {"fläche", AREA},
    {"flaeche", AREA},
    {"superficie", AREA},
    {"superfície", AREA},
    {"área", AREA},
    {"oppervlakte", AREA},
    {"oppervlak", AREA},
    // Multiples.
    {"thousands", SCALE, Scale::thousand},
    {"thousand", SCALE, Scale::thousand},
    {"'000", SCALE, Scale::thousand},
    {"000", SCALE, Scale::thousand},
    {"000s", SCALE, Scale::thousand},
    {"1000", SCALE, Scale::thousand},
    {"1000s", SCALE, Scale::thousand},
    {"k", SCALE, Scale::thousand},
    {"tausend", SCALE, Scale::thousand},
    {"milliers", SCALE, Scale::thousand},
    {"mil", SCALE, Scale::thousand},
    {"migliaia", SCALE, Scale::thousand},
    {"duizend", SCALE, Scale::thousand},
    {"duizenden", SCALE, Scale::thousand},
    {"millions", SCALE, Scale::million},
    {"million", SCALE, Scale::million},
    {"mn", SCALE, Scale::million},
    {"m", SCALE, Scale::million},
    {"mio", SCALE, Scale::million},
    {"millionen", SCALE, Scale::million},
    {"millones", SCALE, Scale::million},
    {"milioni", SCALE, Scale::million},
    {"milhões", SCALE, Scale::million},
    {"miljoen", SCALE, Scale::million},
    {"billions", SCALE, Scale::billion},
    {"billion", SCALE, Scale::billion},
    {"bn", SCALE, Scale::billion},
    {"mrd", SCALE, Scale::billion},
    // Units of area. "miles" is thousands too, in Spanish, in a population's heading.
    {"km2", BASE},
    {"km", BASE},
    {"sq", BASE},
    {"square", BASE},
    {"ha", BASE, Scale::one, Base::hectare},
    {"hectares", BASE, Scale::one, Base::hectare},
    {"hektar", BASE, Scale::one, Base::hectare},
    {"hectáreas", BASE, Scale::one, Base::hectare},
    {"mi2", BASE, Scale::one, Base::squareMile},
    {"mi", BASE, Scale::one, Base::squareMile},
    {"miles", BASE, Scale::thousand, Base::squareMile},
    {"acres", BASE, Scale::one, Base::acre},
    {"acre", BASE, Scale::one, Base::acre},
};

// Latin-1's capitals, U+00C0 to U+00DE but the multiplication sign, and how far below their
// small letters they are.
constexpr char32_t FIRST_CAPITAL = 0xC0;
constexpr char32_t LAST_CAPITAL = 0xDE;
// It lies inside the range of capitals but has no small letter; adding the distance would turn
// U+00D7 into U+00F7, the division sign.
constexpr char32_t MULTIPLICATION_SIGN = 0xD7;
// The same distance holds between code points and between the second bytes in UTF-8: 'Ä' is
// U+00C4, bytes C3 84, and 'ä' is U+00E4, bytes C3 A4.
constexpr char32_t CASE_DISTANCE = 0x20;
constexpr char32_t SUPERSCRIPT_TWO = 0xB2;

// Appends the character `c`, which `bytes` encode, in lower case.
void appendLower(std::string& word, Character c, std::string_view bytes) {
  // Below 0x80 the code is its own single byte, and within the range that tolower accepts.
  if (c.code < U'\x80') {
    word += static_cast<char>(std::tolower(static_cast<int>(c.code)));
  } else if (c.code >= FIRST_CAPITAL && c.code <= LAST_CAPITAL && c.code != MULTIPLICATION_SIGN) {
    // Both are two bytes, the first the same.
    word += bytes[0];
    // No carry into the first byte can occur: the capitals' second bytes run from 0x80 to 0x9E, so
    // the sums stay within 0xA0 to 0xBE.
    word += static_cast<char>(static_cast<unsigned char>(bytes[1]) + CASE_DISTANCE);
  } else {
    // Letters beyond Latin-1 keep their case, so a Greek or Cyrillic heading in capitals stays in
    // capitals.
    word.append(bytes);
  }
}

// Returns true for a character that is part of a word: ASCII letters and digits, '#', '%',
// '\'', and any character beyond ASCII that is no space.
bool isWordCharacter(Character c) {
  if (c.code < U'\x80') {
    // The three signs count because the table has "#", "%" and "'000" as words. Other ASCII
    // punctuation separates words, the underscore too: "pop_2020" gives "pop" and "2020".
    return std::isalnum(static_cast<int>(c.code)) != 0 || c.code == U'#' || c.code == U'%' ||
           c.code == U'\'';
  }
  return !isSpaceCharacter(c.code);
}

// The names of a row of totals, in lower case.
constexpr std::string_view TOTAL_NAMES[] = {
    "world", "total",  "totals",    "sum",   "all",    "grand_total", "world_total",
    "welt",  "gesamt", "insgesamt", "summe", "monde",  "somme",       "mundo",
    "suma",  "totale", "mondo",     "somma", "totaal", "wereld",      "som",
};

// The lengths of the shortest and the longest of them.
constexpr std::size_t SHORTEST_TOTAL_NAME = 3;
constexpr std::size_t LONGEST_TOTAL_NAME = 11;

// Runs at compile time. It proves that no name falls outside the two limits, not that the limits
// are as tight as they could be.
constexpr bool lengthsHold() {
  for (const std::string_view total : TOTAL_NAMES) {
    if (total.size() < SHORTEST_TOTAL_NAME || total.size() > LONGEST_TOTAL_NAME) {
      return false;
    }
  }
  return true;
}
// A longer name added without raising LONGEST_TOTAL_NAME stops the build here; otherwise
// isTotalName() would turn that name away by its length and never find it.
static_assert(lengthsHold(), "every name of totals is within the lengths checked first");

}  // namespace

bool isTotalName(std::string_view name) {
  // The upper limit also keeps the copy below within `lower`, which has room for
  // LONGEST_TOTAL_NAME bytes and no more.
  if (name.size() < SHORTEST_TOTAL_NAME || name.size() > LONGEST_TOTAL_NAME) {
    return false;  // most names, at once
  }
  // ASCII's capitals folded; the program runs in the C locale, where tolower folds no other.
  std::array<char, LONGEST_TOTAL_NAME> lower{};
  std::transform(name.begin(), name.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  // The view covers just the bytes copied, since the zeros that fill the rest of the array would
  // make every shorter name differ. "World" becomes "world" and matches; "World Bank" passes the
  // length check but equals no entry.
  const std::string_view folded(lower.data(), name.size());
  return std::find(std::begin(TOTAL_NAMES), std::end(TOTAL_NAMES), folded) != std::end(TOTAL_NAMES);
}

HeaderWord lookUpWord(std::string_view word) {
  const auto* found = std::find_if(std::begin(WORDS), std::end(WORDS),
                                   [word](const HeaderWord& known) { return known.word == word; });
  // For an unknown word the result's view is the caller's own `word`, so it must not outlive that
  // text; a known word's view points into the constant table.
  return found == std::end(WORDS) ? HeaderWord{word, Meaning::none} : *found;
}

// The last element is the word being built, which is why the list starts with one empty word.
// "Area (km²)" fills "area", the space opens a new word, the '(' finds it still empty and adds
// none, "km2" fills it, and the ')' opens one more, which is dropped at the end.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words(1);
  while (!text.empty()) {
    Character c = decodeCharacter(text);
    // A length of 0 marks a byte that could not be decoded; counting it as 1 moves the loop past
    // it, where 0 would repeat the same byte forever.
    const std::size_t length = c.length == 0 ? 1 : c.length;
    c.code = c.length == 0 ? U' ' : c.code;  // a bad byte ends a word
    // Has to come before the test for word characters, which would accept '²' as a character
    // beyond ASCII and keep its own bytes, so that "km²" would no longer match the row "km2".
    if (c.code == SUPERSCRIPT_TWO) {
      words.back() += '2';
    } else if (isWordCharacter(c)) {
      appendLower(words.back(), c, text.substr(0, length));
    } else if (!words.back().empty()) {
      // Opening a word only after a filled one keeps a run of separators from leaving empty words
      // between the others.
      words.emplace_back();
    }
    text.remove_prefix(length);
  }
  // Only the last word can be empty: after a closing separator, or when the text had no word at
  // all, in which case the result is an empty list.
  if (words.back().empty()) {
    words.pop_back();
  }
  return words;
}

}  // namespace density_report::importer
