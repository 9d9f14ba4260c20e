// SPDX-License-Identifier: MIT
// Reading an Office Open XML workbook.
#include "xlsx_reader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cells.h"

namespace density_report::importer {

namespace {

// Turns the XML entries of a zipped workbook into rows for the chooser. readXlsx parses the
// relations first, then the sheet list that looks its files up in them, then the shared strings,
// and last each sheet. SheetHandler refers to the strings by index while it parses, so they are
// held in memory until the last sheet is read. Each handler is driven by open, text and close
// calls and gathers its state between them. Damage in an entry ends the reading with a reason,
// while a chooser that has seen enough ends it early.
constexpr std::size_t STRING_OVERHEAD_BYTES = 32;
constexpr const char* WORKBOOK = "xl/workbook.xml";
constexpr const char* WORKBOOK_RELATIONS = "xl/_rels/workbook.xml.rels";
constexpr std::string_view SHARED_STRINGS_TYPE = "/sharedStrings";
constexpr unsigned MIB_SHIFT = 20;

// Returns the entry that `target`, relative to the workbook's directory, names.
std::string entryOf(std::string_view target) {
  // A leading slash means the archive's root: "/xl/worksheets/sheet1.xml" gives
  // "xl/worksheets/sheet1.xml", as the relative "worksheets/sheet1.xml" does.
  if (!target.empty() && target[0] == '/') {
    return std::string(target.substr(1));
  }
  return "xl/" + std::string(target);
}

// The workbook's relations: sheet files by id, and the shared strings' file.
class RelationsHandler : public XmlHandler {
 public:
  void open(std::string_view name, const char** attributes) override {
    if (name != "Relationship") {
      return;
    }
    const std::string_view type = attribute(attributes, "Type");
    const std::string target = entryOf(attribute(attributes, "Target"));
    // Only the end of the type is compared, because the address before it differs between the
    // transitional and strict forms of the format.
    if (type.size() >= SHARED_STRINGS_TYPE.size() &&
        type.substr(type.size() - SHARED_STRINGS_TYPE.size()) == SHARED_STRINGS_TYPE) {
      sharedStrings = target;
    }
    targets[std::string(attribute(attributes, "Id"))] = target;
  }
  void close(std::string_view /*name*/) override {}
  void text(std::string_view /*text*/) override {}

  std::map<std::string, std::string> targets;
  // The usual place, kept when no relation names another.
  std::string sharedStrings = "xl/sharedStrings.xml";
};

struct Sheet {
  std::string name;
  std::string entry;
};

// The workbook's sheets, in order.
class WorkbookHandler : public XmlHandler {
 public:
  explicit WorkbookHandler(const RelationsHandler& relations) : relations_(relations) {}
  void open(std::string_view name, const char** attributes) override {
    if (name != "sheet") {
      return;
    }
    const auto found = relations_.targets.find(std::string(attribute(attributes, "id")));
    // A sheet whose id has no relation has no entry to read and is left out.
    if (found != relations_.targets.end()) {
      sheets.push_back({std::string(attribute(attributes, "name")), found->second});
    }
  }
  void close(std::string_view /*name*/) override {}
  void text(std::string_view /*text*/) override {}

  std::vector<Sheet> sheets;

 private:
  // Looked up while the workbook entry is parsed, so the relations must be filled by then and
  // outlive this handler.
  const RelationsHandler& relations_;
};

// The text of a string item: its <t> elements, but those of phonetic runs.
class StringText {
 public:
  void open(std::string_view name) {
    // A <t> inside <rPh> is a reading aid for the text, not part of it: the count is then above 0
    // and the element's text is ignored.
    inText_ = name == "t" && phonetic_ == 0;
    phonetic_ += name == "rPh" ? 1 : 0;
  }
  void close(std::string_view name) {
    inText_ = false;
    // The test against 0 keeps the count from going negative, which would make later <t> elements
    // fail the test in open.
    phonetic_ -= name == "rPh" && phonetic_ > 0 ? 1 : 0;
  }
  void text(std::string_view text, std::string& into) const {
    // A piece that would take the text past the limit is dropped whole; what was gathered before
    // it stays.
    if (inText_ && into.size() + text.size() <= MAX_FIELD_BYTES) {
      into.append(text);
    }
  }

 private:
  bool inText_ = false;
  int phonetic_ = 0;
};

// The shared strings, held.
class SharedStringsHandler : public XmlHandler {
 public:
  void open(std::string_view name, const char** /*attributes*/) override {
    if (name == "si") {
      current_.clear();
    }
    text_.open(name);
  }
  void close(std::string_view name) override {
    text_.close(name);
    if (name == "si") {
      // The fixed addition makes short and empty strings count as well: one of 5 bytes counts as
      // 37, so a great many tiny strings also reach the limit.
      bytes_ += current_.size() + STRING_OVERHEAD_BYTES;
      tooLarge = tooLarge || bytes_ > MAX_SHARED_STRING_BYTES;
      if (!tooLarge) {
        // Each item is added, even an empty one, since cells name strings by their position.
        strings.push_back(current_);
      } else {
        stopReading();
      }
    }
  }
  void text(std::string_view text) override { text_.text(text, current_); }

  std::vector<std::string> strings;
  bool tooLarge = false;

 private:
  StringText text_;
  std::string current_;
  std::size_t bytes_ = 0;
};

// The most digits read without the C library: any number of them fits in 64 bits, signed.
constexpr std::size_t MAX_PLAIN_DIGITS = 18;

// Returns the number that `text` holds as strtoull would read it, at once when it is only digits
// (the common case), else through the C library.
std::uint64_t numberOf(const char* text) {
  const std::string_view digits(text);
  std::uint64_t value = 0;
  // With at most 18 digits the value cannot overflow, so it is enough to check that the parse
  // reached the end. "12a" stops early and goes to strtoull, which gives 12.
  if (!digits.empty() && digits.size() <= MAX_PLAIN_DIGITS &&
      std::from_chars(digits.data(), digits.data() + digits.size(), value).ptr ==
          digits.data() + digits.size()) {
    return value;
  }
  return std::strtoull(text, nullptr, 10);
}

// Returns the row number that `text` holds as atoll would read it, at once when it is only
// digits.
std::int64_t lineOf(const char* text) {
  const std::string_view digits(text);
  std::int64_t value = 0;
  // For a signed type from_chars accepts a minus sign, so that is tested apart; such text goes to
  // atoll.
  if (!digits.empty() && digits.size() <= MAX_PLAIN_DIGITS &&
      std::from_chars(digits.data(), digits.data() + digits.size(), value).ptr ==
          digits.data() + digits.size() &&
      digits[0] != '-') {
    return value;
  }
  return std::atoll(text);
}

// How a cell's value is stored, from its type attribute.
enum class CellType { number, shared, boolean, inlineString, other };

CellType cellTypeOf(const char* type) {
  const std::string_view name = type == nullptr ? std::string_view() : std::string_view(type);
  // The type attribute is optional, and a cell without one holds a number.
  if (name.empty() || name == "n") {
    return CellType::number;
  }
  return name == "s"           ? CellType::shared
         : name == "b"         ? CellType::boolean
         : name == "inlineStr" ? CellType::inlineString
                               : CellType::other;
}

// A sheet's rows, given to the chooser.
class SheetHandler : public XmlHandler {
 public:
  SheetHandler(const std::vector<std::string>& strings, TableChooser& chooser)
      : strings_(strings), chooser_(chooser) {}

  void open(std::string_view name, const char** attributes) override {
    if (name == "row") {
      const char* number = findAttributes(attributes, ROW_ATTRIBUTES)[0];
      // A row without a number follows the one before it: after row 5 comes 6, and a first row is
      // 1.
      line_ = number == nullptr || *number == '\0' ? line_ + 1 : lineOf(number);
      row_.start(line_);
      column_ = 0;
    } else if (name == "c") {
      const auto [reference, type] = findAttributes(attributes, CELL_ATTRIBUTES);
      const std::size_t column =
          columnOfReference(reference == nullptr ? std::string_view() : reference);
      // A cell without a usable reference keeps the column that the last cell's close moved on to:
      // after column 2 it is placed in 3.
      column_ = column == NO_COLUMN ? column_ : column;
      type_ = cellTypeOf(type);
      // Cleared here because a cell may have no value element, and would otherwise show the text
      // of the cell before it.
      value_.clear();
      inValue_ = false;
    } else if (name == "v") {
      inValue_ = true;
    }
    // Told of every element, not just <t>, so that it can follow the phonetic runs around one.
    inline_.open(name);
  }

  void close(std::string_view name) override {
    inline_.close(name);
    if (name == "v") {
      inValue_ = false;
    } else if (name == "c") {
      row_.place(column_++, cellText());
    } else if (name == "row") {
      row_.end(chooser_);
      // Asked only after a whole row was given, since the chooser decides by the rows it takes.
      if (chooser_.skipping() || chooser_.done()) {
        stopReading();
      }
    }
  }

  void text(std::string_view text) override {
    if (inValue_ && value_.size() + text.size() <= MAX_FIELD_BYTES) {
      // The parser may hand over one value in several pieces, so they are joined and read only
      // when the cell closes.
      value_.append(text);
    } else if (type_ == CellType::inlineString) {
      inline_.text(text, value_);
    }
  }

 private:
  static constexpr std::array<std::string_view, 1> ROW_ATTRIBUTES{"r"};
  static constexpr std::array<std::string_view, 2> CELL_ATTRIBUTES{"r", "t"};

  // Returns the cell's text as the program shows it; it lasts until the next cell.
  std::string_view cellText() {
    switch (type_) {
      case CellType::shared: {
        const std::uint64_t index = numberOf(value_.c_str());
        // An index past the last string gives an empty cell: with 3 strings, 0 to 2 are valid.
        return index < strings_.size() ? std::string_view(strings_[static_cast<std::size_t>(index)])
                                       : std::string_view();
      }
      case CellType::boolean:
        return value_ == "1" ? "TRUE" : value_ == "0" ? "FALSE" : std::string_view(value_);
      case CellType::number:
        // decimal_ is a member because the returned view may point into it after this function has
        // returned.
        return plainDecimal(value_, decimal_);
      case CellType::inlineString:
      case CellType::other:
        break;
    }
    return value_;
  }

  const std::vector<std::string>& strings_;
  TableChooser& chooser_;
  RowBuilder row_;
  std::int64_t line_ = 0;
  std::size_t column_ = 0;
  CellType type_ = CellType::number;
  std::string value_;
  std::string decimal_;  // a number's value in plain decimal, when it was not already
  bool inValue_ = false;
  StringText inline_;
};

DocumentOutcome damaged(std::string why) { return {DocumentProblem::damaged, std::move(why), 0}; }

}  // namespace

bool isXlsx(const ZipArchive& archive) { return archive.holds(WORKBOOK); }

DocumentOutcome readXlsx(const ZipArchive& archive, TableChooser& chooser) {
  std::string why;
  RelationsHandler relations;
  WorkbookHandler workbook(relations);
  // The order matters: WorkbookHandler resolves each sheet's id as it meets it, so the relations
  // must be complete first.
  if (parseEntry(archive.get(), WORKBOOK_RELATIONS, relations, why) == EntryRead::damaged ||
      parseEntry(archive.get(), WORKBOOK, workbook, why) == EntryRead::damaged) {
    return damaged(why);
  }
  SharedStringsHandler shared;
  if (parseEntry(archive.get(), relations.sharedStrings, shared, why) == EntryRead::damaged) {
    return damaged(why);
  }
  if (shared.tooLarge) {
    // The limit is reported in MiB: 20 bits shifted out turn 1048576 bytes into 1.
    return {DocumentProblem::stringsTooLarge, std::to_string(MAX_SHARED_STRING_BYTES >> MIB_SHIFT),
            0};
  }
  for (const Sheet& sheet : workbook.sheets) {
    chooser.begin(sheet.name);
    SheetHandler rows(shared.strings, chooser);
    // A sheet that the chooser skips by its name alone is not parsed at all.
    const EntryRead read =
        chooser.skipping() ? EntryRead::done : parseEntry(archive.get(), sheet.entry, rows, why);
    // Comes before the check for damage, so that each begin is matched by an end.
    chooser.end();
    if (read == EntryRead::damaged) {
      return damaged(why);
    }
    if (chooser.done()) {
      break;
    }
  }
  return chooser.finish();
}

}  // namespace density_report::importer
