// SPDX-License-Identifier: MIT
// Making the data file's records from a table's rows.
#include "record_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string>

#include "characters.h"
#include "header_words.h"
#include "name.h"
#include "number.h"
#include "utf8.h"

namespace density_report::importer {

namespace {

// A number's decimal digits: those that were read when they are the value as it is written,
// else made by to_chars, never by a stream's formatting.
class Digits {
 public:
  explicit Digits(const Number& number)
      : read_(number.digits),
        end_(read_.empty()
                 ? std::to_chars(text_.data(), text_.data() + text_.size(), number.value).ptr
                 : text_.data()) {}
  std::string_view view() const {
    return read_.empty()
               ? std::string_view(text_.data(), static_cast<std::size_t>(end_ - text_.data()))
               : read_;
  }

 private:
  std::string_view read_;
  std::array<char, NUMBER_TEXT_BYTES> text_{};
  char* end_;
};

// Writes a record's line to `out` at once, made in `line`: a name of at most MAX_NAME_BYTES
// and two numbers.
void writeRecord(std::ostream& out, RecordLine& line, std::string_view name,
                 std::string_view population, std::string_view area) {
  const std::initializer_list<std::string_view> pieces = {
      name, std::string_view(" "), population, std::string_view(" "), area, std::string_view("\n")};
  if (name.size() > MAX_NAME_BYTES) {
    for (const std::string_view piece : pieces) {  // longer than any name cleanName makes
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
    return;
  }
  char* end = line.data();
  for (const auto& [piece, after] : {std::pair{name, ' '}, {population, ' '}, {area, '\n'}}) {
    end = std::copy(piece.begin(), piece.end(), end);
    *end++ = after;
  }
  // Into the stream's buffer itself; a write that fails makes the stream bad, as write() does.
  const std::streamsize length = end - line.data();
  if (out && out.rdbuf()->sputn(line.data(), length) != length) {
    out.setstate(std::ios_base::badbit);
  }
}

// Returns how many runs of decimal digits, of any script, `text` holds.
int digitRuns(std::string_view text) {
  int runs = 0;
  bool inRun = false;
  for (std::size_t at = 0; at < text.size();) {
    const Character c = decodeCharacter(text.substr(at));
    const bool digit = c.length != 0 && digitValue(c.code) >= 0;
    runs += digit && !inRun ? 1 : 0;
    inRun = digit;
    at += c.length == 0 ? 1 : c.length;
  }
  return runs;
}

// Returns the text of a row that is a title or a note around the table, which cannot be a record
// (a name and two numbers): a row of one text, its other fields empty, that holds no number, or
// above the table fewer than two. Any row of one field is text where `oneFieldIsText`. Returns
// null for any other row.
const std::string* textAroundTable(const Row& row, bool oneFieldIsText, bool aboveTable) {
  if (oneFieldIsText && row.fields.size() < 2) {
    return &row.fields.front();
  }
  const auto filled = [](const std::string& field) { return !field.empty(); };
  const auto first = std::find_if(row.fields.begin(), row.fields.end(), filled);
  if (first == row.fields.end() ||
      std::find_if(first + 1, row.fields.end(), filled) != row.fields.end()) {
    return nullptr;
  }
  const int numbers = digitRuns(*first);
  return numbers == 0 || (aboveTable && numbers < 2) ? &*first : nullptr;
}

}  // namespace

RecordWriter::RecordWriter(Layout layout, std::optional<Columns> columns, std::ostream& out)
    : layout_(layoutRecord(layout.kind)), given_(columns), out_(out) {}

// Decides the columns at `row`; returns true when the row is no record (a header, or columns
// that cannot be decided).
bool RecordWriter::decide(const Row& row) {
  const Decision decision = decideColumns(row.fields, layout_.lastTwoAreNumbers, given_);
  const Finding& finding = decision.finding;
  if (missing_ && !decision.header) {
    return refuse(missingRow_, *missing_);  // a record under the header that failed
  }
  if (finding.status == FindStatus::found) {
    for (std::int64_t i = 0; i < rowsAbove_; ++i) {
      changes_.note(Change::rowOutsideTable, firstAbove_.line, firstAbove_.fields.front(), "");
    }
    missing_.reset();
    decided_ = true;
    decision_ = decision;
    headerRow_ = row;
    nameToCheck_ = std::any_of(finding.choices.begin(), finding.choices.end(),
                               [](const Choice& c) { return c.reason == Reason::onlyUnknown; });
    if (!nameToCheck_) {
      keepChoices();
    }
    return decision_.header;
  }
  const bool textAbove = finding.status == FindStatus::missing && decision.header;
  if (textAbove && rowsAbove_ < MAX_ROWS_ABOVE_TABLE) {
    firstAbove_ = missing_ ? firstAbove_ : row;
    missing_ = decision;
    missingRow_ = row;
    ++rowsAbove_;
    return true;
  }
  return textAbove && missing_ ? refuse(missingRow_, *missing_) : refuse(row, decision);
}

void RecordWriter::keepChoices() {
  for (const Choice& choice : decision_.finding.choices) {
    choices_.push_back({headerRow_.line, choice, headerRow_.fields[choice.taken],
                        headerRow_.fields[choice.other]});
  }
}

// Keeps why the columns cannot be decided: no column of `role` by the header (`header`), or by
// the first row, `row`. Returns true.
bool RecordWriter::refuseMissing(const Row& row, Role role, bool header) {
  stopped_ = true;
  failure_ = failureOf(FailureKind::columnMissing);
  failure_.line = row.line;
  failure_.role = role;
  failure_.header = header;
  failure_.number = row.fields.size();
  return true;
}

// Returns true when the name taken from the one unknown heading is a number in `row`, the
// first record: then the header names no name after all, kept as the failure.
bool RecordWriter::nameIsNumber(const Row& row) {
  nameToCheck_ = false;
  const std::size_t column = decision_.finding.columns.name;
  if (column < row.fields.size() &&
      parseNumber(row.fields[column], Unit::one).status != NumberStatus::notANumber) {
    return refuseMissing(headerRow_, Role::name, true);
  }
  keepChoices();
  return false;
}

// Keeps why the columns cannot be decided at `row`, and takes no more rows. Returns true.
bool RecordWriter::refuse(const Row& row, const Decision& decision) {
  const Finding& finding = decision.finding;
  if (finding.status != FindStatus::ambiguous) {
    return refuseMissing(row, finding.role, decision.header);
  }
  stopped_ = true;
  failure_ = failureOf(FailureKind::columnsAmbiguous, row.fields[finding.first]);
  failure_.line = row.line;
  failure_.role = finding.role;
  failure_.number = finding.first;
  failure_.otherNumber = finding.second;
  failure_.otherText = row.fields[finding.second];
  return true;
}

// Returns true when the row's numbers, `population` and `area`, make a record of `name`; else
// counts the row as skipped, for its first fault.
bool RecordWriter::usable(const Row& row, const std::string& name, const Number& population,
                          const Number& area) {
  const Picked& picked = picked_;
  const auto fault = [&](NumberStatus status) -> std::optional<std::string_view> {
    if (population.status == status) {
      return picked.population;
    }
    return area.status == status ? std::optional(picked.area) : std::nullopt;
  };
  if (const std::optional<std::string_view> text = fault(NumberStatus::notANumber)) {
    changes_.note(Change::rowNotANumber, row.line, *text, "");
    return false;
  }
  if (isTotalName(name)) {
    changes_.note(Change::rowTotal, row.line, picked.name, "");
    return false;
  }
  if (const std::optional<std::string_view> text = fault(NumberStatus::outOfRange)) {
    changes_.note(Change::rowOutOfRange, row.line, *text, "");
    return false;
  }
  return true;
}

void RecordWriter::write(const Row& row) {
  const Columns& columns = decision_.finding.columns;
  Picked& picked = picked_;
  if (!pickFields(row.fields, row.width, columns, layout_.lastTwoAreNumbers && !given_,
                  decision_.areaFirst, picked)) {
    changes_.note(Change::rowFieldMissing, row.line, row.fields.front(), "");
    return;
  }
  Name& name = name_;
  cleanName(picked.name, name);
  if (name.text.empty()) {
    changes_.note(Change::rowNameEmpty, row.line, picked.name, "");
    return;
  }
  const Number population = parseNumber(picked.population, columns.populationUnit);
  const Number area = parseNumber(picked.area, picked.areaUnitAfter.value_or(columns.areaUnit));
  if (!usable(row, name.text, population, area)) {
    return;
  }
  const Digits populationDigits(population);
  const Digits areaDigits(area);
  const std::string_view populationText = populationDigits.view();
  const std::string_view areaText = areaDigits.view();
  if (!picked.leftOut.empty()) {
    changes_.note(Change::rankRemoved, row.line, picked.leftOut, name.text);
  }
  if (!picked.groupedNumbers.empty()) {
    changes_.note(Change::groupsSplit, row.line, picked.groupedNumbers,
                  std::string(populationText) + " " + std::string(areaText));
  }
  if (picked.areaUnitAfter) {
    changes_.note(Change::unitAfterNumber, row.line, picked.areaAsWritten, areaText);
  }
  const ChangeSet unitSaid = picked.areaUnitAfter ? bitOf(Change::unitApplied) : 0U;
  changes_.noteAll(name.changes, row.line, picked.name, name.text);
  changes_.noteAll(population.changes, row.line, picked.population, populationText);
  changes_.noteAll(area.changes & ~unitSaid, row.line, picked.area, areaText);
  writeRecord(out_, line_, name.text, populationText, areaText);
  ++records_;
}

void RecordWriter::take(const Row& row) {
  if (stopped_ || layout_.isRule(row.fields)) {
    return;
  }
  if (const std::string* text = textAroundTable(row, layout_.oneFieldIsText, !decided_)) {
    if (!decided_ || layout_.oneFieldIsText) {
      changes_.note(Change::rowOutsideTable, row.line, *text, "");
    } else if (textsHeld_++ == 0) {
      firstTextLine_ = row.line;
      firstText_ = *text;
    }
    return;
  }
  settleTexts(Change::rowFieldMissing);  // a row of the table follows them
  if (!decided_) {
    if (!layout_.lastTwoAreNumbers && row.fields.size() < 2) {
      // A record written as one field above the table: it holds two numbers or more.
      changes_.note(Change::rowFieldMissing, row.line, row.fields.front(), "");
      return;
    }
    if (decide(row)) {
      return;
    }
  }
  if (nameToCheck_ && nameIsNumber(row)) {
    return;
  }
  write(row);
}

// Counts the rows of one text held as changes of `kind`, and holds none.
void RecordWriter::settleTexts(Change kind) {
  for (; textsHeld_ > 0; --textsHeld_) {
    changes_.note(kind, firstTextLine_, firstText_, "");
  }
}

void RecordWriter::end() {
  settleTexts(Change::rowOutsideTable);  // the notes below the table
  if (!decided_ && !stopped_ && missing_) {
    refuse(missingRow_, *missing_);
  }
  if (nameToCheck_) {
    nameToCheck_ = false;
    keepChoices();
  }
}

void RecordWriter::quoteNeverClosed(std::int64_t line, std::string_view text) {
  if (!text.empty() && text.back() == '\n') {
    text.remove_suffix(1);
  }
  changes_.note(Change::quoteNeverClosed, line, text, "");
}

}  // namespace density_report::importer
