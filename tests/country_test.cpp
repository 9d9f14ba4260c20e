// SPDX-License-Identifier: MIT
// Tests of reading country records and of the order they are left in.
#include "country.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// What reading `input` gave: the list as "name population area density" per record, in list
// order and joined by "; ", and the warnings written.
struct Result {
  bool read;
  std::string list;
  std::string warnings;
};

std::string describe(const Country countries[], int count) {
  std::ostringstream out;
  for (int i = 0; i < count; ++i) {
    const Country& c = countries[i];
    out << (i > 0 ? "; " : "") << c.name << ' ' << c.population << ' ' << c.area << ' '
        << c.density;
  }
  return out.str();
}

Result readText(const std::string& input) {
  std::istringstream in(input);
  Country countries[MAX_COUNTRIES];
  int count = -1;
  std::ostringstream warnings;
  const bool read = readCountries(in, countries, count, warnings);
  return {read, describe(countries, count), warnings.str()};
}

// The start of a warning about the record that begins on `line`.
std::string at(int line) { return "density-report: lab1data1.txt:" + std::to_string(line) + ": "; }

// `count` records C0, C1, ... of densities 1, 2, ..., one per line.
std::string numberedRecords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "C" + std::to_string(i) + " " + std::to_string(i + 1) + " 1\n";
  }
  return text;
}

const std::string n31(31, 'N');

// `count` letters a.
std::string a(int count) { return std::string(static_cast<std::size_t>(count), 'a'); }

// The warning that the name on line 1 was shortened to `name`, as quoted.
std::string shortened(const std::string& name) {
  return at(1) + "name longer than 31 bytes shortened to \"" + name + "\"\n";
}

// `count` bytes 0x80 as quoted in a warning.
std::string escaped80(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "\\x80";
  }
  return text;
}
const std::string notWhole = " is not a whole number in the 32-bit range; reading stopped after ";
const std::string readAs = " is not a whole number; read as ";
const std::string outOfStep =
    " is a number: a record before it seems to have more or fewer than three fields\n";

struct Case {
  std::string input;
  std::string list;
  std::string warnings;
};

const Case readCases[] = {
    // Any whitespace separates fields; CRLF; no line end after the last record.
    {"Alpha 10 2\nBravo 30 3\n", "Alpha 10 2 5; Bravo 30 3 10", ""},
    {"Alpha 10 2\nBravo 30 3", "Alpha 10 2 5; Bravo 30 3 10", ""},
    {"Alpha 10 2\r\nBravo 30 3\r\n", "Alpha 10 2 5; Bravo 30 3 10", ""},
    {"  Alpha\t10\v2\fBravo\r30 \n\n 3 \t\n", "Alpha 10 2 5; Bravo 30 3 10", ""},
    // Nothing but whitespace is no record.
    {"", "", ""},
    {" \t\r\n\v\f\n", "", ""},
    // Signs; a number is the longest decimal prefix and the rest is the next field.
    {"Alpha +10 2\nBravo -100 10\n", "Bravo -100 10 -10; Alpha 10 2 5", ""},
    {"Alpha 007 2", "Alpha 7 2 3.5", ""},
    {"Alpha 10 2x5 1 1", "x5 1 1 1; Alpha 10 2 5", at(1) + "area \"2x5\"" + readAs + "2\n"},
    {"Alpha 12x 5\n", "",
     at(1) + "population \"12x\"" + readAs + "12\n" + at(1) + "area \"x\"" + notWhole +
         "0 records\n"},
    // Only + and - are signs.
    {"Alpha (5 1", "", at(1) + "population \"(5\"" + notWhole + "0 records\n"},
    {"Alpha 1,000 5", "",
     at(1) + "population \"1,000\"" + readAs + "1\n" + at(1) + "area \",000\"" + notWhole +
         "0 records\n"},
    // A number glued to more text is read as its digits, the rest starting the next field, and
    // said so on the line where its record begins.
    {"Monaco 36000 2.02\nNigeria 223800000 923768\n", "Monaco 36000 2 18000",
     at(1) + "area \"2.02\"" + readAs + "2\n" + at(1) + "population \"Nigeria\"" + notWhole +
         "1 record\n"},
    {"Germany 84480000 357,588\nFrance 68000000 551695\n", "Germany 84480000 357 236639",
     at(1) + "area \"357,588\"" + readAs + "357\n" + at(1) + "population \"France\"" + notWhole +
         "1 record\n"},
    {"Japan 124500000 377975km2\n", "Japan 124500000 377975 329.387",
     at(1) + "area \"377975km2\"" + readAs + "377975\n" + at(1) +
         "input ends before the population of \"km2\"; reading stopped after 1 record\n"},
    {"Vatican_City 800 0.49\n", "Vatican_City 800 0 0",
     at(1) + "area \"0.49\"" + readAs + "0\n" + at(1) +
         "input ends before the population of \".49\"; reading stopped after 1 record\n"},
    // The rest of a glued word may itself start with a number.
    {"Alpha 1-2 3", "Alpha 1 -2 0",
     at(1) + "population \"1-2\"" + readAs + "1\n" + at(1) + "name \"3\"" + outOfStep + at(1) +
         "input ends before the population of \"3\"; reading stopped after 1 record\n"},
    // A glued word of more than 40 bytes is quoted cut; all of its rest is read.
    {"Alpha 1 2" + std::string(50, 'x'), "Alpha 1 2 0.5",
     at(1) + "area \"2" + std::string(39, 'x') + "\"..." + readAs + "2\n" + at(1) +
         "input ends before the population of \"" + std::string(31, 'x') +
         "\"...; reading stopped after 1 record\n"},
    // A name that is a whole number means the fields fell out of step; the record is kept.
    {"Germany 84 480 000 357 588\nFrance 68000000 551695\n",
     "Germany 84 480 0.175; 000 357 588 0.607143; France 68000000 551695 123.257",
     at(1) + "name \"000\"" + outOfStep},
    {"-0 1 1\n+5 2 1\n- 3 1\n5a 4 1\n", "-0 1 1 1; +5 2 1 2; - 3 1 3; 5a 4 1 4",
     at(1) + "name \"-0\"" + outOfStep + at(2) + "name \"+5\"" + outOfStep},
    // A byte-order mark is skipped at the very start only.
    {"\xEF\xBB\xBF"
     "China 1412000000 9597000\n",
     "China 1412000000 9597000 147.129", ""},
    {"\xEF\xBB\xBF \n\tChina 1 1", "China 1 1 1", ""},
    {"Alpha 1 1\n\xEF\xBB\xBF"
     "Bravo 2 1",
     "Alpha 1 1 1; \xEF\xBB\xBF"
     "Bravo 2 1 2",
     ""},
    {"\xEF\xBBX 1 1\n\xEF 2 1", "\xEF\xBBX 1 1 1; \xEF 2 1 2", ""},
    // A return, a line feed, and a return and line feed each end one line; a tab ends none.
    {"A 1 1\rB x 1\r", "A 1 1 1", at(2) + "population \"x\"" + notWhole + "1 record\n"},
    {"A 1 1\r\nB 1 1\rC 1 1\nD 1 1\n\rE x 1", "D 1 1 1; C 1 1 1; B 1 1 1; A 1 1 1",
     at(6) + "population \"x\"" + notWhole + "4 records\n"},
    {"A\t1 1\nB x 1", "A 1 1 1", at(2) + "population \"x\"" + notWhole + "1 record\n"},
    {"Alpha 10 2\nBravo + 3\n", "Alpha 10 2 5",
     at(2) + "population \"+\"" + notWhole + "1 record\n"},
    {"Alpha 10 2\nBravo -x 3\n", "Alpha 10 2 5",
     at(2) + "population \"-x\"" + notWhole + "1 record\n"},
    {"Alpha ten 2\nBravo 30 3\n", "", at(1) + "population \"ten\"" + notWhole + "0 records\n"},
    {"Alpha\n10\n2\nBravo\n\nx", "Alpha 10 2 5",
     at(4) + "population \"x\"" + notWhole + "1 record\n"},
    // The 32-bit range.
    {"Alpha 2147483647 1\nBravo -2147483648 1",
     "Bravo -2147483648 1 -2.14748e+09; Alpha 2147483647 1 2.14748e+09", ""},
    {"Alpha 2147483648 1", "", at(1) + "population \"2147483648\"" + notWhole + "0 records\n"},
    {"Alpha 1 -2147483649", "", at(1) + "area \"-2147483649\"" + notWhole + "0 records\n"},
    {"Alpha 1 " + std::string(60, '9') + "x", "",
     at(1) + "area \"" + std::string(40, '9') + "\"..." + notWhole + "0 records\n"},
    {"Alpha 2147483648x 1", "", at(1) + "population \"2147483648x\"" + notWhole + "0 records\n"},
    // A record cut short by the end of the input.
    {"Alpha 10 2\nBravo 30", "Alpha 10 2 5",
     at(2) + "input ends before the area of \"Bravo\"; reading stopped after 1 record\n"},
    {"Alpha 10 2\n\nBravo\n", "Alpha 10 2 5",
     at(3) + "input ends before the population of \"Bravo\"; reading stopped after 1 record\n"},
    // An area of zero or below gives density 0.
    {"Alpha 10 0\nBravo 10 -5\nCharlie 10 2", "Bravo 10 -5 0; Alpha 10 0 0; Charlie 10 2 5", ""},
    // File text in a warning is quoted with control bytes escaped and UTF-8 kept.
    {"Alpha 1 \x01\"\\\xc3\xa9~\x7f", "",
     at(1) + "area \"\\x01\\\"\\\\\xc3\xa9~\\x7f\"" + notWhole + "0 records\n"},
    // A 40-byte cut inside a character leaves the whole character out.
    {"Alpha 1 " + std::string(39, 'x') + "\xc3\xa9", "",
     at(1) + "area \"" + std::string(39, 'x') + "\"..." + notWhole + "0 records\n"},
    // Names: 31 bytes fit; a longer word keeps 31 bytes, or fewer not to split a character.
    {n31 + " 1 1", n31 + " 1 1 1", ""},
    {std::string(40, 'N') + " 1 1\nBravo 2 1", n31 + " 1 1 1; Bravo 2 1 2",
     at(1) + "name longer than 31 bytes shortened to \"" + n31 + "\"\n"},
    {std::string(30, 'a') + "\xc3\xa9 1 1", std::string(30, 'a') + " 1 1 1",
     at(1) + "name longer than 31 bytes shortened to \"" + std::string(30, 'a') + "\"\n"},
    {std::string(29, 'a') + "\xc3\xa9z 1 1", std::string(29, 'a') + "\xc3\xa9 1 1 1",
     at(1) + "name longer than 31 bytes shortened to \"" + std::string(29, 'a') + "\xc3\xa9\"\n"},
    {"Cura\xc3\xa7"
     "ao_Bonaire_Sint_Eustatius_and_Saba 1 1",
     "Cura\xc3\xa7"
     "ao_Bonaire_Sint_Eustatius 1 1 1",
     at(1) + "name longer than 31 bytes shortened to \"Cura\xc3\xa7"
             "ao_Bonaire_Sint_Eustatius\"\n"},
    {std::string(29, 'a') + "\xe2\x82\xac 1 1", std::string(29, 'a') + " 1 1 1",
     at(1) + "name longer than 31 bytes shortened to \"" + std::string(29, 'a') + "\"\n"},
    // A character that the cut would split goes whole: four bytes (lead F0 or F3), three (lead
    // E0, E5 with a continuation byte ending in a set bit, EF); a whole one ending at byte 31 is
    // kept.
    {a(28) + "\xf0\x9f\x98\x80 1 1", a(28) + " 1 1 1", shortened(a(28))},
    {a(29) + "\xf3\xa0\x81\x81 1 1", a(29) + " 1 1 1", shortened(a(29))},
    {a(27) + "\xf0\x9f\x98\x80z 1 1", a(27) + "\xf0\x9f\x98\x80 1 1 1",
     shortened(a(27) + "\xf0\x9f\x98\x80")},
    {a(29) + "\xe0\xa4\x95 1 1", a(29) + " 1 1 1", shortened(a(29))},
    {a(30) + "\xef\xbc\xa1 1 1", a(30) + " 1 1 1", shortened(a(30))},
    {a(29) + "\xe5\x9b\xbd 1 1", a(29) + " 1 1 1", shortened(a(29))},
    {a(28) + "\xe2\x82\xacz 1 1", a(28) + "\xe2\x82\xac 1 1 1", shortened(a(28) + "\xe2\x82\xac")},
    // Malformed UTF-8 at the cut: a lead byte whose announced length runs past byte 31 goes with
    // the continuation bytes after it; continuation bytes without a lead stay as bytes.
    {a(30) + "\xc0zz 1 1", a(30) + " 1 1 1", shortened(a(30))},
    {a(30) + "\xc3zz 1 1", a(30) + " 1 1 1", shortened(a(30))},
    {a(30) + "\xf0zz 1 1", a(30) + " 1 1 1", shortened(a(30))},
    {a(29) + "\xf0\x80z 1 1", a(29) + " 1 1 1", shortened(a(29))},
    {a(27) + "\x80\x80\x80\x80z 1 1", a(27) + "\x80\x80\x80\x80 1 1 1",
     at(1) + "name longer than 31 bytes shortened to \"" + a(27) + "\\x80\\x80\\x80\\x80\"\n"},
    {std::string(40, '\x80') + " 1 1", std::string(31, '\x80') + " 1 1 1",
     at(1) + "name longer than 31 bytes shortened to \"" + escaped80(31) + "\"\n"},
    {std::string(40, 'N'), "",
     at(1) + "input ends before the population of \"" + n31 +
         "\"...; reading stopped after 0 records\n"},
};

TEST(ReadCountries, ReadsRecordsAndWarnsOfWhatItDrops) {
  for (const Case& c : readCases) {
    const Result result = readText(c.input);
    EXPECT_TRUE(result.read) << "input: " << c.input;
    EXPECT_EQ(result.list, c.list) << "input: " << c.input;
    EXPECT_EQ(result.warnings, c.warnings) << "input: " << c.input;
  }
}

const Case orderCases[] = {
    // Equal densities, also 1/3 against 2/6: the greater name first.
    {"Alpha 200 20\nBravo 100 10\nCharlie 1 3\nDelta 2 6",
     "Delta 2 6 0.333333; Charlie 1 3 0.333333; Bravo 100 10 10; Alpha 200 20 10", ""},
    // Names compare as unsigned bytes, and a prefix is the lesser name.
    {"zeta 1 1\n\xc3\xa9ta 1 1\nAl 1 1\nAlpha 1 1",
     "\xc3\xa9ta 1 1 1; zeta 1 1 1; Alpha 1 1 1; Al 1 1 1", ""},
    // Identical names end in the order the exchanges leave them, not the file's order.
    {"X 10 2\nX 20 4\nY 1 1", "Y 1 1 1; X 20 4 5; X 10 2 5", ""},
    // Negative densities come before zero ones.
    {"Alpha 5 0\nBravo -100 10\nCharlie 1 1", "Bravo -100 10 -10; Alpha 5 0 0; Charlie 1 1 1", ""},
};

TEST(ReadCountries, OrdersByDensityThenByDescendingName) {
  for (const Case& c : orderCases) {
    EXPECT_EQ(readText(c.input).list, c.list) << "input: " << c.input;
  }
}

TEST(ReadCountries, Keeps250RecordsWithoutWarning) {
  std::istringstream in(numberedRecords(MAX_COUNTRIES) + "\n \n");
  Country countries[MAX_COUNTRIES];
  int count = 0;
  std::ostringstream warnings;
  ASSERT_TRUE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, MAX_COUNTRIES);
  EXPECT_STREQ(countries[MAX_COUNTRIES - 1].name, "C249");
  EXPECT_EQ(warnings.str(), "");
}

TEST(ReadCountries, FillsTheLastSlotsNameFieldWithinItself) {
  // A one-byte name in the last slot: the zero fill after it ends at the field's end, which is
  // the list's end (a fill that ran on would write past the array).
  std::istringstream in(numberedRecords(MAX_COUNTRIES - 1) + "Z 1 1\n");
  Country countries[MAX_COUNTRIES];
  std::memset(countries, 0x55, sizeof countries);
  int count = 0;
  std::ostringstream warnings;
  ASSERT_TRUE(readCountries(in, countries, count, warnings));
  ASSERT_EQ(count, MAX_COUNTRIES);
  const Country* last = nullptr;
  for (const Country& c : countries) {
    last = std::strcmp(c.name, "Z") == 0 ? &c : last;
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(std::string(last->name, NAME_SIZE), "Z" + std::string(NAME_SIZE - 1, '\0'));
}

TEST(ReadCountries, StopsAt250RecordsWithoutReadingTheRest) {
  const std::string first = numberedRecords(MAX_COUNTRIES);
  std::istringstream in(first + "\n  C250 x y\nC251 1 1\n");
  Country countries[MAX_COUNTRIES];
  int count = 0;
  std::ostringstream warnings;
  ASSERT_TRUE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, MAX_COUNTRIES);
  EXPECT_STREQ(countries[0].name, "C0");
  EXPECT_STREQ(countries[MAX_COUNTRIES - 1].name, "C249");
  EXPECT_EQ(warnings.str(), at(252) + "more than 250 records; the rest of the file was not read\n");
  // Only the whitespace before the 251st record was looked at.
  in.clear();
  EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(first.size() + 3));
}

// Expects that reading `in` fails at once, with `count` and the warnings untouched.
template <typename Stream>
void expectNoRead(Stream& in) {
  Country countries[MAX_COUNTRIES];
  int count = 7;
  std::ostringstream warnings;
  EXPECT_FALSE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, 7);
  EXPECT_EQ(warnings.str(), "");
}

TEST(ReadCountries, FailsWithoutReadingWhenTheFileIsNotOpenOrTheStreamNotGood) {
  std::ifstream closed;
  expectNoRead(closed);
  std::istringstream failed("Alpha 10 2\n");
  failed.setstate(std::ios::failbit);
  expectNoRead(failed);
  failed.clear();
  EXPECT_EQ(failed.tellg(), 0);
}

// A buffer that holds `text` and then fails the way a file read error does.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

TEST(ReadCountries, FailsOnAReadErrorAndKeepsNoRecord) {
  FailingBuffer buffer("Alpha 10 2\nBravo 30 3\nCharlie 1");
  std::istream in(&buffer);
  Country countries[MAX_COUNTRIES];
  int count = 0;
  std::ostringstream warnings;
  EXPECT_FALSE(readCountries(in, countries, count, warnings));
  EXPECT_EQ(count, 0);
  // The reason is the standard library's own wording.
  const std::string start = "density-report: lab1data1.txt: read error: ";
  EXPECT_EQ(warnings.str().substr(0, start.size()), start);
  EXPECT_EQ(warnings.str().find('\n'), warnings.str().size() - 1);
}

}  // namespace
