// SPDX-License-Identifier: MIT
// Tests of the warning lines and of how file text is quoted in them.
#include "warning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <string>

#include "catalogue.h"

namespace density_report {
namespace {

// One row of the quoting table: `text` and `cut` go into writeQuoted, and `quoted` is the whole
// output expected back, both quotation marks included. Rows are filled by position, so a new field
// or another order of fields means changing each row with it.
struct QuoteCase {
  // Shown only when the row fails, in front of the input, to tell which of the many similar byte
  // sequences went wrong.
  const char* label;
  // Held as a std::string because the bytes may include NUL. The "nul" row passes a length of 3 to
  // keep all of a, NUL and b; built from the bare literal, the string would end at the NUL and
  // hold only "a". The bytes need not be well-formed UTF-8.
  std::string text;
  // Says that the source text went on past what is quoted. It adds "..." after the closing quote
  // and removes nothing: "ab\xc3" with true still gives all three bytes, the last as an escape,
  // and then the dots.
  bool cut;
  // Two kinds of escape meet here. In the source, "\\xc2" stands for four output characters, a
  // backslash, x, c and 2, while "\xc2" is one raw byte. So the "c1 controls" row expects U+00A0
  // as eight visible characters and U+00A1, right after it, as its two raw bytes.
  std::string quoted;
};

// Many rows set a range of escaped characters between the neighbours that must be kept, so that a
// bound off by one fails on either side: in "soft hyphen", U+00AC and U+00AE come out raw and
// U+00AD between them as \xc2\xad. Where a letter such as "a" follows a hex escape, the literal is
// split in two, because \x takes in every hex digit after it and "\xbfa" would be read as one
// number too large for a char.
const QuoteCase quoteCases[] = {
    // Printable ASCII as itself, up to '~'; quote and backslash escaped.
    {"ascii", " AZaz09~", false, "\" AZaz09~\""},
    {"quote and backslash", "a\"b\\c", false, "\"a\\\"b\\\\c\""},
    // C0 controls and DEL.
    {"controls", "\t\n\r\x01\x1f\x7f", false, "\"\\t\\n\\r\\x01\\x1f\\x7f\""},
    {"nul", std::string("a\0b", 3), false, "\"a\\x00b\""},
    // Well-formed characters of two, three and four bytes are kept, at the edges of each length.
    {"two bytes", "Cura\xc3\xa7o \xdf\xbf", false, "\"Cura\xc3\xa7o \xdf\xbf\""},
    {"three bytes", "\xe0\xa0\x80 \xe2\x82\xac \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf", false,
     "\"\xe0\xa0\x80 \xe2\x82\xac \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbf\""},
    {"four bytes", "\xf0\x90\x80\x80 \xf0\x9f\x98\x80 \xf3\xb0\x80\x80 \xf4\x8f\xbf\xbf", false,
     "\"\xf0\x90\x80\x80 \xf0\x9f\x98\x80 \xf3\xb0\x80\x80 \xf4\x8f\xbf\xbf\""},
    // C1 controls (U+0080 to U+009F) and the no-break space; U+00A1 is kept.
    {"c1 controls", "\xc2\x80\xc2\x85\xc2\x9f\xc2\xa0\xc2\xa1", false,
     "\"\\xc2\\x80\\xc2\\x85\\xc2\\x9f\\xc2\\xa0\xc2\xa1\""},
    // Characters that a terminal obeys, shows as nothing or as a plain space, and their
    // neighbours, which are kept.
    {"spaces, zero-width and marks", "\xe1\xbf\xbe\xe2\x80\x8a\xe2\x80\x8b\xe2\x80\x8f\xe2\x80\x90",
     false, "\"\xe1\xbf\xbe\\xe2\\x80\\x8a\\xe2\\x80\\x8b\\xe2\\x80\\x8f\xe2\x80\x90\""},
    {"isolates and the format characters after them",
     "\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xaa\xe2\x81\xaf\xe2\x81\xb0", false,
     "\"\\xe2\\x81\\xa6\\xe2\\x81\\xa9\\xe2\\x81\\xaa\\xe2\\x81\\xaf\xe2\x81\xb0\""},
    {"soft hyphen", "\xc2\xac\xc2\xad\xc2\xae", false, "\"\xc2\xac\\xc2\\xad\xc2\xae\""},
    {"Arabic letter mark", "\xd8\x9b\xd8\x9c\xd8\x9d", false, "\"\xd8\x9b\\xd8\\x9c\xd8\x9d\""},
    {"Hangul choseong and jungseong fillers", "\xe1\x85\x9e\xe1\x85\x9f\xe1\x85\xa0\xe1\x85\xa1",
     false, "\"\xe1\x85\x9e\\xe1\\x85\\x9f\\xe1\\x85\\xa0\xe1\x85\xa1\""},
    {"Mongolian variation selectors and vowel separator",
     "\xe1\xa0\x8a\xe1\xa0\x8b\xe1\xa0\x8e\xe1\xa0\x8f\xe1\xa0\x90", false,
     "\"\xe1\xa0\x8a\\xe1\\xa0\\x8b\\xe1\\xa0\\x8e\\xe1\\xa0\\x8f\xe1\xa0\x90\""},
    {"line and paragraph separators, embeddings and overrides",
     "\xe2\x80\xa7\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaa\xe2\x80\xae\xe2\x80\xaf\xe2\x80\xb0", false,
     "\"\xe2\x80\xa7\\xe2\\x80\\xa8\\xe2\\x80\\xa9\\xe2\\x80\\xaa\\xe2\\x80\\xae\\xe2\\x80\\xaf"
     "\xe2\x80\xb0\""},
    {"space, word joiner, invisible operators and an ignorable",
     "\xe2\x81\x9e\xe2\x81\x9f\xe2\x81\xa0\xe2\x81\xa4\xe2\x81\xa5", false,
     "\"\xe2\x81\x9e\\xe2\\x81\\x9f\\xe2\\x81\\xa0\\xe2\\x81\\xa4\\xe2\\x81\\xa5\""},
    {"Hangul filler", "\xe3\x85\xa3\xe3\x85\xa4\xe3\x85\xa5", false,
     "\"\xe3\x85\xa3\\xe3\\x85\\xa4\xe3\x85\xa5\""},
    {"halfwidth Hangul filler", "\xef\xbe\x9f\xef\xbe\xa0\xef\xbe\xa1", false,
     "\"\xef\xbe\x9f\\xef\\xbe\\xa0\xef\xbe\xa1\""},
    {"tags and variation selectors",
     "\xf3\x9f\xbf\xbf\xf3\xa0\x80\x80\xf3\xa0\x84\x80\xf3\xa0\xbf\xbf\xf3\xa1\x80\x80", false,
     "\"\xf3\x9f\xbf\xbf\\xf3\\xa0\\x80\\x80\\xf3\\xa0\\x84\\x80\\xf3\\xa0\\xbf\\xbf\xf3\xa1\x80"
     "\x80\""},
    {"byte-order mark", "\xef\xbb\xbe\xef\xbb\xbf\xef\xbc\x80", false,
     "\"\xef\xbb\xbe\\xef\\xbb\\xbf\xef\xbc\x80\""},
    // Overlong forms, surrogates and code points past U+10FFFF.
    {"overlong", "\xc0\xaf\xc1\xbf\xe0\x80\xaf\xe0\x9f\xbf\xf0\x80\x80\xaf\xf0\x8f\xbf\xbf", false,
     "\"\\xc0\\xaf\\xc1\\xbf\\xe0\\x80\\xaf\\xe0\\x9f\\xbf\\xf0\\x80\\x80\\xaf"
     "\\xf0\\x8f\\xbf\\xbf\""},
    {"surrogates", "\xed\xa0\x80\xed\xbf\xbf", false, "\"\\xed\\xa0\\x80\\xed\\xbf\\xbf\""},
    {"past U+10FFFF", "\xf4\x90\x80\x80\xf5\x80\x80\x80\xff", false,
     "\"\\xf4\\x90\\x80\\x80\\xf5\\x80\\x80\\x80\\xff\""},
    // Stray continuation bytes, and characters that end too soon.
    {"stray continuation",
     "\x80\xbf"
     "a",
     false,
     "\"\\x80\\xbf"
     "a\""},
    {"ends too soon",
     "\xe2\x82"
     "a\xe2\x82",
     false,
     "\"\\xe2\\x82"
     "a\\xe2\\x82\""},
    {"four bytes cut short", "\xf0\x9f\x98", false, "\"\\xf0\\x9f\\x98\""},
    // Text that went on is marked after the closing quote; the text itself is written whole.
    {"cut", "abc", true, "\"abc\"..."},
    {"cut after a lead byte", "ab\xc3", true, "\"ab\\xc3\"..."},
};

// A hidden character is escaped whole, byte by byte, with two lowercase hex digits each, while
// tab, line feed and carriage return have the short forms \t, \n and \r. Bytes outside a
// well-formed character are escaped in the same hex form. The backslash is doubled so that the
// output stays unambiguous: a file that holds the four characters \x1b gives \\x1b, and a real ESC
// byte gives \x1b.
TEST(WriteQuoted, KeepsUtf8AndEscapesWhatATerminalWouldHideOrMisread) {
  // Rows do not depend on each other, so a new case needs only a new row in the table. The
  // reference avoids copying the two strings of each row.
  for (const QuoteCase& c : quoteCases) {
    // A new stream for each row. With a shared one, str() would return the output of the earlier
    // rows too, and a format flag left set by one call, such as hexadecimal output, could hide in
    // the next.
    std::ostringstream out;
    // The text goes in whole together with the flag; the row, not this loop, decides whether the
    // output is marked as cut.
    writeQuoted(out, c.text, c.cut);
    // EXPECT rather than ASSERT, so one wrong row does not keep the later ones from running.
    // PrintToString writes the control bytes of the input as escapes; streamed raw, an ESC or a
    // NUL from the table would reach the terminal or the log of the test run.
    EXPECT_EQ(out.str(), c.quoted) << c.label << ": " << ::testing::PrintToString(c.text);
  }
}

// A warning of `kind` on `line`, quoting `texts` and stating `facts`.
Warning make(WarningKind kind, std::int64_t line, std::initializer_list<Quote> texts,
             std::initializer_list<std::int64_t> facts) {
  // `texts` and `facts` are told apart by position alone, so their order must be the one the
  // kind's message expects. For headerOrder the facts {1, 3, 2, 2} become "NR > 2 { print $1, $3,
  // $2 }": three column numbers, then the last line to skip. A `line` of 0 stands for a warning
  // that belongs to no line, and the expected text then has no line number. The field, the effect
  // and the detail are not set from here; the helpers below add them.
  return makeWarning(kind, line, texts, facts);
}

// `warning` about `field`.
Warning in(Field field, Warning warning) {
  // Changes the helper's own copy, as `warning` is taken by value, which lets the calls nest:
  // with(..., in(Field::area, make(...))). The field gives the column's name in the message, so
  // the numberGlued row with Field::area begins `area "2.02"` and the numberGrouped row with
  // Field::population begins `population "37,172,386"`.
  warning.field = field;
  // Returning a by-value parameter moves it, so a nested chain of helpers hands one warning
  // outwards instead of copying its contents at each step.
  return warning;
}

// `warning` with the effect `effect`.
Warning with(const Effect& effect, Warning warning) {
  // The braces in a row read as: whether reading stopped, the records read by then, and the other
  // lines with the same mistake. {true, 1, {}} gives "reading stopped after 1 record" and {true,
  // 3, {}} "after 3 records". With false the count is not shown and the text is "the line was not
  // read". {7, {2, 3, 4, 5, 6}} lists five of seven lines, so the list ends in "..."; {2, {4, 9}}
  // is complete and has no dots.
  warning.effect = effect;
  // The effect was assigned, not kept by reference, so the temporary made from the row's braces
  // may end with the full expression.
  return warning;
}

// `warning` with the detail `detail`.
Warning saying(const char* detail, Warning warning) {
  // Takes the one piece of a message that is neither file text nor a number: the encoding
  // "UTF-16BE", the version "1.2.0", or a system error such as "Permission denied". The rows pass
  // string literals, which live as long as the program, so the pointer stays valid however long
  // the table keeps the warning.
  warning.detail = detail;
  return warning;
}

// One row of the table of messages: a warning as the program would build it, and the exact line it
// must be written as.
struct LineCase {
  // The only thing this table's test adds to a failure, so it has to name the case by itself;
  // several rows share a kind of mistake and differ only in the wording, such as "quotes" and
  // "name in quotes".
  const char* label;
  // Built by the helpers above while the table is initialized, before the tests run. A quoted text
  // is given with its own cut flag, as in {"n/a", true}, which comes out as "n/a"... in the
  // message.
  Warning warning;
  // Holds the program's prefix at the start and the line feed at the end, so a missing or doubled
  // line end fails the row. It is compared as a C string, up to its terminating NUL, so an
  // expected line cannot hold a NUL byte itself; file text in it appears in escaped form.
  const char* line;
};

const LineCase lineCases[] = {
    {"name is a number", make(WarningKind::nameIsNumber, 5, {{"000", false}}, {}),
     "density-report: lab1data1.txt:5: name \"000\" is a number; a record before it seems "
     "to have more or fewer than three fields; fix: give each line a name, a population "
     "and an area\n"},
    {"name shortened", make(WarningKind::nameShortened, 3, {{"Cura\xc3\xa7o", false}}, {31}),
     "density-report: lab1data1.txt:3: name longer than 31 bytes; shown shortened to "
     "\"Cura\xc3\xa7o\"; "
     "fix: write the name in fewer bytes\n"},
    {"number glued", in(Field::area, make(WarningKind::numberGlued, 1, {{"2.02", false}}, {2})),
     "density-report: lab1data1.txt:1: area \"2.02\" is not a whole number; read as 2; "
     "fix: write it in digits 0-9 alone\n"},
    {"not a number, one record",
     with({true, 1, {}},
          in(Field::population, make(WarningKind::notANumber, 7, {{"n/a", true}}, {}))),
     "density-report: lab1data1.txt:7: population \"n/a\"... is not a number; reading stopped "
     "after 1 record; fix: write it in digits 0-9, or remove the line\n"},
    {"out of range",
     with({true, 3, {}},
          in(Field::area, make(WarningKind::outOfRange, 2, {{"99999999999", false}}, {}))),
     "density-report: lab1data1.txt:2: area \"99999999999\" is outside the 32-bit range "
     "of -2147483648 to 2147483647; reading stopped after 3 records; fix: write the column "
     "in a larger unit, so that it fits\n"},
    {"number grouped",
     in(Field::population, make(WarningKind::numberGrouped, 1, {{"37,172,386", false}}, {37})),
     "density-report: lab1data1.txt:1: population \"37,172,386\" groups its digits with a "
     "thousands separator; read as 37; fix: mv lab1data1.txt data.txt && density-report-import "
     "data.txt > lab1data1.txt\n"},
    {"rest of a number",
     with({true, 2, {}}, make(WarningKind::restOfNumber, 2, {{".02", false}}, {})),
     "density-report: lab1data1.txt:2: word \".02\" is the rest of the number before it; reading "
     "stopped after 2 records; fix: write that number in digits 0-9 alone\n"},
    {"binary data", make(WarningKind::binaryData, 4, {}, {}),
     "density-report: lab1data1.txt:4: line holds control bytes, as binary data does; the rest of "
     "the file was not looked at; fix: save the table as text, one record of name, population "
     "and area a line\n"},
    {"name in quotes", make(WarningKind::quotedName, 1, {{"\"Chad\"", false}}, {}),
     "density-report: lab1data1.txt:1: name \"\\\"Chad\\\"\" is in quotes, which are no field "
     "syntax here; names are reported with their quotes; fix: sed -i.bak 's/\"//g' "
     "lab1data1.txt\n"},
    // What makes the figures wrong.
    {"negative population", make(WarningKind::negativePopulation, 2, {}, {-55465}),
     "density-report: lab1data1.txt:2: population -55465 is negative; used as it is, in "
     "this record's density and in the total density; fix: write it without the sign if "
     "it is a slip\n"},
    {"negative area", make(WarningKind::negativeArea, 3, {}, {-7741220}),
     "density-report: lab1data1.txt:3: area -7741220 is negative; this record's density "
     "is shown as 0.00, and the area is subtracted from the total density's sum of areas; "
     "fix: write it without the sign if it is a slip\n"},
    {"zero area", make(WarningKind::zeroArea, 4, {}, {42228429}),
     "density-report: lab1data1.txt:4: area 0 with a population of 42228429; this record's "
     "density is shown as 0.00, and its population counts in the total density without "
     "an area; fix: write the real area\n"},
    {"no records", make(WarningKind::noRecords, 0, {}, {}),
     "density-report: lab1data1.txt: no records; the median, the average and the total "
     "density are not a number; fix: give each line a name, a population and an area\n"},
    // What a name holds.
    {"not UTF-8", make(WarningKind::notUtf8, 6, {{"C\xf4te", false}}, {}),
     "density-report: lab1data1.txt:6: name \"C\\xf4te\" is not UTF-8; the file may be "
     "in Latin-1 or Windows-1252, and names are written as read, with ? for such bytes on a "
     "terminal; fix: mv lab1data1.txt "
     "data.txt && density-report-import data.txt > lab1data1.txt\n"},
    {"hidden characters", make(WarningKind::hiddenInName, 1, {{"x\x1b[1A", false}}, {}),
     "density-report: lab1data1.txt:1: name \"x\\x1b[1A\" holds control or invisible characters; "
     "on a terminal each is shown as a question mark; fix: remove them from the name\n"},
    // What seems to have stopped the reading.
    {"separators",
     with({true, 0, {7, {2, 3, 4, 5, 6}}},
          make(WarningKind::separators, 1, {{"a,1,2", false}}, {})),
     "density-report: lab1data1.txt:1: name \"a,1,2\" holds commas or semicolons, but fields "
     "are separated by whitespace; reading stopped after 0 records; the same on 7 more "
     "lines: 2, 3, 4, 5, 6, ...; fix: sed -i.bak 's/[,;]/ /g' lab1data1.txt\n"},
    {"comment line",
     with({false, 0, {2, {4, 9}}}, make(WarningKind::comment, 1, {{"#", false}}, {})),
     "density-report: lab1data1.txt:1: word \"#\" begins with \"#\", but the file has no "
     "comments; the line was not read; the same on 2 more lines: 4, 9; fix: sed -i.bak "
     "'s/[[:space:]]*#.*//' lab1data1.txt\n"},
    {"spaces in a name",
     with({true, 1, {1, {5}}}, make(WarningKind::spacedName, 2, {{"American Samoa", false}}, {})),
     "density-report: lab1data1.txt:2: name \"American Samoa\" seems to hold spaces, which "
     "separate fields; reading stopped after 1 record; the same on 1 more line: 5; fix: "
     "awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ { n = $1; for (i = "
     "2; i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), $NF; next } 1' lab1data1.txt "
     "> lab1data1.new && mv lab1data1.new lab1data1.txt\n"},
    {"header line",
     with({true, 0, {1, {2}}},
          make(WarningKind::headerLine, 1, {{"Country Population Area", false}}, {2})),
     "density-report: lab1data1.txt:1: line \"Country Population Area\" seems a header or a title, "
     "but the file has no header line; reading stopped after 0 records; the same on 1 more "
     "line: 2; fix: sed -i.bak '1,2d' lab1data1.txt\n"},
    {"field too many",
     with({true, 1, {}}, make(WarningKind::fieldTooMany, 1, {{"km2", false}}, {})),
     "density-report: lab1data1.txt:1: word \"km2\" is a fourth field, but a record is "
     "a name, a population and an area; reading stopped after 1 record; fix: awk 'NF > "
     "3 { print $1, $2, $3; next } 1' lab1data1.txt > lab1data1.new && mv lab1data1.new "
     "lab1data1.txt\n"},
    {"UTF-16", saying("UTF-16BE", make(WarningKind::utf16, 0, {}, {})),
     "density-report: lab1data1.txt: the file is in UTF-16BE, not UTF-8; no record was "
     "read; fix: mv lab1data1.txt data.txt && density-report-import data.txt > lab1data1.txt\n"},
    // The command line.
    {"argument",
     make(WarningKind::argumentIgnored, 0,
          {{"my\x1b"
            "data.txt",
            false}},
          {}),
     "density-report: argument \"my\\x1bdata.txt\" ignored; the data file is always lab1data1.txt "
     "in the current directory; fix: run the program without arguments, in the data file's "
     "directory\n"},
    {"DEBUG not last", make(WarningKind::debugNotLast, 0, {}, {}),
     "density-report: argument \"DEBUG\" ignored; DEBUG counts only as the last argument; "
     "fix: density-report DEBUG\n"},
    {"input ends, no record",
     with({true, 0, {}}, in(Field::area, make(WarningKind::inputEnds, 9, {{"Chile", false}}, {}))),
     "density-report: lab1data1.txt:9: input ends before the area of \"Chile\"; reading "
     "stopped after 0 records; fix: add the area at the end of the file\n"},
    {"too many records", make(WarningKind::tooManyRecords, 251, {}, {250}),
     "density-report: lab1data1.txt:251: more than 250 records; those from this line on were "
     "not read; fix: keep at most 250 records in the file\n"},
    // Mistakes found on lines after the stop, and what the look found.
    {"quoted fields",
     with({true, 2, {}}, make(WarningKind::quotedFields, 3, {{"\"Korea, South\",1,2", false}}, {})),
     "density-report: lab1data1.txt:3: line \"\\\"Korea, South\\\",1,2\" is CSV with quoted "
     "fields or names with spaces, which no single command mends safely; reading stopped "
     "after 2 records; fix: mv lab1data1.txt data.csv && density-report-import data.csv "
     "> lab1data1.txt\n"},
    {"markdown", with({true, 0, {}}, make(WarningKind::markdown, 1, {{"| Country |", false}}, {})),
     "density-report: lab1data1.txt:1: line \"| Country |\" is a row of a Markdown table; "
     "reading stopped after 0 records; fix: mv lab1data1.txt data.md && density-report-import "
     "data.md > lab1data1.txt\n"},
    {"header order",
     with({true, 0, {}},
          make(WarningKind::headerOrder, 2, {{"Country Area Population", false}}, {1, 3, 2, 2})),
     "density-report: lab1data1.txt:2: header \"Country Area Population\" names the columns "
     "in another order than name, population, area; reading stopped after 0 records; fix: "
     "awk 'NR > 2 { print $1, $3, $2 }' lab1data1.txt > lab1data1.new && mv lab1data1.new "
     "lab1data1.txt\n"},
    {"quotes", with({true, 0, {}}, make(WarningKind::quotes, 1, {{"\"Chad\"", false}}, {})),
     "density-report: lab1data1.txt:1: name \"\\\"Chad\\\"\" is in quotes, which are no "
     "field syntax here; reading stopped after 0 records; fix: sed -i.bak 's/\"//g' "
     "lab1data1.txt\n"},
    {"other digits",
     with({true, 0, {}},
          make(WarningKind::otherDigits, 1, {{"\u0663\u0667", false}}, {0x0660, 0x0660 + 9})),
     "density-report: lab1data1.txt:1: word \"\xd9\xa3\xd9\xa7\" holds digits other than "
     "0-9, from U+0660; reading stopped after 0 records; fix: perl -CSD -pi.bak -e "
     "'tr/\\x{660}-\\x{669}/0-9/' "
     "lab1data1.txt\n"},
    {"other minus",
     with({true, 0, {}}, make(WarningKind::otherMinus, 1, {{"\u221277006", false}}, {0x2212})),
     "density-report: lab1data1.txt:1: word \"\xe2\x88\x92"
     "77006\" begins with U+2212, "
     "a minus sign that is not \"-\"; reading stopped after 0 records; fix: perl -CSD -pi.bak "
     "-e 'tr/\\x{2212}/-/' lab1data1.txt\n"},
    {"space in a number",
     with({true, 0, {}}, make(WarningKind::spaceInNumber, 1, {{"37\u202f172", false}}, {0x202f})),
     "density-report: lab1data1.txt:1: word \"37\\xe2\\x80\\xaf172\" holds U+202F, a "
     "space that groups digits, as a thousands separator; reading stopped after 0 records; "
     "fix: mv lab1data1.txt data.txt && density-report-import data.txt > lab1data1.txt\n"},
    {"space between fields",
     with({false, 0, {}}, make(WarningKind::otherSpace, 1, {{"Chad\u00a01", false}}, {0xa0})),
     "density-report: lab1data1.txt:1: word \"Chad\\xc2\\xa01\" holds U+00A0, a space "
     "that is not whitespace here; the line was not read; fix: perl -CSD -pi.bak -e 'tr/\\x{A0}/ "
     "/' lab1data1.txt\n"},
    {"grouped digits",
     with({true, 0, {}},
          make(WarningKind::groupedDigits, 1, {{"Chad 15 477 751 1 284 000", false}}, {})),
     "density-report: lab1data1.txt:1: line \"Chad 15 477 751 1 284 000\" holds numbers "
     "written in groups of digits; reading stopped after 0 records; fix: "
     "mv lab1data1.txt data.txt && density-report-import data.txt > lab1data1.txt\n"},
    {"rank or code", with({true, 0, {}}, make(WarningKind::rankOrCode, 1, {{"AFG", false}}, {})),
     "density-report: lab1data1.txt:1: line has four fields, the first, \"AFG\", seemingly "
     "a rank or a code; reading stopped after 0 records; fix: awk 'NF == 4 { print $2, "
     "$3, $4; next } 1' lab1data1.txt > lab1data1.new && mv lab1data1.new lab1data1.txt\n"},
    {"spaces in a name too long",
     with({true, 1, {}}, make(WarningKind::spacedNameTooLong, 2,
                              {{"Saint Vincent and the Grenadines", false},
                               {"Saint_Vincent_and_the_Grenadines", false}},
                              {31})),
     "density-report: lab1data1.txt:2: name \"Saint Vincent and the Grenadines\" seems "
     "to hold spaces, which separate fields; joined as \"Saint_Vincent_and_the_Grenadines\" "
     "it is longer than 31 bytes and is shown shortened; reading stopped after 1 record; "
     "fix: awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ { n = $1; for "
     "(i = 2; i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), $NF; next } 1' lab1data1.txt "
     "> lab1data1.new && mv lab1data1.new lab1data1.txt\n"},
    {"area missing",
     with({true, 41, {}}, make(WarningKind::areaMissing, 42, {{"Chile", false}}, {})),
     "density-report: lab1data1.txt:42: line ends after the population of \"Chile\", and "
     "the area is missing; reading stopped after 41 records; fix: add the area at the end "
     "of the line\n"},
    {"name missing",
     with({false, 3, {}}, make(WarningKind::nameMissing, 4, {{"18729160", false}}, {})),
     "density-report: lab1data1.txt:4: line begins with the number \"18729160\", and the "
     "name is missing; the line was not read; fix: add the name at the start of the line\n"},
    {"not a record", with({false, 3, {}}, make(WarningKind::notARecord, 9, {{"x", false}}, {})),
     "density-report: lab1data1.txt:9: line \"x\" is not a record of a name, a population "
     "and an area; the line was not read; fix: write it as one, or remove the line\n"},
    {"zip", make(WarningKind::zipFile, 0, {}, {}),
     "density-report: lab1data1.txt: the file is a zip archive, such as a workbook (.xlsx, "
     ".ods), not a text table; reading stopped after 0 records; fix: save the table as "
     "CSV, then run density-report-import on it > lab1data1.txt\n"},
    {"gzip", make(WarningKind::gzipFile, 0, {}, {}),
     "density-report: lab1data1.txt: the file is compressed with gzip, not a text table; "
     "reading stopped after 0 records; fix: gzip -dc lab1data1.txt > lab1data1.new && mv "
     "lab1data1.new lab1data1.txt\n"},
    {"records not read", make(WarningKind::recordsNotRead, 0, {}, {236}),
     "density-report: lab1data1.txt: 236 more lines look like records and were not read\n"},
    {"look ended", make(WarningKind::lookEnded, 9001, {}, {1048576}),
     "density-report: lab1data1.txt:9001: the rest of the file was not looked at; the look "
     "after a stop ends after 1048576 bytes\n"},
    {"commented out", make(WarningKind::commentedRecord, 1, {{"#Norway", false}}, {}),
     "density-report: lab1data1.txt:1: name \"#Norway\" begins with \"#\", but the file "
     "has no comments; the record seems commented out, and is reported with the \"#\" in "
     "its name; fix: remove the \"#\" to keep the record, or the line to drop it\n"},
    // The command line and the data file's name.
    {"option", saying("1.2.0", make(WarningKind::optionIgnored, 0, {{"--help", false}}, {})),
     "density-report: option \"--help\" ignored; density-report 1.2.0 has no options but "
     "a last argument DEBUG; fix: see man density-report\n"},
    {"debug in lower case", make(WarningKind::debugCase, 0, {{"debug", false}}, {}),
     "density-report: argument \"debug\" ignored; the switch is DEBUG, in capitals; fix: "
     "density-report DEBUG\n"},
    {"open failure", saying("Permission denied", make(WarningKind::openFailure, 0, {}, {})),
     "density-report: lab1data1.txt: Permission denied\n"},
    {"near name", make(WarningKind::nearName, 0, {{"Lab1data1.txt", false}}, {}),
     "density-report: lab1data1.txt: not found, but \"Lab1data1.txt\" is in the current "
     "directory; fix: mv Lab1data1.txt lab1data1.txt\n"},
    {"compressed", make(WarningKind::nearNameGzip, 0, {{"lab1data1.txt.gz", false}}, {}),
     "density-report: lab1data1.txt: not found, but \"lab1data1.txt.gz\" is in the current "
     "directory; fix: gzip -dk lab1data1.txt.gz\n"},
    // The catalogue's marks in file text are file text.
    {"marks in a name", make(WarningKind::hiddenInName, 2, {{"%q1%e%D\x01", false}}, {}),
     "density-report: lab1data1.txt:2: name \"%q1%e%D\\x01\" holds control or invisible "
     "characters; on a terminal each is shown as a question mark; fix: remove them from the "
     "name\n"},
    {"read error", saying("Is a directory", make(WarningKind::readError, 0, {}, {})),
     "density-report: lab1data1.txt: read error: Is a directory\n"},
};

// Compares whole lines, so any change of wording, punctuation or fix command in a message needs
// the same change in its row. The parts come in a fixed order, joined by "; ": the message, the
// effect, the other lines with the same mistake, then the fix. The "comment line" row shows all
// four. Some kinds have fewer: openFailure and readError end after the system's error text,
// without a fix.
TEST(Warnings, WriteOneWholeLineEach) {
  // The reference matters more here than the loop suggests, as a copy of a row would copy its
  // warning with the texts and lists it holds.
  for (const LineCase& c : lineCases) {
    // Begins empty for each warning, so the comparison below also proves that a single call writes
    // the complete line, prefix and line feed included.
    std::ostringstream out;
    // Only the warning goes in: the data file's name and the commands in the expected text come
    // from the writer, not from the row.
    writeWarning(out, c.warning);
    // A mismatch is reported with both lines, so the label is enough to find the row, and the loop
    // goes on to the remaining warnings.
    EXPECT_EQ(out.str(), c.line) << c.label;
  }
}

}  // namespace
}  // namespace density_report
