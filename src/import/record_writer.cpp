// SPDX-License-Identifier: MIT
// Making the data file's records from a table's rows.
#include "record_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string>

#include "name.h"
#include "number.h"

namespace density_report::importer {

namespace {

// The change that each bit of a name's or a number's changes is counted as.
struct ChangeBit {
  unsigned bit;
  Change change;
};

constexpr std::array<ChangeBit, 5> NAME_CHANGES = {{
    {name_change::spacesJoined, Change::spacesJoined},
    {name_change::quotesRemoved, Change::quotesRemoved},
    {name_change::hiddenRemoved, Change::hiddenRemoved},
    {name_change::footnoteCut, Change::nameFootnoteRemoved},
    {name_change::nameShortened, Change::nameShortened},
}};

constexpr std::array<ChangeBit, 8> NUMBER_CHANGES = {{
    {number_change::separatorsRemoved, Change::separatorsRemoved},
    {number_change::decimalsRounded, Change::decimalsRounded},
    {number_change::exponentApplied, Change::exponentApplied},
    {number_change::plusRemoved, Change::plusRemoved},
    {number_change::minusReplaced, Change::minusReplaced},
    {number_change::digitsReplaced, Change::digitsReplaced},
    {number_change::footnoteRemoved, Change::numberFootnoteRemoved},
    {number_change::unitApplied, Change::unitApplied},
}};

template <std::size_t N>
void noteBits(Changes& changes, const std::array<ChangeBit, N>& table, unsigned bits,
              std::int64_t line, std::string_view before, std::string_view after) {
  if (bits == 0) {
    return;  // the common case, at once
  }
  for (const ChangeBit& entry : table) {
    if ((bits & entry.bit) != 0U) {
      changes.note(entry.change, line, before, after);
    }
  }
}

// The longest number written: "-2147483648".
constexpr std::size_t NUMBER_TEXT_BYTES = 11;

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

// Writes a record's line to `out` at once: a name of at most MAX_NAME_BYTES and two numbers.
void writeRecord(std::ostream& out, std::string_view name, std::string_view population,
                 std::string_view area) {
  const std::initializer_list<std::string_view> pieces = {
      name, std::string_view(" "), population, std::string_view(" "), area, std::string_view("\n")};
  std::array<char, MAX_NAME_BYTES + 2 * NUMBER_TEXT_BYTES + 3> line{};
  if (name.size() > MAX_NAME_BYTES) {
    for (const std::string_view piece : pieces) {  // longer than any name cleanName makes
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
    return;
  }
  char* end = line.data();
  for (const std::string_view piece : pieces) {
    end = std::copy(piece.begin(), piece.end(), end);
  }
  // Into the stream's buffer itself; a write that fails makes the stream bad, as write() does.
  const std::streamsize length = end - line.data();
  if (out && out.rdbuf()->sputn(line.data(), length) != length) {
    out.setstate(std::ios_base::badbit);
  }
}

// Returns true for a Markdown table's rule under its header: dashes, colons and spaces.
bool isRule(const Row& row) {
  return std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& field) {
    return field.find('-') != std::string::npos &&
           field.find_first_not_of("-: ") == std::string::npos;
  });
}

bool isNumber(const std::string& field) {
  return parseNumber(field, Unit::one).status != NumberStatus::notANumber;
}

// Returns the index of the first of `fields` that `classifyHeading` gives `role`, or
// fields.size().
std::size_t headed(const std::vector<std::string>& fields, Role role) {
  const auto found = std::find_if(fields.begin(), fields.end(), [role](const std::string& field) {
    return classifyHeading(field).role == role;
  });
  return static_cast<std::size_t>(found - fields.begin());
}

}  // namespace

RecordWriter::RecordWriter(Layout layout, std::optional<Columns> columns, std::ostream& out)
    : layout_(layout), given_(columns), out_(out) {}

// Whitespace-separated text, or columns given: the row is a header when its numbers are none.
bool RecordWriter::takeHeader(const Row& row) {
  std::string_view name;
  std::string_view population;
  std::string_view area;
  if (!split(row, name, population, area)) {
    return false;
  }
  const bool header = parseNumber(population, Unit::one).status == NumberStatus::notANumber &&
                      parseNumber(area, Unit::one).status == NumberStatus::notANumber;
  if (header && !given_) {
    areaFirst_ = headed(row.fields, Role::area) < headed(row.fields, Role::population);
  }
  return header;
}

// Finds the columns of a separated table from its first row; returns true when the row is a
// header.
bool RecordWriter::findColumns(const Row& row) {
  const bool header = std::none_of(row.fields.begin(), row.fields.end(), isNumber);
  const Finding finding = header ? findByHeader(row.fields) : findByContent(row.fields);
  if (finding.status == FindStatus::found) {
    columns_ = finding.columns;
    return header;
  }
  stopped_ = true;
  failure_.line = row.line;
  failure_.role = finding.role;
  if (finding.status == FindStatus::ambiguous) {
    failure_.kind = FailureKind::columnsAmbiguous;
    failure_.number = finding.first;
    failure_.text = row.fields[finding.first];
    failure_.otherNumber = finding.second;
    failure_.otherText = row.fields[finding.second];
  } else {
    failure_.kind = FailureKind::columnMissing;
    failure_.header = header;
  }
  return true;
}

bool RecordWriter::split(const Row& row, std::string_view& name, std::string_view& population,
                         std::string_view& area) {
  const std::vector<std::string>& fields = row.fields;
  if (layout_.kind == LayoutKind::whitespace && !given_) {
    if (fields.size() < 3) {
      return false;
    }
    joined_.clear();
    for (std::size_t i = 0; i + 2 < fields.size(); ++i) {
      joined_ += (i > 0 ? " " : "") + fields[i];
    }
    name = joined_;
    population = fields[fields.size() - (areaFirst_ ? 1 : 2)];
    area = fields[fields.size() - (areaFirst_ ? 2 : 1)];
    return true;
  }
  // Of a row with more fields than are kept, the last kept ones are its last two.
  const std::size_t usable = row.width > fields.size() ? fields.size() - 2 : fields.size();
  const Columns& columns = given_ ? *given_ : columns_;
  if (std::max({columns.name, columns.population, columns.area}) >= usable) {
    return false;
  }
  name = fields[columns.name];
  population = fields[columns.population];
  area = fields[columns.area];
  return true;
}

void RecordWriter::write(const Row& row) {
  std::string_view field;
  std::string_view populationText;
  std::string_view areaText;
  if (!split(row, field, populationText, areaText)) {
    changes_.note(Change::rowFieldMissing, row.line, row.fields.front(), "");
    return;
  }
  const Name name = cleanName(field);
  if (name.text.empty()) {
    changes_.note(Change::rowNameEmpty, row.line, field, "");
    return;
  }
  const Columns& columns = given_ ? *given_ : columns_;
  const Number population = parseNumber(populationText, columns.populationUnit);
  const Number area = parseNumber(areaText, columns.areaUnit);
  for (const auto& [number, text] : {std::pair{population, populationText}, {area, areaText}}) {
    if (number.status != NumberStatus::ok) {
      changes_.note(
          number.status == NumberStatus::notANumber ? Change::rowNotANumber : Change::rowOutOfRange,
          row.line, text, "");
      return;
    }
  }
  noteBits(changes_, NAME_CHANGES, name.changes, row.line, field, name.text);
  const Digits populationDigits(population);
  const Digits areaDigits(area);
  noteBits(changes_, NUMBER_CHANGES, population.changes, row.line, populationText,
           populationDigits.view());
  noteBits(changes_, NUMBER_CHANGES, area.changes, row.line, areaText, areaDigits.view());
  writeRecord(out_, name.text, populationDigits.view(), areaDigits.view());
  ++records_;
}

void RecordWriter::take(const Row& row) {
  if (stopped_ || (layout_.kind == LayoutKind::markdown && isRule(row))) {
    return;
  }
  if (!decided_) {
    if (layout_.kind != LayoutKind::whitespace && row.fields.size() < 2) {
      // A title above the table.
      changes_.note(Change::rowFieldMissing, row.line, row.fields.front(), "");
      return;
    }
    decided_ = true;
    const bool fixed = given_ || layout_.kind == LayoutKind::whitespace;
    if (fixed ? takeHeader(row) : findColumns(row)) {
      return;
    }
  }
  write(row);
}

}  // namespace density_report::importer
