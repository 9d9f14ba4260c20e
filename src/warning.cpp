// SPDX-License-Identifier: MIT
// Warnings about the data file and the command line: the text of every kind, and file text
// quoted for a terminal.
#include "warning.h"

#include "mistake.h"
#include "utf8.h"

namespace density_report {

namespace {

const char* fieldName(Field field) { return field == Field::population ? "population" : "area"; }

// The converter from spreadsheets' files, and the name of a file written anew.
constexpr const char* CONVERTER = "density-report-import";
constexpr const char* NEW_FILE = "lab1data1.new";

// Bytes a name may have in the report.
constexpr int NAME_BYTES = 31;

// Writes the start of a warning about the command line, and returns `out`.
std::ostream& startProgram(std::ostream& out) { return out << PROGRAM_NAME << ": "; }

// Writes the start of a warning about the data file as a whole, and returns `out`.
std::ostream& startFile(std::ostream& out) { return startProgram(out) << DATA_FILE << ": "; }

// Writes the start of a warning about the record that begins on `line`, and returns `out`.
std::ostream& startLine(std::ostream& out, std::int64_t line) {
  return startProgram(out) << DATA_FILE << ':' << line << ": ";
}

std::ostream& operator<<(std::ostream& out, Quote quote) {
  writeQuoted(out, quote.text, quote.cut);
  return out;
}

// Writes `code` in upper-case hexadecimal digits, at least `least` of them.
void writeHex(std::ostream& out, char32_t code, int least) {
  static constexpr char hex[] = "0123456789ABCDEF";
  constexpr unsigned base = sizeof hex - 1;
  char digits[sizeof code * 2] = {};
  int length = 0;
  for (auto rest = static_cast<unsigned long>(code); rest > 0 || length < least; rest /= base) {
    digits[length++] = hex[rest % base];
  }
  while (length > 0) {
    out << digits[--length];
  }
}

// Writes `code` as U+XXXX.
void writeCodePoint(std::ostream& out, char32_t code) {
  out << "U+";
  writeHex(out, code, 4);
}

// Writes `code` as \x{XX}, as perl reads it.
void writePerlCode(std::ostream& out, char32_t code) {
  out << "\\x{";
  writeHex(out, code, 2);
  out << '}';
}

// Writes what a mistake did to the reading, and where else it is.
std::ostream& operator<<(std::ostream& out, const Effect& effect) {
  if (effect.stopped) {
    out << "; reading stopped after " << effect.count
        << (effect.count == 1 ? " record" : " records");
  } else {
    out << "; the line was not read";
  }
  if (effect.same.more > 0) {
    out << "; the same on " << effect.same.more
        << (effect.same.more == 1 ? " more line: " : " more lines: ");
    const int listed = effect.same.more < LINES_LISTED ? effect.same.more : LINES_LISTED;
    for (int i = 0; i < listed; ++i) {
      out << (i > 0 ? ", " : "") << effect.same.lines[i];
    }
    out << (effect.same.more > LINES_LISTED ? ", ..." : "");
  }
  return out;
}

// Writes the end of a warning: its mend.
void endWithFix(std::ostream& out, const char* fix) { out << "; fix: " << fix << '\n'; }

// The mend by the converter, which reads spreadsheets' files of every kind.
void endWithConverter(std::ostream& out, const char* saved) {
  out << "; fix: mv " << DATA_FILE << ' ' << saved << " && " << CONVERTER << ' ' << saved << " > "
      << DATA_FILE << '\n';
}

// Writes the mend of a command that reads the data file and writes it anew.
void endWithRewrite(std::ostream& out, const char* command) {
  out << "; fix: " << command << ' ' << DATA_FILE << " > " << NEW_FILE << " && mv " << NEW_FILE
      << ' ' << DATA_FILE << '\n';
}

// Writes the mend of a perl command that changes the characters `first` to `last` of the data
// file into `into`, in place.
void endWithPerl(std::ostream& out, char32_t first, char32_t last, const char* into) {
  out << "; fix: perl -CSD -pi.bak -e 'tr/";
  writePerlCode(out, first);
  if (last != first) {
    out << '-';
    writePerlCode(out, last);
  }
  out << '/' << into << "/' " << DATA_FILE << '\n';
}

}  // namespace

void warnNameIsNumber(std::ostream& out, std::int64_t line, Quote name) {
  startLine(out, line) << "name " << name
                       << " is a number; a record before it seems to have more or fewer than "
                          "three fields";
  endWithFix(out, "give each line a name, a population and an area");
}

void warnNameShortened(std::ostream& out, std::int64_t line, int limit, std::string_view name) {
  startLine(out, line) << "name longer than " << limit << " bytes; shown shortened to "
                       << Quote{name, false};
  endWithFix(out, "write the name in fewer bytes");
}

void warnNumberGlued(std::ostream& out, std::int64_t line, Field field, Quote word,
                     std::int32_t value) {
  startLine(out, line) << fieldName(field) << ' ' << word << " is not a whole number; read as "
                       << value;
  endWithFix(out, "write it in digits 0-9 alone");
}

void warnNumberGrouped(std::ostream& out, std::int64_t line, Field field, Quote word,
                       std::int32_t value) {
  startLine(out, line) << fieldName(field) << ' ' << word
                       << " groups its digits with a thousands separator; read as " << value;
  endWithConverter(out, "data.txt");
}

void warnNegativePopulation(std::ostream& out, std::int64_t line, std::int32_t value) {
  startLine(out, line) << "population " << value
                       << " is negative; used as it is, in this record's density and in the "
                          "total density";
  endWithFix(out, "write it without the sign if it is a slip");
}

void warnNegativeArea(std::ostream& out, std::int64_t line, std::int32_t value) {
  startLine(out, line) << "area " << value
                       << " is negative; this record's density is shown as 0.00, and the area is "
                          "subtracted from the total density's sum of areas";
  endWithFix(out, "write it without the sign if it is a slip");
}

void warnZeroArea(std::ostream& out, std::int64_t line, std::int32_t population) {
  startLine(out, line) << "area 0 with a population of " << population
                       << "; this record's density is shown as 0.00, and its population counts "
                          "in the total density without an area";
  endWithFix(out, "write the real area");
}

void warnNotUtf8(std::ostream& out, std::int64_t line, Quote name) {
  startLine(out, line) << "name " << name
                       << " is not UTF-8; the file may be in Latin-1 or Windows-1252, and names "
                          "are written as read, with ? for such bytes on a terminal";
  endWithConverter(out, "data.txt");
}

void warnHiddenInName(std::ostream& out, std::int64_t line, Quote name) {
  startLine(out, line) << "name " << name
                       << " holds control or invisible characters; on a terminal each is shown "
                          "as a question mark";
  endWithFix(out, "remove them from the name");
}

void warnCommentedRecord(std::ostream& out, std::int64_t line, Quote name) {
  startLine(out, line) << "name " << name
                       << " begins with \"#\", but the file has no comments; the record seems "
                          "commented out, and is reported with the \"#\" in its name";
  endWithFix(out, "remove the \"#\" to keep the record, or the line to drop it");
}

void warnDigitsInGroups(std::ostream& out, std::int64_t line, Quote name) {
  startLine(out, line) << "name " << name
                       << " is a number on the line of the record before it; the line's numbers "
                          "seem written in groups of digits split by spaces, and are read as "
                          "records";
  endWithConverter(out, "data.txt");
}

void warnQuotedName(std::ostream& out, std::int64_t line, Quote name) {
  startLine(out, line) << "name " << name
                       << " is in quotes, which are no field syntax here; names are reported with "
                          "their quotes";
  endWithFix(out, "sed -i.bak 's/\"//g' lab1data1.txt");
}

void warnSeparators(std::ostream& out, std::int64_t line, Quote word, const Effect& effect) {
  startLine(out, line) << "name " << word
                       << " holds commas or semicolons, but fields are separated by whitespace"
                       << effect;
  endWithFix(out, "sed -i.bak 's/[,;]/ /g' lab1data1.txt");
}

void warnQuotedFields(std::ostream& out, std::int64_t line, Quote words, const Effect& effect) {
  startLine(out, line) << "line " << words
                       << " is CSV with quoted fields or names with spaces, which no single "
                          "command mends safely"
                       << effect;
  endWithConverter(out, "data.csv");
}

void warnMarkdown(std::ostream& out, std::int64_t line, Quote words, const Effect& effect) {
  startLine(out, line) << "line " << words << " is a row of a Markdown table" << effect;
  endWithConverter(out, "data.md");
}

void warnHeaderLine(std::ostream& out, std::int64_t line, Quote words, std::int64_t through,
                    const Effect& effect) {
  startLine(out, line) << "line " << words
                       << " seems a header or a title, but the file has no header line" << effect
                       << "; fix: sed -i.bak ";
  if (through > 1) {
    out << "'1," << through << "d'";
  } else {
    out << "1d";
  }
  out << ' ' << DATA_FILE << '\n';
}

void warnHeaderOrder(std::ostream& out, std::int64_t line, Quote words, const int columns[3],
                     std::int64_t through, const Effect& effect) {
  startLine(out, line) << "header " << words
                       << " names the columns in another order than name, population, area"
                       << effect << "; fix: awk 'NR > " << through << " { print $" << columns[0]
                       << ", $" << columns[1] << ", $" << columns[2] << " }' " << DATA_FILE << " > "
                       << NEW_FILE << " && mv " << NEW_FILE << ' ' << DATA_FILE << '\n';
}

void warnComment(std::ostream& out, std::int64_t line, Quote word, const Effect& effect) {
  startLine(out, line) << "word " << word << " begins with \"#\", but the file has no comments"
                       << effect;
  endWithFix(out, "sed -i.bak 's/[[:space:]]*#.*//' lab1data1.txt");
}

void warnQuotes(std::ostream& out, std::int64_t line, Quote word, const Effect& effect) {
  startLine(out, line) << "name " << word << " is in quotes, which are no field syntax here"
                       << effect;
  endWithFix(out, "sed -i.bak 's/\"//g' lab1data1.txt");
}

void warnOtherDigits(std::ostream& out, std::int64_t line, Quote word, char32_t zero,
                     const Effect& effect) {
  startLine(out, line) << "word " << word << " holds digits other than 0-9, from ";
  writeCodePoint(out, zero);
  out << effect;
  endWithPerl(out, zero, zero + ('9' - '0'), "0-9");
}

void warnOtherMinus(std::ostream& out, std::int64_t line, Quote word, char32_t code,
                    const Effect& effect) {
  startLine(out, line) << "word " << word << " begins with ";
  writeCodePoint(out, code);
  out << ", a minus sign that is not \"-\"" << effect;
  endWithPerl(out, code, code, "-");
}

void warnOtherSpace(std::ostream& out, std::int64_t line, Quote word, char32_t code, bool inNumber,
                    const Effect& effect) {
  startLine(out, line) << "word " << word << " holds ";
  writeCodePoint(out, code);
  if (inNumber) {
    out << ", a space that groups digits, as a thousands separator" << effect;
    endWithConverter(out, "data.txt");
  } else {
    out << ", a space that is not whitespace here" << effect;
    endWithPerl(out, code, code, " ");
  }
}

void warnGroupedDigits(std::ostream& out, std::int64_t line, Quote words, const Effect& effect) {
  startLine(out, line) << "line " << words << " holds numbers written in groups of digits"
                       << effect;
  endWithConverter(out, "data.txt");
}

void warnRankOrCode(std::ostream& out, std::int64_t line, Quote word, const Effect& effect) {
  startLine(out, line) << "line has four fields, the first, " << word
                       << ", seemingly a rank or a code" << effect;
  endWithRewrite(out, "awk 'NF == 4 { print $2, $3, $4; next } 1'");
}

void warnSpacesInName(std::ostream& out, std::int64_t line, Quote spaced, Quote joined,
                      bool tooLong, const Effect& effect) {
  startLine(out, line) << "name " << spaced << " seems to hold spaces, which separate fields";
  if (tooLong) {
    out << "; joined as " << joined << " it is longer than " << NAME_BYTES
        << " bytes and is shown shortened";
  }
  out << effect;
  endWithRewrite(out,
                 "awk 'NF > 3 && $(NF - 1) ~ /^-?[0-9]+$/ && $NF ~ /^-?[0-9]+$/ { n = $1; "
                 "for (i = 2; i < NF - 1; i++) n = n \"_\" $i; print n, $(NF - 1), $NF; "
                 "next } 1'");
}

void warnFieldTooMany(std::ostream& out, std::int64_t line, Quote word, const Effect& effect) {
  startLine(out, line) << "word " << word
                       << " is a fourth field, but a record is a name, a population and an area"
                       << effect;
  endWithRewrite(out, "awk 'NF > 3 { print $1, $2, $3; next } 1'");
}

void warnAreaMissing(std::ostream& out, std::int64_t line, Quote name, const Effect& effect) {
  startLine(out, line) << "line ends after the population of " << name
                       << ", and the area is missing" << effect;
  endWithFix(out, "add the area at the end of the line");
}

void warnNameMissing(std::ostream& out, std::int64_t line, Quote word, const Effect& effect) {
  startLine(out, line) << "line begins with the number " << word << ", and the name is missing"
                       << effect;
  endWithFix(out, "add the name at the start of the line");
}

void warnOutOfRange(std::ostream& out, std::int64_t line, Field field, Quote word,
                    const Effect& effect) {
  startLine(out, line) << fieldName(field) << ' ' << word
                       << " is outside the 32-bit range of -2147483648 to 2147483647" << effect;
  endWithFix(out, "write the column in a larger unit, so that it fits");
}

void warnNotANumber(std::ostream& out, std::int64_t line, Field field, Quote word,
                    const Effect& effect) {
  startLine(out, line) << fieldName(field) << ' ' << word << " is not a number" << effect;
  endWithFix(out, "write it in digits 0-9, or remove the line");
}

void warnInputEnds(std::ostream& out, std::int64_t line, Field field, Quote name,
                   const Effect& effect) {
  startLine(out, line) << "input ends before the " << fieldName(field) << " of " << name << effect;
  out << "; fix: add the " << fieldName(field) << " at the end of the file\n";
}

void warnRestOfNumber(std::ostream& out, std::int64_t line, Quote word, const Effect& effect) {
  startLine(out, line) << "word " << word << " is the rest of the number before it" << effect;
  endWithFix(out, "write that number in digits 0-9 alone");
}

void warnNotARecord(std::ostream& out, std::int64_t line, Quote words, const Effect& effect) {
  startLine(out, line) << "line " << words << " is not a record of a name, a population and an area"
                       << effect;
  endWithFix(out, "write it as one, or remove the line");
}

void warnFormat(std::ostream& out, Format format) {
  static constexpr const char* what[] = {
      "a zip archive, such as a workbook (.xlsx, .ods)",
      "compressed with gzip",
      "a PDF document",
      "an Office document of the old binary kind (.xls, .doc)",
      "an RTF document",
      "an HTML or XML page",
      "JSON data",
  };
  startFile(out) << "the file is " << what[static_cast<int>(format)]
                 << ", not a text table; reading stopped after 0 records";
  if (format == Format::gzip) {
    endWithRewrite(out, "gzip -dc");
  } else {
    out << "; fix: save the table as CSV, then run " << CONVERTER << " on it > " << DATA_FILE
        << '\n';
  }
}

void warnBinaryData(std::ostream& out, std::int64_t line) {
  startLine(out, line) << "line holds control bytes, as binary data does; the rest of the file "
                          "was not looked at";
  endWithFix(out, "save the table as text, one record of name, population and area a line");
}

void warnRecordsNotRead(std::ostream& out, int lines) {
  startFile(out) << lines << " more "
                 << (lines == 1 ? "line looks like a record and was"
                                : "lines look like records and were")
                 << " not read\n";
}

void warnLookEnded(std::ostream& out, std::int64_t line, std::int64_t bytes) {
  startLine(out, line) << "the rest of the file was not looked at; the look after a stop ends "
                          "after "
                       << bytes << " bytes\n";
}

void warnTooManyRecords(std::ostream& out, std::int64_t line, int capacity) {
  startLine(out, line) << "more than " << capacity
                       << " records; those from this line on were not read";
  endWithFix(out, "keep at most 250 records in the file");
}

void warnReadError(std::ostream& out, std::string_view reason) {
  startFile(out) << "read error: " << reason << '\n';
}

void warnNoRecords(std::ostream& out) {
  startFile(out) << "no records; the median, the average and the total density are not a number";
  endWithFix(out, "give each line a name, a population and an area");
}

void warnUtf16(std::ostream& out, Utf16 order) {
  const char* const encoding = order == Utf16::littleEndian ? "UTF-16LE" : "UTF-16BE";
  startFile(out) << "the file is in " << encoding << ", not UTF-8; no record was read";
  endWithConverter(out, "data.txt");
}

void warnArgumentIgnored(std::ostream& out, std::string_view argument) {
  startProgram(out) << "argument " << Quote{argument, false} << " ignored; the data file is always "
                    << DATA_FILE << " in the current directory";
  endWithFix(out, "run the program without arguments, in the data file's directory");
}

void warnOptionIgnored(std::ostream& out, std::string_view option, std::string_view version) {
  startProgram(out) << "option " << Quote{option, false} << " ignored; " << PROGRAM_NAME << ' '
                    << version << " has no options but a last argument DEBUG";
  endWithFix(out, "see man density-report");
}

void warnDebugCase(std::ostream& out, std::string_view argument) {
  startProgram(out) << "argument " << Quote{argument, false}
                    << " ignored; the switch is DEBUG, in capitals";
  endWithFix(out, "density-report DEBUG");
}

void warnDebugNotLast(std::ostream& out) {
  startProgram(out) << "argument \"DEBUG\" ignored; DEBUG counts only as the last argument";
  endWithFix(out, "density-report DEBUG");
}

void warnOpenFailure(std::ostream& out, std::string_view reason) {
  startFile(out) << reason << '\n';
}

void warnNearName(std::ostream& out, std::string_view name, bool compressed) {
  startFile(out) << "not found, but " << Quote{name, false} << " is in the current directory";
  if (compressed) {
    out << "; fix: gzip -dk " << name << '\n';
  } else {
    out << "; fix: mv " << name << ' ' << DATA_FILE << '\n';
  }
}

}  // namespace density_report
