// SPDX-License-Identifier: MIT
// Tests of finding the input's encoding and of converting it to UTF-8.
#include "encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "source.h"

namespace density_report::importer {
namespace {

struct DetectCase {
  const char* label;
  std::string start;
  bool complete;
  Encoding encoding;
  std::size_t markLength;
};

const DetectCase detectCases[] = {
    // Byte-order marks.
    {"UTF-8 mark", "\xef\xbb\xbfNorway", true, Encoding::utf8, 3},
    {"UTF-16LE mark", std::string("\xff\xfeN\0", 4), true, Encoding::utf16le, 2},
    {"UTF-16BE mark", std::string("\xfe\xff\0N", 4), true, Encoding::utf16be, 2},
    // UTF-16 without a mark: NULs at every other byte of the first line.
    {"UTF-16LE",
     std::string("N\0o\0,\0"
                 "5\0\n\0",
                 10),
     true, Encoding::utf16le, 0},
    {"UTF-16BE",
     std::string("\0N\0o\0,\0"
                 "5\0\n",
                 10),
     true, Encoding::utf16be, 0},
    // UTF-8, a character cut by the end of what was looked at too.
    {"ASCII", "Norway,5488984,385207\n", true, Encoding::utf8, 0},
    {"UTF-8 letters",
     "Cura\xc3\xa7"
     "ao 155826 444\n",
     true, Encoding::utf8, 0},
    {"character cut by the look-ahead", "Cura\xc3", false, Encoding::utf8, 0},
    {"character cut by the file's end", "Cura\xc3", true, Encoding::windows1252, 0},
    {"empty", "", true, Encoding::utf8, 0},
    // Anything else is Windows-1252 (Latin-1).
    {"Latin-1 letter",
     "Cura\xe7"
     "ao 155826 444\n",
     true, Encoding::windows1252, 0},
    {"Windows-1252 quotes", "\x93Norway\x94 1 2\n", true, Encoding::windows1252, 0},
};

TEST(DetectEncoding, FindsTheEncodingFromTheFirstBytes) {
  for (const DetectCase& c : detectCases) {
    const Detected detected = detectEncoding(c.start, c.complete);
    const std::string where = std::string(c.label) + ": " + ::testing::PrintToString(c.start);
    EXPECT_EQ(detected.encoding, c.encoding) << where;
    EXPECT_EQ(detected.markLength, c.markLength) << where;
  }
}

// What a Decoder gave out of some bytes.
struct Decoded {
  std::string text;
  Encoding encoding;
  std::int64_t replaced;
  std::int64_t firstReplacedLine;
};

Decoded decodeAll(const std::string& bytes) {
  MemorySource source(bytes);
  Decoder decoder(source);
  std::string text;
  if (!decoder.start()) {
    return {"(start failed)", Encoding::utf8, 0, 0};
  }
  for (std::string block; decoder.next(block);) {
    text += block;
  }
  return {text, decoder.encoding(), decoder.replaced(), decoder.firstReplacedLine()};
}

struct DecodeCase {
  const char* label;
  std::string bytes;
  std::string text;
  std::int64_t replaced;
  std::int64_t firstReplacedLine;
};

const DecodeCase decodeCases[] = {
    {"UTF-8 mark dropped",
     "\xef\xbb\xbf"
     "Cura\xc3\xa7"
     "ao",
     "Cura\xc3\xa7"
     "ao",
     0, 0},
    {"UTF-16LE with surrogates", std::string("\xff\xfeN\0\n\0=\xd8\0\xde", 10),
     "N\n\xf0\x9f\x98\x80", 0, 0},
    {"UTF-16BE", std::string("\0\xe7\0\n", 4), "\xc3\xa7\n", 0, 0},
    {"Windows-1252",
     "Cura\xe7"
     "ao \x80",
     "Cura\xc3\xa7"
     "ao \xe2\x82\xac",
     0, 0},
    // What is no character of the encoding becomes U+FFFD, and is counted.
    {"UTF-16LE lone surrogate", std::string("\xff\xfeN\0\n\0\0\xd8N\0", 10), "N\n\xef\xbf\xbdN", 1,
     2},
    {"UTF-16LE odd byte at the end", std::string("\xff\xfeN\0N", 5), "N\xef\xbf\xbd", 1, 1},
    {"Windows-1252 undefined byte", "\xe7\n\x81", "\xc3\xa7\n\xef\xbf\xbd", 1, 2},
};

TEST(Decoder, ConvertsToUtf8AndCountsWhatItReplaces) {
  for (const DecodeCase& c : decodeCases) {
    const Decoded decoded = decodeAll(c.bytes);
    const std::string where = std::string(c.label) + ": " + ::testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.text, c.text) << where;
    EXPECT_EQ(decoded.replaced, c.replaced) << where;
    EXPECT_EQ(decoded.firstReplacedLine, c.firstReplacedLine) << where;
  }
}

// UTF-8 that is well-formed in the look-ahead but not after it: the bad bytes are replaced.
TEST(Decoder, ReplacesBadUtf8AfterTheLookAhead) {
  const std::string bytes = std::string(100000, 'a') + "\n\xe7\n";
  const Decoded decoded = decodeAll(bytes);
  EXPECT_EQ(decoded.encoding, Encoding::utf8);
  EXPECT_EQ(decoded.text, std::string(100000, 'a') + "\n\xef\xbf\xbd\n");
  EXPECT_EQ(decoded.replaced, 1);
  EXPECT_EQ(decoded.firstReplacedLine, 2);
}

// A UTF-16 character split between two reads is converted whole.
TEST(Decoder, JoinsACharacterAcrossReads) {
  std::string bytes = "\xff\xfe";
  for (int i = 0; i < 70000; ++i) {
    bytes += std::string("\xe7\0", 2);
  }
  bytes += std::string("\n\0", 2);
  const Decoded decoded = decodeAll(bytes);
  std::string expected;
  for (int i = 0; i < 70000; ++i) {
    expected += "\xc3\xa7";
  }
  EXPECT_EQ(decoded.text, expected + "\n");
  EXPECT_EQ(decoded.replaced, 0);
}

// What iconv makes of UTF-8, each sequence it refuses replaced by U+FFFD one byte at a time: what
// the Decoder's pass-through must give too.
Decoded convertedByIconv(std::string bytes) {
  iconv_t converter = iconv_open("UTF-8", "UTF-8");
  Decoded decoded{"", Encoding::utf8, 0, 0};
  char* in = bytes.data();
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char out[4096];
    char* outNext = out;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(converter, &in, &inLeft, &outNext, &outLeft);
    const int error = errno;
    decoded.text.append(out, static_cast<std::size_t>(outNext - out));
    if (result == static_cast<std::size_t>(-1) && error != E2BIG) {
      if (decoded.replaced++ == 0) {
        decoded.firstReplacedLine = 1 + std::count(decoded.text.begin(), decoded.text.end(), '\n');
      }
      decoded.text += "\xef\xbf\xbd";
      ++in;
      --inLeft;
    }
  }
  iconv_close(converter);
  return decoded;
}

struct BadUtf8Case {
  const char* label;
  const char* bytes;
  const char* text;  // what the bytes become, or nullptr for what iconv makes of them
};

const BadUtf8Case badUtf8Cases[] = {
    // Well-formed: ASCII, two to four bytes, the highest code point.
    {"ASCII", "Norway", nullptr},
    {"letters",
     "Cura\xc3\xa7"
     "ao \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
     nullptr},
    // Stray and missing continuation bytes.
    {"stray continuation",
     "a\x80\xbf"
     "b",
     nullptr},
    {"lead byte without continuation",
     "a\xc3"
     "b\xe2\x82"
     "c\xf0\x9f\x98"
     "d",
     nullptr},
    {"lead bytes in a row", "\xc3\xc3\xa7", nullptr},
    // Overlong forms, surrogates, bytes never used.
    {"overlong", "\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf", nullptr},
    {"surrogate", "\xed\xa0\x80\xed\xbf\xbf", nullptr},
    {"never used", "\xfe\xff", nullptr},
    // Past U+10FFFF, and five bytes: iconv passes them on, but they are no UTF-8 either.
    {"past U+10FFFF", "\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    {"five bytes", "\xf8\x88\x80\x80\x80",
     "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
};

// The Decoder against iconv, the bytes after the first read (which found UTF-8): right after it,
// eight bytes and more after it (the ASCII before them taken eight bytes at a time), and across
// the edge of the second read; at the end of the input and before a last line.
TEST(Decoder, PassesUtf8ThroughAsIconvConvertsIt) {
  constexpr std::size_t BLOCK = std::size_t{64} * 1024;
  const std::size_t leads[] = {BLOCK,         BLOCK + 7,     BLOCK + 8,     BLOCK + 9,
                               2 * BLOCK - 4, 2 * BLOCK - 3, 2 * BLOCK - 2, 2 * BLOCK - 1};
  for (const BadUtf8Case& c : badUtf8Cases) {
    for (const std::size_t lead : leads) {
      for (const std::string& tail : {std::string(), std::string("\nz\n")}) {
        std::string before;
        for (std::size_t i = 0; i < lead; ++i) {
          before += i % 10 == 9 ? '\n' : 'a';  // a line end at each byte of a word and more
        }
        before += '\n';
        const std::string bytes = before + c.bytes + tail;
        Decoded expected = convertedByIconv(bytes);
        if (c.text != nullptr) {
          expected.text = before + c.text + tail;
          expected.replaced = static_cast<std::int64_t>(std::string_view(c.text).size() / 3);
          expected.firstReplacedLine =
              1 + static_cast<std::int64_t>(std::count(before.begin(), before.end(), '\n'));
        }
        const Decoded decoded = decodeAll(bytes);
        const std::string where = std::string(c.label) + ", " + std::to_string(lead) +
                                  " bytes before: " + ::testing::PrintToString(c.bytes + tail);
        EXPECT_EQ(decoded.encoding, Encoding::utf8) << where;
        EXPECT_TRUE(decoded.text == expected.text) << where;
        EXPECT_EQ(decoded.replaced, expected.replaced) << where;
        EXPECT_EQ(decoded.firstReplacedLine, expected.firstReplacedLine) << where;
      }
    }
  }
}

}  // namespace
}  // namespace density_report::importer
