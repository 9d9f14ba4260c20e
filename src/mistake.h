// SPDX-License-Identifier: MIT
// The mistakes that one line of the data file can show, told from the words of the line alone.
#ifndef DENSITY_REPORT_MISTAKE_H_
#define DENSITY_REPORT_MISTAKE_H_

#include <cstdint>
#include <string_view>

#include "input.h"

namespace density_report {

// Words of a line that are kept to look at; a line of more words is no record.
constexpr int MOST_WORDS_KEPT = 16;

// The words of one line, as far as they are kept.
struct LineWords {
  std::int64_t number = 0;  // the line's 1-based number
  Excerpt words[MOST_WORDS_KEPT] = {};
  int kept = 0;   // words held in `words`
  int total = 0;  // words on the line
};

// Adds `word` to the end of `line`, or only counts it when `line` holds MOST_WORDS_KEPT words.
void addWord(LineWords& line, const Excerpt& word);

// Returns the bytes of word `index` of `line`.
// Requires: 0 <= index < line.kept.
std::string_view wordOf(const LineWords& line, int index);

// What a line shows, the kinds in the order in which they are told and mended.
enum class Mistake {
  none,             // a record: a name, a population and an area
  markdown,         // a row of a Markdown table
  header,           // a line of words without numbers before the first record
  headerReordered,  // such a line that names the area before the population
  comment,          // a word that begins with '#'
  quotedFields,     // CSV with quotes or with spaces in names
  separators,       // fields separated by commas or semicolons
  quotes,           // a name in quotes
  otherDigits,      // digits of another script than 0-9
  otherMinus,       // a minus sign that is not '-'
  otherSpace,       // a space that is not ASCII, between fields or in a number
  groupedDigits,    // a number written in groups of digits split by spaces
  rankOrCode,       // four fields, the first a rank or a code
  spacedName,       // a name with spaces, then a population and an area
  fieldTooMany,     // a record, then more words
  areaMissing,      // a name and one number
  nameMissing,      // two numbers and no name
  outOfRange,       // a record whose number does not fit in 32 bits
  gluedNumber,      // a name and two numbers, one of them with more text after its digits
  other,            // none of the above
};

// Number of kinds in Mistake.
constexpr int MISTAKE_KINDS = static_cast<int>(Mistake::other) + 1;

// A mistake found on a line, with the facts that its warning and its mend need.
struct Finding {
  Mistake mistake = Mistake::none;
  int word = 0;         // the word to quote
  char32_t code = 0;    // otherDigits: the script's zero; otherMinus, otherSpace: the character
  int columns[3] = {};  // headerReordered: the 1-based columns of name, population and area
};

// Returns what `line` shows. `beforeRecords` tells that no line before it was a record, so that a
// line of words may be a header.
// Requires: line.total > 0.
Finding findMistake(const LineWords& line, bool beforeRecords);

// Returns true when `line` is a record that no check of findMistake takes for a mistake, told at
// once, as most lines are: three words, a name of ASCII that begins with none of '|', '#', a sign
// or a digit and holds no quote, then two numbers of one to nine digits. findMistake returns no
// mistake for such a line.
bool isPlainRecord(const LineWords& line);

// Returns true when `text` is a number whose digits are grouped by threes with commas, dots,
// apostrophes or spaces that are not ASCII, such as 37,172,386.
bool isGroupedNumber(std::string_view text);

// Returns true when `text` is a whole number that fits in 32 bits: an optional sign and digits.
bool isRecordNumber(std::string_view text);

}  // namespace density_report

#endif  // DENSITY_REPORT_MISTAKE_H_
