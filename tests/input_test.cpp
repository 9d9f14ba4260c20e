// SPDX-License-Identifier: MIT
// The cursor's scans and the number reader on input that arrives in pieces of every size, so
// that runs start, stop and count their line ends at every offset of a block and across refills.
#include "input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>
#include <utility>

#include "field.h"

namespace density_report {
namespace {

// A buffer that hands out `text` `piece` bytes at a time, or a byte a call, keeping none, for a
// piece of 0.
class Pieces : public std::streambuf {
 public:
  // The buffer owns the text, because `underflow` points the get area straight into `text_` and
  // copies nothing. The buffer must outlive the last read through a cursor started on it, and
  // `text_` must not change in the meantime.
  Pieces(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}

 protected:
  // Returns the byte at hand without passing it, as a stream buffer's `underflow` must. With a
  // piece of 0 it sets no get area and leaves `at_` alone, so moving on is left to `uflow`.
  // Otherwise `at_` moves to the end of the piece handed out, ahead of what the reader has taken.
  int_type underflow() override {
    if (at_ == text_.size()) {
      return traits_type::eof();
    }
    if (piece_ == 0) {
      return traits_type::to_int_type(text_[at_]);
    }
    // With 5 bytes of text and a piece of 3, the first call hands out bytes 0 to 2 and leaves
    // `at_` at 3. The second takes min(3, 2) = 2 bytes and leaves it at 5, and the third returns
    // the end of input.
    char* const begin = &text_[at_];
    at_ += std::min(piece_, text_.size() - at_);
    setg(begin, begin, &text_[0] + at_);
    return traits_type::to_int_type(*begin);
  }
  int_type uflow() override {
    // The inherited version calls `underflow` and then steps through the get area, which suits
    // real pieces and also reports the end of the text. With a piece of 0 there is no get area to
    // step through, so the byte is taken from `text_` below.
    if (piece_ != 0 || at_ == text_.size()) {
      return std::streambuf::uflow();
    }
    return traits_type::to_int_type(text_[at_++]);
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

// Piece sizes: none kept, a byte at a time, around a block, and more than any run below.
constexpr std::size_t PIECES[] = {0, 1, 3, 15, 16, 17, 64, 4096};

// Returns the line ends of `text` as the cursor counts them, one byte at a time.
std::int64_t lineEndsOf(const std::string& text) {
  std::int64_t ends = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A return counts at once, and a line feed counts unless a return stands right before it, so
    // "\r\n" is one end. In "\r\r\n\n" both returns and the last line feed count, which makes 3.
    ends += text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ? 1 : 0;
  }
  return ends;
}

TEST(SkipSpace, CountsLineEndsAtEveryOffsetAndAcrossRefills) {
  const std::string patterns[] = {"\r\n", "\n\r", "\r", "\n", "\r\r\n\n", " \t\v\f", "\n  \r \t"};
  for (const std::string& pattern : patterns) {
    // The 24 leads, 0 to 69 in steps of 3, reach every offset modulo 16, since 3 and 16 share no
    // factor.
    for (std::size_t lead = 0; lead < 70; lead += 3) {
      std::string run(lead, ' ');
      // At least 150 bytes of whole patterns follow the lead, more than two pieces of 64. With a
      // piece of 1, a "\r\n" is split between two refills and must still count once.
      while (run.size() < lead + 150) {
        run += pattern;
      }
      run += std::string(lead % 20, ' ');
      for (const std::size_t piece : PIECES) {
        // The 'x' ends the run. The line feed after it may already be in the same piece, but it
        // lies beyond the run and must not be counted.
        Pieces buffer(run + "x\n", piece);
        Cursor cursor = startReading(&buffer);
        ASSERT_EQ(skipSpace(cursor), 'x') << lead << " " << piece;
        EXPECT_EQ(cursor.line, 1 + lineEndsOf(run)) << lead << " " << piece;
      }
    }
  }
}

TEST(SkipSpace, PassesOneByteOfWhitespaceBetweenWords) {
  // The byte, and the line ends it counts.
  const std::pair<char, std::int64_t> spaces[] = {{' ', 0},  {'\t', 0}, {'\v', 0},
                                                  {'\f', 0}, {'\n', 1}, {'\r', 1}};
  for (const auto& [space, ends] : spaces) {
    for (const std::size_t piece : PIECES) {
      Pieces buffer(std::string("a") + space + "b c", piece);
      Cursor cursor = startReading(&buffer);
      // `nextByte` steps off the current byte, here the 'a', and returns the one that is then
      // current.
      ASSERT_EQ(nextByte(cursor), space) << static_cast<int>(space) << " " << piece;
      ASSERT_EQ(skipSpace(cursor), 'b') << static_cast<int>(space) << " " << piece;
      EXPECT_EQ(cursor.line, 1 + ends) << static_cast<int>(space) << " " << piece;
      // A second call gives 'b' again, which shows that the byte ending a run stays unread.
      EXPECT_EQ(skipSpace(cursor), 'b') << "no whitespace to pass: " << piece;
    }
  }
}

TEST(TakeExcerpt, CopiesTheWordAsFarAsTheExcerptHasRoomWhereverItStops) {
  // Bytes the excerpt held before: none, and so many that a block no longer fits.
  for (const int held : {0, 5, EXCERPT_SIZE - 17, EXCERPT_SIZE - 16, EXCERPT_SIZE - 15,
                         EXCERPT_SIZE - 14, EXCERPT_SIZE - 1}) {
    for (std::size_t length = 0; length < 60; ++length) {
      for (const std::size_t piece : PIECES) {
        std::string word;
        for (std::size_t i = 0; i < length; ++i) {
          word += static_cast<char>('a' + i % 26);
        }
        // The second copy of the word puts letters right behind the line feed, so that copying
        // past the end of the first word would show in the excerpt.
        Pieces buffer(word + "\n" + word, piece);
        Cursor cursor = startReading(&buffer);
        TextStart excerpt{};
        addText(excerpt, std::string(static_cast<std::size_t>(held), '.'), false);
        takeExcerpt(cursor, excerpt);
        // With room for 16 bytes, a word of 16 is copied whole, is not cut and leaves the cursor
        // at the line feed. A word of 20 gives its first 16 letters, 'a' to 'p', is marked as cut
        // and leaves the cursor at `word[16]`, the 'q'.
        const std::size_t room = static_cast<std::size_t>(EXCERPT_SIZE - held);
        const std::string expected = std::string(static_cast<std::size_t>(held), '.') +
                                     word.substr(0, std::min(length, room));
        ASSERT_EQ(std::string(textOf(excerpt)), expected) << held << " " << length << " " << piece;
        EXPECT_EQ(excerpt.cut, length > room) << held << " " << length << " " << piece;
        const int next = length > room ? word[room] : '\n';
        EXPECT_EQ(peekByte(cursor), next) << held << " " << length << " " << piece;
      }
    }
  }
}

struct StopCase {
  const char* name;
  int (*skip)(Cursor&);
  char runByte;
  std::string stops;  // bytes that end the run
};

// The stops for digits include '/' and ':', the neighbours of '0' and '9' in ASCII, and 0xb0,
// which is '0' with its high bit set. The word of 0x01 bytes shows that a low byte is not
// whitespace merely for being below a space.
TEST(Skip, StopsAtTheFirstByteOutsideTheRunWhereverItStands) {
  const StopCase cases[] = {
      {"word", skipWord, 'w', std::string(" \t\n\v\f\r")},
      {"word of bytes below a space", skipWord, '\x01', std::string(" \t\n\v\f\r")},
      {"word of bytes above 0x7f", skipWord, '\xe9', std::string(" \t\n\v\f\r")},
      {"digits", skipDigits, '7', std::string("a/:\xb0 \n")},
  };
  for (const StopCase& test : cases) {
    for (const char stop : test.stops) {
      for (std::size_t length = 0; length < 140; ++length) {
        for (const std::size_t piece : PIECES) {
          Pieces buffer(std::string(length, test.runByte) + stop + test.runByte, piece);
          Cursor cursor = startReading(&buffer);
          // Bytes come back as 0 to 255, so the expected char goes through unsigned char: where
          // char is signed, 0xb0 would otherwise be -80 and not 176.
          ASSERT_EQ(test.skip(cursor), static_cast<unsigned char>(stop))
              << test.name << " " << length << " " << piece;
          EXPECT_EQ(nextByte(cursor), static_cast<unsigned char>(test.runByte)) << test.name;
        }
      }
    }
  }
}

TEST(Skip, ReachesTheEndOfARunThatFillsTheInput) {
  for (std::size_t length = 0; length < 140; ++length) {
    for (const std::size_t piece : PIECES) {
      Pieces word(std::string(length, 'w'), piece);
      Cursor cursor = startReading(&word);
      EXPECT_EQ(skipWord(cursor), END_OF_INPUT) << length << " " << piece;
      Pieces spaces(std::string(length, '\n'), piece);
      cursor = startReading(&spaces);
      EXPECT_EQ(skipSpace(cursor), END_OF_INPUT) << length << " " << piece;
      EXPECT_EQ(cursor.line, static_cast<std::int64_t>(1 + length));
    }
  }
}

struct NumberCase {
  const char* text;
  Outcome outcome;
  std::int32_t value;
  const char* word;  // the start of its word, as read
};

TEST(ReadNumber, ReadsTheSameInPiecesOfAnySize) {
  // The values sit at the edges of 32 bits: 2147483648 is one more than the largest, and
  // 4294967296 is 2 to the power 32, which would wrap to 0 in 32-bit arithmetic. Leading zeros do
  // not make a number too large, and the 12 behind the long row of zeros counts although the kept
  // start of the word no longer shows it.
  const NumberCase cases[] = {
      {"2147483647 ", Outcome::whole, INT32_MAX, "2147483647"},
      {"-2147483648", Outcome::whole, INT32_MIN, "-2147483648"},
      {"0000000000000000000000000000000000000000000012 ", Outcome::whole, 12,
       "0000000000000000000000000000000000000000000"},
      {"2147483648 ", Outcome::outOfRange, 0, "2147483648"},
      {"12345678901234567890x ", Outcome::outOfRange, 0, "12345678901234567890x"},
      {"1234567890km ", Outcome::glued, 1234567890, "1234567890km"},
      // With a block of bytes at hand: up to ten digits ended by whitespace at once, within
      // 32 bits, the rest as above.
      {"123456789 and more text after it", Outcome::whole, 123456789, "123456789"},
      {"7\n and more text after it", Outcome::whole, 7, "7"},
      {"1234567890 and more text after it", Outcome::whole, 1234567890, "1234567890"},
      {"2147483648 and more text after it", Outcome::outOfRange, 0, "2147483648"},
      {"123456789x and more text after it", Outcome::glued, 123456789, "123456789x"},
      {"12345678901234567 and more text", Outcome::outOfRange, 0, "12345678901234567"},
      {"1234567890123456 and more text", Outcome::outOfRange, 0, "1234567890123456"},
      // Every length at once, its digits each of another place.
      {"90 and more text after it", Outcome::whole, 90, "90"},
      {"807 and more text after it", Outcome::whole, 807, "807"},
      {"6050 and more text after it", Outcome::whole, 6050, "6050"},
      {"40302 and more text after it", Outcome::whole, 40302, "40302"},
      {"908070 and more text after it", Outcome::whole, 908070, "908070"},
      {"1020304 and more text after it", Outcome::whole, 1020304, "1020304"},
      {"98765432 and more text after it", Outcome::whole, 98765432, "98765432"},
      {"102030405 and more text after it", Outcome::whole, 102030405, "102030405"},
      {"2100000009 and more text after it", Outcome::whole, 2100000009, "2100000009"},
      {"0000000000 and more text after it", Outcome::whole, 0, "0000000000"},
      {"0999999999 and more text after it", Outcome::whole, 999999999, "0999999999"},
      {"9999999999 and more text after it", Outcome::outOfRange, 0, "9999999999"},
      {"4294967296 and more text after it", Outcome::outOfRange, 0, "4294967296"},
  };
  for (const NumberCase& test : cases) {
    for (const std::size_t piece : PIECES) {
      Pieces buffer(test.text, piece);
      Cursor cursor = startReading(&buffer);
      const NumberField field = readNumber(cursor);
      EXPECT_EQ(field.outcome, test.outcome) << test.text << " " << piece;
      EXPECT_EQ(field.value, test.value) << test.text << " " << piece;
      EXPECT_EQ(textOf(field.word), test.word) << test.text << " " << piece;
    }
  }
}

}  // namespace
}  // namespace density_report
