// SPDX-License-Identifier: MIT
// UTF-8 rules: which bytes form a well-formed character, where text may be cut without splitting
// one, which characters a terminal must not be given as they are, and what text in UTF-16 looks
// like.
#ifndef DENSITY_REPORT_UTF8_H_
#define DENSITY_REPORT_UTF8_H_

#include <cstddef>
#include <string_view>

namespace density_report {

// The byte-order mark of UTF-8, which a file may begin with.
constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// A character found at the start of some text.
struct Character {
  std::size_t length;  // 1 to 4 bytes, or 0 when no well-formed character starts there
  char32_t code;       // its code point, when `length` is not 0
};

// Returns the well-formed UTF-8 character at the start of `text`, or one of length 0 when the
// text is empty or starts with a byte that is not part of a well-formed character (an overlong
// form, a surrogate, a code point past U+10FFFF, a stray or a missing continuation byte).
Character decodeCharacter(std::string_view text);

// Returns the most bytes of `text`, at most `limit`, that do not end inside a well-formed
// character: `limit`, or the start of the well-formed character that runs past it. Bytes that
// are no part of a well-formed character count as one byte each, so `text` must hold the bytes
// after `limit` that would complete a character.
// Requires: limit <= text.size().
std::size_t cutLength(std::string_view text, std::size_t limit);

// Returns true when `text` is well-formed UTF-8 throughout.
bool isWellFormed(std::string_view text);

// Returns true when every byte of `text` is printable ASCII, the space to the tilde: such text is
// well-formed and holds no hidden character.
bool isPrintableAscii(std::string_view text);

// Returns true for the characters that a terminal must not be given as they are, because it
// obeys them, shows them as nothing, or shows them as a plain space: the controls (C0, DEL and
// C1), the format characters, the default ignorable code points (zero-width characters,
// direction marks and isolates, variation selectors, fillers, tags...), the separators other
// than U+0020 (no-break and other spaces, the line and paragraph separators) and U+2800, the
// blank braille pattern. The table of them is made from the Unicode data by
// scripts/gen-hidden-table.py.
bool isHidden(char32_t code);

// Returns the length of the well-formed character that starts `text` when it is hidden (see
// isHidden); 0 otherwise, for a byte that is no part of a well-formed character, and for empty
// text.
std::size_t hiddenLength(std::string_view text);

// Returns true when `text` holds a hidden character (see isHidden).
bool holdsHidden(std::string_view text);

// Replaces each hidden character (see isHidden) of the `length` bytes at `text`, and each byte
// that is no part of a well-formed character, with one '?', in place, and returns the new
// length, which is at most `length`: what is left is printable on a UTF-8 terminal.
std::size_t maskHidden(char* text, std::size_t length);

// The byte order of UTF-16 text.
enum class Utf16 { none, littleEndian, bigEndian };

// Returns the byte order of `start`, the first bytes of a file, when they look like UTF-16: a
// UTF-16 byte-order mark, or a first line with a NUL at every other byte and at least one byte
// that is not NUL; Utf16::none otherwise.
Utf16 findUtf16(std::string_view start);

}  // namespace density_report

#endif  // DENSITY_REPORT_UTF8_H_
