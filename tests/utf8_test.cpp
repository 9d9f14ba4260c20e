// SPDX-License-Identifier: MIT
// Tests of the UTF-8 rules: well-formed characters, where text may be cut, and what a terminal
// must not be given.
#include "utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "utf8_check.h"

namespace density_report {
namespace {

struct CutCase {
  const char* label;
  std::string text;
  std::size_t limit;
  std::size_t length;
};

const CutCase cutCases[] = {
    {"ascii", "abcdef", 4, 4},
    {"at a character's end", "ab\xc3\xa9z", 4, 4},
    // A well-formed character that would run past the limit goes whole.
    {"two bytes across", "abc\xc3\xa9", 4, 3},
    {"three bytes across", "ab\xe2\x82\xac", 4, 2},
    {"four bytes across", "a\xf0\x9f\x98\x80", 4, 1},
    // Bytes that are no part of a well-formed character count as one byte each.
    {"stray byte at the limit",
     "abc\xff"
     "b",
     4, 4},
    {"lead byte without its continuation", "abc\xc3z", 4, 4},
    {"overlong form", "abc\xc0\xaf", 4, 4},
    {"stray continuation bytes", "a\x80\x80\x80\x80", 4, 4},
    {"a character cut short by the text's end", "abc\xe2\x82", 4, 4},
    {"nothing to cut", "", 0, 0},
};

TEST(CutLength, NeverSplitsAWellFormedCharacter) {
  for (const CutCase& c : cutCases) {
    EXPECT_EQ(cutLength(c.text, c.limit), c.length)
        << c.label << ": " << ::testing::PrintToString(c.text);
  }
}

TEST(IsWellFormed, TellsUtf8FromOtherBytes) {
  EXPECT_TRUE(isWellFormed(""));
  EXPECT_TRUE(isWellFormed("C\xc3\xb4te_d'Ivoire \xf0\x9f\x98\x80"));
  EXPECT_FALSE(isWellFormed("C\xf4te_d'Ivoire"));
  EXPECT_FALSE(isWellFormed("ab\xe2\x82"));
}

TEST(IsWellFormed, TellsEveryByteAndCharacterAtEveryOffsetOfATextOfAnyLength) {
  // Texts of 1 to 20 bytes, shorter and longer than the eight looked at a step, one byte or
  // character in them changed, against the definition, against a look at every offset for a
  // hidden character, and against a look at every byte for printable ASCII.
  std::vector<std::string> inserted;
  for (int value = 0; value < 256; ++value) {
    inserted.emplace_back(1, static_cast<char>(value));
  }
  for (const char* character : {"\xc2\xa0", "\xc3\xa9", "\xe2\x80\x8b", "\xf0\x9f\x98\x80"}) {
    inserted.emplace_back(character);
  }
  for (const std::string& change : inserted) {
    for (std::size_t length = change.size(); length <= 20; ++length) {
      for (std::size_t offset = 0; offset + change.size() <= length; ++offset) {
        std::string text(length, 'a');
        text.replace(offset, change.size(), change);
        bool hidden = false;
        for (std::size_t at = 0; at < text.size(); ++at) {
          hidden = hidden || hiddenLength(std::string_view(text).substr(at)) != 0;
        }
        const bool printable = std::all_of(text.begin(), text.end(), [](char c) {
          return static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) <= '~';
        });
        const std::string row = ::testing::PrintToString(text);
        EXPECT_EQ(isWellFormed(text), isWellFormedUtf8(text)) << row;
        EXPECT_EQ(holdsHidden(text), hidden) << row;
        EXPECT_EQ(isPrintableAscii(text), printable) << row;
      }
    }
  }
}

// The UTF-8 form of a code point.
struct Encoded {
  char bytes[4];
  std::size_t length;
};

// Returns the UTF-8 form of `code`.
Encoded encode(char32_t code) {
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (code < 0x80) {
    return {{byte(code)}, 1};
  }
  if (code < 0x800) {
    return {{byte(0xC0 | code >> 6), byte(0x80 | (code & 0x3F))}, 2};
  }
  if (code < 0x10000) {
    return {{byte(0xE0 | code >> 12), byte(0x80 | (code >> 6 & 0x3F)), byte(0x80 | (code & 0x3F))},
            3};
  }
  return {{byte(0xF0 | code >> 18), byte(0x80 | (code >> 12 & 0x3F)),
           byte(0x80 | (code >> 6 & 0x3F)), byte(0x80 | (code & 0x3F))},
          4};
}

// Returns the length of the well-formed character that starts `text`, by the definition in
// utf8_check.h: the shortest start that is well-formed, since no part of a character is; 0 when
// there is none.
std::size_t characterLength(std::string_view text) {
  for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
    if (isWellFormedUtf8(text.substr(0, length))) {
      return length;
    }
  }
  return 0;
}

// Returns what is wrong with how `text` is decoded and told well-formed; empty when nothing is.
std::string checkDecoding(std::string_view text) {
  const Character character = decodeCharacter(text);
  if (character.length != characterLength(text)) {
    return "length " + std::to_string(character.length);
  }
  const Encoded encoded = encode(character.code);
  if (character.length > 0 &&
      std::string_view(encoded.bytes, encoded.length) != text.substr(0, character.length)) {
    return "code point " + std::to_string(character.code);
  }
  if (isWellFormed(text) != isWellFormedUtf8(text)) {
    return "well-formed";
  }
  return "";
}

TEST(DecodeCharacter, AgreesWithTheDefinitionOfWellFormedUtf8) {
  // Every sequence of one or two bytes; of three, every one whose first byte may start a
  // character of three or four bytes, and after any other first byte, a third byte from each side
  // of each range that a continuation byte may have to lie in; of four, every such first byte with
  // every second byte, and such a third and fourth.
  const char edges[] = {'\x00', '\x7f', '\x80', '\x8f', '\x90',
                        '\x9f', '\xa0', '\xbf', '\xc0', '\xff'};
  constexpr int FIRST_LONG_LEAD = 0xE0;
  int failures = 0;
  const auto expect = [&failures](const std::string& text) {
    const std::string wrong = checkDecoding(text);
    if (!wrong.empty() && ++failures <= 10) {
      ADD_FAILURE() << wrong << ": " << ::testing::PrintToString(text);
    }
  };
  for (int first = 0; first < 256; ++first) {
    const char lead = static_cast<char>(first);
    expect({lead});
    for (int second = 0; second < 256; ++second) {
      const char next = static_cast<char>(second);
      expect({lead, next});
      if (first < FIRST_LONG_LEAD) {
        for (const char third : edges) {
          expect({lead, next, third});
        }
        continue;
      }
      for (int third = 0; third < 256; ++third) {
        expect({lead, next, static_cast<char>(third)});
      }
      for (const char third : edges) {
        for (const char fourth : edges) {
          expect({lead, next, third, fourth});
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

struct HiddenCase {
  const char* label;
  std::string text;
  std::size_t length;
};

const HiddenCase hiddenCases[] = {
    // Controls: C0, DEL and C1; a space and '~' are none.
    {"NUL", std::string(1, '\0'), 1},
    {"unit separator", "\x1f", 1},
    {"space", " ", 0},
    {"tilde", "~", 0},
    {"DEL", "\x7f", 1},
    {"first C1 control", "\xc2\x80", 2},
    {"last C1 control", "\xc2\x9f", 2},
    // Separators other than U+0020, and the blank braille pattern.
    {"no-break space", "\xc2\xa0", 2},
    {"after it", "\xc2\xa1", 0},
    {"ogham space mark", "\xe1\x9a\x80", 3},
    {"en quad", "\xe2\x80\x80", 3},
    {"hair space", "\xe2\x80\x8a", 3},
    {"narrow no-break space", "\xe2\x80\xaf", 3},
    {"medium mathematical space", "\xe2\x81\x9f", 3},
    {"ideographic space", "\xe3\x80\x80", 3},
    {"braille pattern blank", "\xe2\xa0\x80", 3},
    {"braille pattern dots-1", "\xe2\xa0\x81", 0},
    // Format characters, the prepended marks among them.
    {"Arabic number sign", "\xd8\x80", 2},
    {"Arabic end of ayah", "\xdb\x9d", 2},
    {"Syriac abbreviation mark", "\xdc\x8f", 2},
    {"Arabic pound mark above", "\xe0\xa2\x90", 3},
    {"interlinear annotation anchor", "\xef\xbf\xb9", 3},
    {"Kaithi number sign", "\xf0\x91\x82\xbd", 4},
    {"Egyptian hieroglyph vertical joiner", "\xf0\x93\x90\xb0", 4},
    {"shorthand format letter overlap", "\xf0\x9b\xb2\xa0", 4},
    {"musical symbol begin beam", "\xf0\x9d\x85\xb3", 4},
    // Default ignorable code points, unassigned ones too.
    {"combining grapheme joiner", "\xcd\x8f", 2},
    {"Khmer vowel inherent aq", "\xe1\x9e\xb4", 3},
    {"Mongolian free variation selector one", "\xe1\xa0\x8b", 3},
    {"U+2065", "\xe2\x81\xa5", 3},
    {"variation selector-1", "\xef\xb8\x80", 3},
    {"variation selector-16", "\xef\xb8\x8f", 3},
    {"U+FFF0", "\xef\xbf\xb0", 3},
    {"variation selector-17", "\xf3\xa0\x84\x80", 4},
    {"U+E0FFF, the last", "\xf3\xa0\xbf\xbf", 4},
    {"U+E1000, after it", "\xf3\xa1\x80\x80", 0},
    // Characters whose code point, decoded wrongly, would be a C1 control.
    {"U+D080", "\xed\x82\x80", 0},
    {"U+100080", "\xf4\x80\x82\x80", 0},
    // A byte that is no part of a well-formed character is no hidden character.
    {"lone C1 byte", "\x9b", 0},
    {"empty", "", 0},
};

TEST(HiddenLength, CoversControlsFormatCharactersIgnorablesAndBlanks) {
  for (const HiddenCase& c : hiddenCases) {
    EXPECT_EQ(hiddenLength(c.text), c.length)
        << c.label << ": " << ::testing::PrintToString(c.text);
  }
}

struct MaskCase {
  const char* label;
  std::string text;
  std::string masked;
};

const MaskCase maskCases[] = {
    // Each hidden character is one '?', and each byte that is no part of a well-formed character.
    {"8-bit controls",
     "S\x9b"
     "2J\x9d"
     "0;pwn\x9c",
     "S?2J?0;pwn?"},
    {"hidden characters",
     "a\xe2\x80\x8b\xc2\xa0\x1b"
     "b",
     "a???b"},
    {"trailing NULs", std::string("AB\0\0", 4), "AB??"},
    {"Latin-1", "Caf\xe9", "Caf?"},
    {"a character cut short", "\xe2\x82", "??"},
    {"overlong form", "\xc0\xaf", "??"},
    // Well-formed characters that are not hidden stay as they are, at the end too.
    {"UTF-8", "Caf\xc3\xa9", "Caf\xc3\xa9"},
    {"after a masked one", "\xe2\x80\x8b\xf0\x9f\x98\x80z", "?\xf0\x9f\x98\x80z"},
};

TEST(MaskHidden, LeavesOnlyWhatATerminalShowsAsItIs) {
  for (const MaskCase& c : maskCases) {
    std::string text = c.text;
    text.resize(maskHidden(text.data(), text.size()));
    EXPECT_EQ(text, c.masked) << c.label << ": " << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace density_report
