// SPDX-License-Identifier: MIT
// Characters of UTF-8 text that the converter treats alike: the spaces of every script, and
// text's ends trimmed of them.
#ifndef DENSITY_REPORT_IMPORT_TEXT_H_
#define DENSITY_REPORT_IMPORT_TEXT_H_

#include <cstddef>
#include <string_view>

namespace density_report::importer {

// How many byte values are ASCII: those below it, none of which is part of a longer character.
constexpr std::size_t ASCII_BYTES = 0x80;

// Returns true for an ASCII byte.
constexpr bool isAscii(char byte) { return static_cast<unsigned char>(byte) < ASCII_BYTES; }

// Returns true for a tab, a space and every other space of Unicode (see isOtherSpace).
bool isSpaceCharacter(char32_t code);

// Returns true when `text` begins with `start`.
constexpr bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Returns `text` without the spaces (see isSpaceCharacter) at its start and end.
std::string_view trimSpaces(std::string_view text);

// Returns the length of the footnote mark that ends `text`, if any: "[...]" of at most 16 bytes
// after something else, or '*', U+2020 or U+2021; 0 otherwise.
std::size_t footnoteLength(std::string_view text);

}  // namespace density_report::importer

#endif  // DENSITY_REPORT_IMPORT_TEXT_H_
