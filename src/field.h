// SPDX-License-Identifier: MIT
// The fields of a record, read from the cursor: a name copied into its slot, and a number with how
// its reading ended.
// It knows nothing of the record they make up or of what is warned about.
#ifndef DENSITY_REPORT_FIELD_H_
#define DENSITY_REPORT_FIELD_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "contract.h"
#include "input.h"

namespace density_report {

// What reading a name found.
struct NameField {
  std::string_view bytes;    // every byte stored in the slot, NULs too
  bool cut;                  // the word was longer than the slot holds
  bool numeric;              // the word is a whole number: an optional sign and digits only
  TextStart word;            // the start of the whole word
  std::int64_t endlessPast;  // the bytes the word went on past, and was left in; 0 if it ended
};

// Bytes of a name's word read at most when its first EXCERPT_SIZE bytes hold a control byte that
// is no whitespace (a NUL too): such a word is binary data, and a longer one ends the reading.
constexpr std::int64_t BINARY_WORD_BYTES = std::int64_t{1} << 20;

// How reading a number field ended.
enum class Outcome {
  whole,       // a whole number, ended by whitespace or the end of the input
  glued,       // a number directly followed by more of its word
  missing,     // the input ended first
  notNumber,   // a word that does not start with a whole number
  outOfRange,  // a whole number that does not fit in 32 bits
  unread,      // an earlier field stopped the reading
};

// A number field as read, with the start of its word for a warning.
struct NumberField {
  Outcome outcome;
  std::int32_t value;  // 0 unless the number was read
  TextStart word;
  std::int64_t line;  // where its word stands
};

// Returns the name as the report writes it: up to a NUL.
std::string_view shownName(const NameField& name);

// Returns true when the number was read: whole, or glued to more text.
inline bool isRead(const NumberField& field) {
  return field.outcome == Outcome::whole || field.outcome == Outcome::glued;
}

// Reads the word the cursor stands on into `slot`, zero-filled. A word longer than `size` - 1
// bytes keeps what fits without splitting a character, and the rest of it is skipped, up to
// BINARY_WORD_BYTES bytes in all for a word of binary data: past them the word is endless, and
// the cursor is left inside it.
// Requires: `slot` has `size` bytes, and 1 <= size <= QUOTE_LENGTH.
NameField readName(Cursor& cursor, char* slot, std::size_t size);

// Reads a decimal integer with an optional sign after leading whitespace: the longest such
// prefix, which must fit in 32 bits. A word that is not such a number is moved past as far as
// the field's excerpt holds it; the text glued to a number is copied without moving past it.
NumberField readNumber(Cursor& cursor);

// As above, into `field`: a record's field is read where it is kept, without a copy.
void readNumber(Cursor& cursor, NumberField& field);

}  // namespace density_report

#endif  // DENSITY_REPORT_FIELD_H_
