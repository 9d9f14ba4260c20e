// SPDX-License-Identifier: MIT
// The catalogue of warnings: the table of every kind's text and fix, and the line it makes.
#include "catalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "appended.h"
#include "contract.h"
#include "decimal.h"
#include "mistake.h"
#include "utf8.h"

namespace density_report {

namespace {

using K = WarningKind;
using S = Scope;

// A file written anew beside the data file, then moved over it.
constexpr const char* NEW_FILE = "lab1data1.new";

// Every kind's entry, in the order of WarningKind.
constexpr Entry ENTRIES[] = {
    // A record that is read.
    {K::nameIsNumber, S::line,
     "name %q0 is a number; a record before it seems to have more or fewer than three fields",
     "give each line a name, a population and an area"},
    {K::nameShortened, S::line, "name longer than %n0 bytes; shown shortened to %q0",
     "write the name in fewer bytes"},
    {K::numberGlued, S::line, "%f %q0 is not a whole number; read as %n0",
     "write it in digits 0-9 alone"},
    {K::numberGrouped, S::line,
     "%f %q0 groups its digits with a thousands separator; read as %n0%a", "%c"},
    {K::numberMarked, S::line, "%f %q0 is written with %g1, not as a whole number; read as %n0%a",
     "%c"},
    {K::negativePopulation, S::line,
     "population %n0 is negative; used as it is, in this record's density and in the total "
     "density",
     "write it without the sign if it is a slip"},
    {K::negativeArea, S::line,
     "area %n0 is negative; this record's density is shown as 0.00, and the area is subtracted "
     "from the total density's sum of areas",
     "write it without the sign if it is a slip"},
    {K::zeroArea, S::line,
     "area 0 with a population of %n0; this record's density is shown as 0.00, and its "
     "population counts in the total density without an area",
     "write the real area"},
    {K::notUtf8, S::line,
     "name %q0 is not UTF-8; the file may be in Latin-1 or Windows-1252, and names are written "
     "as read, with ? for such bytes on a terminal%a",
     "%c"},
    {K::hiddenInName, S::line,
     "name %q0 holds control or invisible characters; on a terminal each is shown as a question "
     "mark",
     "remove them from the name"},
    {K::commentedRecord, S::line,
     "name %q0 begins with \"#\", but the file has no comments; the record seems commented out, "
     "and is reported with the \"#\" in its name",
     "remove the \"#\" to keep the record, or the line to drop it"},
    {K::digitsInGroups, S::line,
     "name %q0 is a number on the line of the record before it; the line's numbers seem written "
     "in groups of digits split by spaces, and are read as records%a",
     "%c"},
    {K::quotedName, S::line,
     "name %q0 is in quotes, which are no field syntax here; names are reported with their "
     "quotes",
     "sed -i.bak 's/\"//g' %D"},
    // A mistake on the stopping line or after it.
    {K::separators, S::line,
     "name %q0 holds commas or semicolons, but fields are separated by whitespace%e", "%c"},
    {K::quotedFields, S::line,
     "line %q0 is CSV with a header, quoted fields or names with spaces, which the converter "
     "reads%e",
     "%c"},
    {K::markdown, S::line, "line %q0 is a row of a Markdown table%e", "%c"},
    {K::headerLine, S::line,
     "line %q0 seems a header or a title, but the file has no header line%e", "%c"},
    {K::headerOrder, S::line,
     "header %q0 names the columns in another order than name, population, area%e", "%c"},
    {K::comment, S::line, "word %q0 begins with \"#\", but the file has no comments%e",
     "sed -i.bak 's/[[:space:]]*#.*//' %D"},
    {K::quotes, S::line, "name %q0 is in quotes, which are no field syntax here%e",
     "sed -i.bak 's/\"//g' %D"},
    {K::otherDigits, S::line, "word %q0 holds digits other than 0-9, from %u0%e",
     "perl -CSD -pi.bak -e 'tr/%p0-%p1/0-9/' %D"},
    {K::otherMinus, S::line, "word %q0 begins with %u0, a minus sign that is not \"-\"%e",
     "perl -CSD -pi.bak -e 'tr/%p0/-/' %D"},
    {K::otherSpace, S::line, "word %q0 holds %u0, a space that is not whitespace here%e",
     "perl -CSD -pi.bak -e 'tr/%p0/ /' %D"},
    {K::spaceInNumber, S::line,
     "word %q0 holds %u0, a space that groups digits, as a thousands separator%e", "%c"},
    {K::groupedDigits, S::line, "line %q0 holds numbers written in groups of digits%e", "%c"},
    {K::rankOrCode, S::line, "line has four fields, the first, %q0, seemingly a rank or a code%e",
     "awk 'NF == 4 { print $2, $3, $4; next } 1' %D > %N && mv %N %D"},
    {K::spacedName, S::line, "name %q0 seems to hold spaces, which separate fields%e",
     "awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ { n = $1; for (i = 2; "
     "i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), $NF; next } 1' %D > %N && mv %N %D"},
    {K::spacedNameTooLong, S::line,
     "name %q0 seems to hold spaces, which separate fields; joined as %q1 it is longer than %n0 "
     "bytes and is shown shortened%e",
     "awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ { n = $1; for (i = 2; "
     "i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), $NF; next } 1' %D > %N && mv %N %D"},
    {K::fieldTooMany, S::line,
     "word %q0 is a fourth field, but a record is a name, a population and an area%e",
     "awk 'NF > 3 { print $1, $2, $3; next } 1' %D > %N && mv %N %D"},
    {K::numberMissing, S::line,
     "line holds the name %q0 and one number; which of the population and the area is missing "
     "cannot be told from it%e",
     "add the missing number: the population before the one on the line, or the area after it"},
    {K::nameMissing, S::line, "line begins with the number %q0, and the name is missing%e",
     "add the name at the start of the line"},
    {K::outOfRange, S::line, "%f %q0 is outside %R%e",
     "write the column in a larger unit, so that it fits"},
    {K::gluedInLine, S::line, "%f %q0 is not a whole number%e", "write it in digits 0-9 alone"},
    {K::markedInLine, S::line, "%f %q0 is written with %g1, not as a whole number%e", "%c"},
    {K::notANumber, S::line, "%f %q0 is not a number%e",
     "write it in digits 0-9, or remove the line"},
    {K::inputEnds, S::line, "input ends before the %f of %q0%e",
     "add the %f at the end of the file"},
    {K::restOfNumber, S::line, "word %q0 is the rest of the number before it%e",
     "write that number in digits 0-9 alone"},
    {K::notARecord, S::line, "line %q0 is not a record of a name, a population and an area%e",
     "write it as one, or remove the line"},
    // The file as a whole.
    {K::zipFile, S::file,
     "the file is a zip archive, such as a workbook (.xlsx, .ods), not a text table; reading "
     "stopped after 0 records",
     "save the table as CSV in %D, then run %c"},
    {K::gzipFile, S::file,
     "the file is compressed with gzip, not a text table; reading stopped after 0 records",
     "gzip -dc %D > %N && mv %N %D"},
    {K::pdfFile, S::file,
     "the file is a PDF document, not a text table; reading stopped after 0 records",
     "save the table as CSV in %D, then run %c"},
    {K::officeFile, S::file,
     "the file is an Office document of the old binary kind (.xls, .doc), not a text table; "
     "reading stopped after 0 records",
     "save the table as CSV in %D, then run %c"},
    {K::rtfFile, S::file,
     "the file is an RTF document, not a text table; reading stopped after 0 records",
     "save the table as CSV in %D, then run %c"},
    {K::htmlFile, S::file,
     "the file is an HTML or XML page, not a text table; reading stopped after 0 records",
     "save the table as CSV in %D, then run %c"},
    {K::jsonFile, S::file,
     "the file is JSON data, not a text table; reading stopped after 0 records",
     "save the table as CSV in %D, then run %c"},
    {K::bzip2File, S::file,
     "the file is compressed with bzip2, not a text table; reading stopped after 0 records",
     "bzip2 -dc %D > %N && mv %N %D"},
    {K::xzFile, S::file,
     "the file is compressed with xz, not a text table; reading stopped after 0 records",
     "xz -dc %D > %N && mv %N %D"},
    {K::zstdFile, S::file,
     "the file is compressed with zstd, not a text table; reading stopped after 0 records",
     "zstd -dc %D > %N && mv %N %D"},
    {K::sevenZipFile, S::file,
     "the file is a 7z archive, not a text table; reading stopped after 0 records",
     "save the table as CSV in %D, then run %c"},
    {K::binaryData, S::line,
     "line holds control bytes, as binary data does; the rest of the file was not looked at",
     "save the table as text, one record of name, population and area a line"},
    {K::binaryStop, S::line,
     "line holds control bytes, as binary data does%e; the rest of the file was not looked at",
     "save the table as text, one record of name, population and area a line"},
    {K::endlessWord, S::line,
     "word %q0 goes on past %n0 bytes without a space or a line end, as no record does%e; the "
     "rest of the file was not looked at",
     "save the table as text, one record of name, population and area a line"},
    {K::recordsNotRead, S::file,
     "%n0 more %[line looks like a record and was|lines look like records and were]0 not read",
     nullptr},
    {K::lookEnded, S::line,
     "the rest of the file was not looked at; the look after a stop ends after %n0 bytes", nullptr},
    {K::populationsMillions, S::file,
     "%n0 of %n1 populations are below %n2 with a decimal part; they seem written in millions, "
     "which converted as they are would be wrong",
     "write each population in people, not in millions, then convert the file"},
    {K::populationsSmall, S::file,
     "every population of the %n0 records is below %n1 while most areas are %n2 or more; the "
     "populations seem written in thousands or millions, and every density is too small",
     "write each population in people, not in thousands or millions"},
    {K::columnsSwapped, S::file,
     "the area exceeds the population in %n0 of the %n1 records; the columns seem swapped, "
     "population and area, and every density is inverted",
     "%C --in-place --columns 1,3,2 %D"},
    {K::tooManyRecords, S::line, "more than %n0 records; those from this line on were not read",
     "keep at most %M records in the file"},
    {K::readError, S::file, "read error: %d", nullptr},
    {K::noRecords, S::file,
     "no records; the median, the average and the total density are not a number",
     "give each line a name, a population and an area"},
    {K::utf16, S::file, "the file is in %d, not UTF-8; no record was read", "%c"},
    {K::openFailure, S::file, "%d", nullptr},
    {K::nearName, S::file, "not found, but %q0 is in the current directory", "mv %s0 %D"},
    {K::nearNameGzip, S::file, "not found, but %q0 is in the current directory", "gzip -dk %s0"},
    // The command line.
    {K::argumentIgnored, S::program,
     "argument %q0 ignored; the data file is always %D in the current directory",
     "run the program without arguments, in the data file's directory"},
    {K::optionIgnored, S::program,
     "option %q0 ignored; %P %d has no options but a last argument DEBUG", "see man %P"},
    {K::debugCase, S::program, "argument %q0 ignored; the switch is DEBUG, in capitals",
     "%P DEBUG"},
    {K::debugNotLast, S::program,
     "argument \"DEBUG\" ignored; DEBUG counts only as the last argument", "%P DEBUG"},
};

// Runs at compile time for the assertion below. It compares each entry's kind with its own index
// and gives up at the first mismatch: with the first two entries swapped, index 0 would hold kind
// 1 and the build would stop.
constexpr bool inKindOrder() {
  for (int i = 0; i < WARNING_KINDS; ++i) {
    if (static_cast<int>(ENTRIES[i].kind) != i) {
      return false;
    }
  }
  return true;
}

// The table takes its size from its initializer, so a kind added to the enumeration without an
// entry shows up here, at build time, and not as a read past the table's end in entryOf.
static_assert(sizeof ENTRIES / sizeof ENTRIES[0] == WARNING_KINDS, "an entry for every kind");
// entryOf finds an entry by position alone. An entry out of place would still compile without this
// check, and one kind's warning would carry the text and fix of another.
static_assert(inKindOrder(), "the entries in the order of their kinds");

// There are two outcomes: whatever is not population is named as the area. The word stands inside
// sentences, as in "input ends before the area of", so it has no article and no capital.
const char* fieldName(Field field) { return field == Field::population ? "population" : "area"; }

// A Glue's value is used as an index into the names below, so the list must follow the
// enumeration's order. A value inserted before the unit shifts the unit off 4 and stops the build
// until the names are brought in line.
static_assert(static_cast<int>(Glue::unit) == 4, "a name for every kind of glue, in its order");

// Returns what a number holds after its digits, as a Glue's value.
const char* glueName(std::int64_t glue) {
  // Each name has to read on after "is written with", where the catalogue's texts put it: value 1
  // gives "is written with a decimal part, not as a whole number".
  static constexpr const char* NAMES[] = {"more text", "a decimal part", "an exponent",
                                          "a footnote mark", "a unit"};
  // The remainder keeps the index within the five names whatever the fact holds: 7 gives index 2,
  // and a negative fact first becomes a large unsigned value, so its remainder is in range too.
  return NAMES[static_cast<std::size_t>(glue) % (sizeof NAMES / sizeof NAMES[0])];
}

// Writes `text` quoted as writeQuoted does.
void quoteTo(std::ostream& out, std::string_view text, bool cut) { writeQuoted(out, text, cut); }
// The overload is chosen by the type of the output, which lets the templates below quote a text
// without knowing whether they write to a stream or to a string. This one adds straight to the
// string that the Appended refers to.
void quoteTo(Appended& out, std::string_view text, bool cut) { appendQuoted(out.text, text, cut); }

// Writes `value` in plain decimal.
template <typename Out>
void writeNumber(Out& out, std::int64_t value) {
  // Numbers must come through here and not through <<. Appended takes only text and single
  // characters, so an integer given to its << would silently convert to char and add one byte. On
  // a stream, this also keeps a locale's digit grouping out of the messages.
  char digits[DECIMAL_SIZE];
  // The digits are not used as a terminated string: the pointer that putDecimal returns marks
  // their end, and its distance from the start is the length to write.
  out.write(digits, putDecimal(digits, value) - digits);
}

// Writes `code` in upper-case hexadecimal digits, at least `least` of them.
template <typename Out>
void writeHex(Out& out, std::int64_t code, int least) {
  static constexpr char hex[] = "0123456789ABCDEF";
  // The size of the array counts the terminator, so one is taken off to leave a base of 16.
  constexpr unsigned base = sizeof hex - 1;
  // Two digits for each byte of the code hold the widest value, 16 digits in all, so the least
  // number of digits asked for must not exceed 16 either.
  char digits[sizeof code * 2] = {};
  int length = 0;
  // Digits come out lowest first. The second condition adds the leading zeros: 0xA0 with at least
  // 4 digits stores 0, A, 0, 0, while with at least 2 it stops after 0, A. The unsigned copy makes
  // sure that the division reaches zero for a negative code too.
  for (auto rest = static_cast<std::uint64_t>(code); rest > 0 || length < least; rest /= base) {
    digits[length++] = hex[rest % base];
  }
  // Reading the array backwards puts the highest digit first, so that the stored 0, A, 0, 0 is
  // written as 00A0.
  while (length > 0) {
    out << digits[--length];
  }
}

// Writes the lines of `same`, where else a mistake is.
template <typename Out>
void writeSightings(Out& out, const Sightings& same) {
  // With no other sightings nothing is written, not even the separator, so callers can call this
  // unconditionally at the end of their own text.
  if (same.more > 0) {
    out << "; the same on ";
    writeNumber(out, same.more);
    out << (same.more == 1 ? " more line: " : " more lines: ");
    // The count can be larger than the number of lines that are listed, so the loop must be
    // bounded by the smaller of the two. The sentence still gives the full count.
    const int listed = same.more < LINES_LISTED ? same.more : LINES_LISTED;
    for (int i = 0; i < listed; ++i) {
      out << (i > 0 ? ", " : "");
      writeNumber(out, same.lines[i]);
    }
    // The dots tell the reader that the list is shorter than the count given before it. When the
    // count equals the limit, the list is complete and has none.
    out << (same.more > LINES_LISTED ? ", ..." : "");
  }
}

// Writes what a mistake did to the reading, and where else it is.
template <typename Out>
void writeEffect(Out& out, const Effect& effect) {
  // Exactly one of the two clauses is written, since a mistake handled here either ended the
  // reading or cost its own line. Both begin with a semicolon because the mark follows directly on
  // the words of the entry's text.
  if (effect.stopped) {
    out << "; reading stopped after ";
    writeNumber(out, effect.count);
    // Only a count of 1 takes the singular, so a stop before the first record reads "0 records".
    out << (effect.count == 1 ? " record" : " records");
  } else {
    out << "; the line was not read";
  }
  writeSightings(out, effect.same);
}

// Writes what the mistake of a record that was read did to the reading, and where else it is.
template <typename Out>
void writeReadEffect(Out& out, const Effect& effect) {
  // There is no other branch here, unlike in writeEffect: the record was read, so saying that its
  // line was not would be false. Without a stop and without other sightings, the mark leaves no
  // trace in the line.
  if (effect.stopped) {
    out << "; reading stopped after ";
    writeNumber(out, effect.count);
    out << (effect.count == 1 ? " record" : " records");
  }
  writeSightings(out, effect.same);
}

// Writes the fix that converts the data file into itself with the converter, which replaces it
// only when the conversion succeeds, so that a fix that fails leaves the file as it was.
template <typename Out>
void writeConverterFix(Out& out) {
  // This yields a command that can be pasted into a shell as it stands. The entry for swapped
  // columns does not use it, as it needs an option between these two parts.
  out << IMPORT_PROGRAM_NAME << " --in-place " << DATA_FILE;
}

// Writes the choice of a %[A|B]N mark, whose alternatives are `choice`, and returns its length.
template <typename Out>
std::size_t writeChoice(Out& out, std::string_view choice, std::int64_t fact) {
  // The view begins after the opening bracket but runs on to the end of the entry's text, so the
  // first bar and the first closing bracket are the ones that count. Neither character can
  // therefore appear inside an alternative.
  const std::size_t bar = choice.find('|');
  const std::size_t end = choice.find(']');
  // For "line looks|lines look]0" the bar is at 10 and the bracket at 21. A fact of 1 takes the
  // first 10 characters; any other, 0 included, takes the 10 after the bar. The length returned is
  // 23, without the "%[" that writeMark adds.
  out << (fact == 1 ? choice.substr(0, bar) : choice.substr(bar + 1, end - bar - 1));
  return end + 2;  // the closing bracket and the fact's digit
}

// Writes the mark "%" `letter`, which names no text or fact of `warning` but another of its
// members or a name of the program's, and returns the mark's length.
template <typename Out>
std::size_t writeNameMark(Out& out, char letter, const Warning& warning) {
  switch (letter) {
    case 'f':
      out << std::string_view(fieldName(warning.field));
      break;
    case 'd':
      out << warning.detail;
      break;
    case 'e':
      // For mistakes whose line was not read as a record. Entries for records that were read must
      // use the other effect mark, or their message would say that the line was skipped.
      writeEffect(out, warning.effect);
      break;
    case 'a':
      writeReadEffect(out, warning.effect);
      break;
    case 'D':
      out << DATA_FILE;
      break;
    case 'N':
      out << NEW_FILE;
      break;
    case 'c':
      writeConverterFix(out);
      break;
    case 'P':
      out << PROGRAM_NAME;
      break;
    case 'R':
      out << RECORD_NUMBER_RANGE;
      break;
    case 'M':
      writeNumber(out, MAX_COUNTRIES);
      break;
    // Reached by the mark for the converter's name and by every letter without a case of its own.
    // A new mark therefore needs its case above, or it would silently come out as the converter's
    // name.
    default:
      out << IMPORT_PROGRAM_NAME;
  }
  // The marks handled here are a percent sign and one letter, without a digit. A digit written
  // after one of them would stay in the message as ordinary text.
  return 2;
}

// Writes `text` as writeShellWord does.
template <typename Out>
void putShellWord(Out& out, std::string_view text);

// Writes the mark `mark` ("%" and what follows it) of `warning`, and returns its length.
template <typename Out>
std::size_t writeMark(Out& out, std::string_view mark, const Warning& warning) {
  // The caller passes the text from the percent sign onwards, and a letter must follow it. There
  // is no escape for a literal percent sign, so an entry's text or fix cannot contain one.
  const char letter = mark[1];
  // The digit is looked for before it is known whether the mark has one. For a mark such as the
  // field's, which may end the text or be followed by a space, the index falls back to 0 and goes
  // unused.
  const int index = mark.size() > 2 && mark[2] >= '0' && mark[2] <= '9' ? mark[2] - '0' : 0;
  const std::int64_t fact = warning.facts[index % WARNING_FACTS];
  // The remainder keeps the index within the two texts, as the line above does for the facts. Both
  // are taken up front, whatever the mark, and cost only a copy of a number and a reference.
  const QuotedText& text = warning.texts[static_cast<std::size_t>(index % 2)];
  switch (letter) {
    case 'q':
      // The marks that select a text or a fact return 3: percent sign, letter and digit. The digit
      // must be there in the entry, since leaving it out would swallow the next character of the
      // message.
      quoteTo(out, text.text, text.cut);
      return 3;
    case 's':
      // Used in fixes that name a file, where the text becomes part of a command. The quotes of
      // the message text would not do there, since a shell gives characters inside them its own
      // meanings.
      putShellWord(out, text.text);
      return 3;
    case 'n':
      writeNumber(out, fact);
      return 3;
    case 'u':
      out << "U+";
      // Four digits are the customary least for a code point, so 0xA0 is shown as U+00A0 and 0x660
      // as U+0660.
      writeHex(out, fact, 4);
      return 3;
    case 'g':
      out << std::string_view(glueName(fact));
      return 3;
    case 'p':
      // Perl needs the braces for code points beyond two digits. With facts 0x660 and 0x669, the
      // fix for other digits becomes tr/\x{660}-\x{669}/0-9/.
      out << "\\x{";
      writeHex(out, fact, 2);
      out << '}';
      return 3;
    case '[':
      // The index worked out above is of no use here, because the character after the bracket
      // belongs to the first alternative. The fact's digit stands after the closing bracket
      // instead, and must be that of an existing fact. The 2 added is for the percent sign and the
      // opening bracket.
      return 2 + writeChoice(out, mark.substr(2), warning.facts[mark[mark.find(']') + 1] - '0']);
    default:
      return writeNameMark(out, letter, warning);
  }
}

// Writes `text`, its marks filled in from `warning`.
template <typename Out>
void writeFilled(Out& out, std::string_view text, const Warning& warning) {
  while (!text.empty()) {
    // Only the catalogue's own text is searched for marks. What a mark writes goes straight to the
    // output, so a percent sign inside a name from the data file is never taken for a mark.
    const std::size_t mark = text.find('%');
    // When there is no mark, the position is the largest possible one and this writes all that is
    // left, which is why the return can follow the write.
    out << text.substr(0, mark);
    if (mark == std::string_view::npos) {
      return;
    }
    text.remove_prefix(mark);
    // The length that writeMark returns must match the mark exactly: too small leaves part of the
    // mark in the message, too large drops text after it. It is at least 2, so the loop always
    // moves forward.
    text.remove_prefix(writeMark(out, text, warning));
  }
}

// Returns true for the bytes that a shell takes as they are in a word, wherever they stand.
bool isPlainInShell(char c) {
  // Bytes beyond ASCII fail these tests whether char is signed or not, so a name with accented
  // letters goes to one of the quoted forms. A space, a quote, a dollar sign and a tilde are not
  // plain either.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_./+,:@%=-").find(c) != std::string_view::npos;
}

// Writes `text` as $'...', each byte of what a terminal may not be shown as \xHH.
template <typename Out>
void writeDollarQuoted(Out& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  constexpr unsigned base = sizeof hex - 1;
  out << "$'";
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = text.substr(at);
    const std::size_t wellFormed = decodeCharacter(rest).length;
    // A malformed sequence has length 0, and is taken as a single byte so that the loop advances
    // and the next byte gets a fresh try as the start of a character.
    const std::size_t length = wellFormed == 0 ? 1 : wellFormed;
    // These two would end the quoted text or begin an escape, so they get a backslash. They are
    // tested first because they are otherwise visible, well-formed characters that the next branch
    // would copy unchanged.
    if (rest[0] == '\'' || rest[0] == '\\') {
      out << '\\' << rest[0];
    } else if (wellFormed > 0 && hiddenLength(rest) == 0) {
      out << rest.substr(0, length);
    } else {
      for (std::size_t i = 0; i < length; ++i) {
        // Without the cast, a byte beyond ASCII could be negative and index before the digits. As
        // unsigned, 0x9B divides into 9 and 11 and is written as \x9b.
        const auto byte = static_cast<unsigned char>(rest[i]);
        out << "\\x" << hex[byte / base] << hex[byte % base];
      }
    }
    at += length;
  }
  out << '\'';
}

// The forms are tried from the simplest to the most escaped, and one character decides for the
// whole text: a single space moves it from bare to single quotes, and a single hidden character or
// malformed byte moves it on to the escaped form.
template <typename Out>
void putShellWord(Out& out, std::string_view text) {
  // An empty text is not plain, because writing nothing would leave the command one word short; it
  // gets a pair of quotes instead. Testing for it first also keeps the look at the first byte
  // within the text.
  bool plain = !text.empty() && text[0] != '-';
  for (const char c : text) {
    plain = plain && isPlainInShell(c);
  }
  if (plain) {
    out << text;
  } else if (isWellFormed(text) && !holdsHidden(text)) {
    out << '\'';
    for (const char c : text) {
      // Nothing can be escaped inside single quotes, so a quote closes them, is written with a
      // backslash, and opens them again: it's becomes 'it'\''s'. Both alternatives are made views
      // so that the choice has one type.
      out << (c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1));
    }
    out << '\'';
  } else {
    writeDollarQuoted(out, text);
  }
}

// Writes the whole line of `warning`, as writeWarning does.
template <typename Out>
void putWarning(Out& out, const Warning& warning) {
  const Entry& entry = entryOf(warning.kind);
  out << PROGRAM_NAME << ": ";
  // A warning about the command line matches neither branch and gets the program's name alone. The
  // line number is used only in the line scope, so in the others its value does not matter.
  if (entry.scope == Scope::file) {
    out << DATA_FILE << ": ";
  } else if (entry.scope == Scope::line) {
    out << DATA_FILE << ':';
    writeNumber(out, warning.line);
    out << ": ";
  }
  writeFilled(out, entry.text, warning);
  // The test must come before the call, since writeFilled takes a view, and making one from a null
  // pointer is undefined.
  if (entry.fix != nullptr) {
    out << "; fix: ";
    writeFilled(out, entry.fix, warning);
  }
  out << '\n';
}

}  // namespace

// The lookup is a plain index, which the two assertions on the table make valid for each kind in
// it. The reference is to a constant with static lifetime, so callers may keep it.
const Entry& entryOf(WarningKind kind) { return ENTRIES[static_cast<int>(kind)]; }

// The templates are local to this source file, so the functions from here on are the way in from
// outside, each fixing the kind of output.
void writeShellWord(std::ostream& out, std::string_view text) { putShellWord(out, text); }

void writeWarning(std::ostream& out, const Warning& warning) { putWarning(out, warning); }

void writeWarnings(std::ostream& out, const Warnings& warnings) {
  for (const Warning& warning : warnings) {
    putWarning(out, warning);
  }
}

void appendWarnings(std::string& text, const Warnings& warnings) {
  // The Appended only refers to the caller's string, so each piece lands in it at once and nothing
  // is copied at the end. If growing the string throws partway, the pieces already added stay in
  // it.
  Appended out{text};
  for (const Warning& warning : warnings) {
    putWarning(out, warning);
  }
}

}  // namespace density_report
